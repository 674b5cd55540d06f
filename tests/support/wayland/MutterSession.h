#pragma once
// GNOME's compositor, headless: mutter on a virtual monitor, with a session bus of its own, given
// real input through its remote-desktop interface on that bus (one remote-desktop session, held
// by tests/support/wayland/mutter-input.py for the whole of this session, also for the clipboard).
// Plain mutter keeps the US layout. It runs as the user running the tests, root included.

#include <memory>
#include <string>
#include <vector>

#include "support/wayland/CompositorSession.h"
#include "support/wayland/PrivateSession.h"

namespace wayland {

// What a session needs that is not installed, separated by spaces; empty when all is there.
std::string MissingMutterParts();

class MutterSession : public CompositorSession {
public:
    explicit MutterSession(int width = 1280, int height = 800);
    ~MutterSession() override;

    std::string Name() const override { return "mutter"; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    bool GermanLayout() const override { return false; }
    std::optional<desktop::InputMethodHost> HostForInputMethod() const override
    {
        return desktop::InputMethodHost{FSession.Directory(), FSession.Environment(), true};
    }
    desktop::ChildProcess& Start(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& variables = {}) override;
    void RealKeys(const std::vector<std::string>& steps) override;
    void Click(int x, int y, int button = 1) override;
    std::optional<std::string> Clipboard() override;
    void ClearClipboard() override;
    std::string CompositorLog() const override;

private:
    void StartDriver();
    // One command to the driver, and its answer; throws desktop::DesktopError on an error.
    std::string Command(const std::string& line);
    void Close();

    int FWidth;
    int FHeight;
    PrivateSession FSession;
    std::unique_ptr<desktop::ChildProcess> FCompositor;
    std::unique_ptr<desktop::ChildProcess> FDriver;
    int FCommands = -1;
    int FReplies = -1;
    std::string FPending;  // what the driver wrote after the last answer read
};

}  // namespace wayland
