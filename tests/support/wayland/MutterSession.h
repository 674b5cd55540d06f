#pragma once
// GNOME's compositor, headless: mutter on a virtual monitor, with a session bus of its own, given
// real input through its remote-desktop interface on that bus (MutterRemoteInput).
// Plain mutter keeps the US layout. It runs as the user running the tests, root included.

#include <memory>
#include <string>
#include <vector>

#include "support/wayland/CompositorSession.h"
#include "support/wayland/MutterRemoteInput.h"
#include "support/wayland/MutterXWayland.h"
#include "support/wayland/PrivateSession.h"

namespace wayland {

// What a session needs that is not installed, separated by spaces; empty when all is there.
std::string MissingMutterParts();
std::string MissingMutterXWaylandParts();

struct MutterOptions {
    // An X server for X11 programs, mutter then in namespaces of its own (MutterXWayland.h), which
    // takes root.
    bool XWayland = false;
    int Width = 1280;
    int Height = 800;
};

class MutterSession : public CompositorSession {
public:
    explicit MutterSession(MutterOptions options = {});
    ~MutterSession() override;

    std::string Name() const override { return "mutter"; }
    int Width() const override { return FOptions.Width; }
    int Height() const override { return FOptions.Height; }
    std::string XDisplay() const override { return FXServer.Display(); }
    std::string XTool(const std::vector<std::string>& argv) const override;
    // Mutter's X server hears none of the remote-desktop session's keys while an X11 program's
    // menu, opened by its access key, is open; the same key given through XTEST reaches it. (Under
    // GNOME Shell the same remote-desktop keys reach the menu.)
    bool KeysReachOpenMenus() const override { return !FOptions.XWayland; }
    bool GermanLayout() const override { return false; }
    std::optional<desktop::InputMethodHost> HostForInputMethod() const override
    {
        // Through mutter's X server the input method listens where the program is: in mutter's
        // namespaces, whose abstract sockets are their own.
        return desktop::InputMethodHost{FSession.Directory(), FSession.Environment(), true,
                                        [this](const std::vector<std::string>& argv) { return FXServer.Inside(argv); }};
    }
    desktop::ChildProcess& Start(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& variables = {}) override;
    void RealKeys(const std::vector<std::string>& steps) override;
    void Click(int x, int y, int button = 1) override;
    std::optional<std::string> Clipboard() override;
    void ClearClipboard() override;
    std::string CompositorLog() const override;

private:
    void Close();

    MutterOptions FOptions;
    MutterXWayland FXServer;
    PrivateSession FSession;
    std::unique_ptr<desktop::ChildProcess> FCompositor;
    std::unique_ptr<MutterRemoteInput> FInput;
};

}  // namespace wayland
