#pragma once
// Real input for mutter, plain or under GNOME Shell, through its remote-desktop interface on the
// session's bus: one remote-desktop session, held by tests/support/wayland/mutter-input.py for as
// long as this lives (mutter ends a remote-desktop session with the connection that made it, and
// withdraws the keyboard from the windows between sessions), also for the clipboard.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/wayland/PrivateSession.h"

namespace wayland {

// What the driver needs that is not installed ("python3-dbus"); empty when all is there.
std::string MissingMutterInputParts();

class MutterRemoteInput {
public:
    // Starts the driver in the session once mutter offers remote desktops on its bus; throws
    // desktop::DesktopError when it does not in time or the driver does not start.
    explicit MutterRemoteInput(PrivateSession& session);
    ~MutterRemoteInput();
    MutterRemoteInput(const MutterRemoteInput&) = delete;
    MutterRemoteInput& operator=(const MutterRemoteInput&) = delete;

    // Keys by evdev codes in bin/wayland_input's steps; a click at a point of the output.
    void RealKeys(const std::vector<std::string>& steps);
    void Click(int x, int y, int button);
    // The clipboard's text, or nothing while it holds none.
    std::optional<std::string> Clipboard();
    // What the driver wrote.
    std::string Log() const;

private:
    // One command to the driver, and its answer; throws desktop::DesktopError on an error.
    std::string Command(const std::string& line);

    std::unique_ptr<desktop::ChildProcess> FDriver;
    int FCommands = -1;
    int FReplies = -1;
    std::string FPending;  // what the driver wrote after the last answer read
};

}  // namespace wayland
