#pragma once
// A Wayland desktop for tests: a headless compositor (weston with its headless backend) on a
// socket of its own, in a private runtime directory, and the programs under test started on it
// with the Wayland protocol log on. The compositor and every program run in process groups of
// their own, stopped when the session ends, also when a test fails or throws.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/desktop/DesktopSession.h"

namespace wayland {

// What a session needs that is not installed (the compositor, the toolkit's Wayland platform),
// separated by spaces; empty when all is there.
std::string MissingParts();

class WaylandSession {
public:
    // Starts the compositor; throws desktop::DesktopError when it does not come up in time.
    WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // Starts a program on the compositor with WAYLAND_DEBUG=1, on the toolkit's Wayland platform,
    // with no X display to fall back on, and with the given variables ("NAME=value") added.
    desktop::ChildProcess& Start(const std::filesystem::path& program, const std::vector<std::string>& variables = {});

    // What the compositor wrote, for the message of a failed test.
    std::string CompositorLog() const;

private:
    std::vector<std::string> Environment(const std::vector<std::string>& variables) const;

    // The runtime directory first and the processes after it in the order they start
    // (SessionFolder.h).
    desktop::SessionFolder FRuntimeDirectory{"quorvel-wayland"};
    std::string FSocket;
    std::unique_ptr<desktop::ChildProcess> FCompositor;
    std::vector<std::unique_ptr<desktop::ChildProcess>> FPrograms;
};

}  // namespace wayland
