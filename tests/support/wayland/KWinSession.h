#pragma once
// KDE's compositor, headless: kwin_wayland on a virtual output, with a session bus of its own and
// the German layout (a kxkbrc written before it starts), given real input through its fake-input
// protocol by bin/wayland_input, and the clipboard read through wl-paste. Breeze draws the title
// bars. It runs as the user running the tests, root included. With XWayland, KWin takes the first
// free X display, as an X server does.

#include <memory>
#include <string>
#include <vector>

#include "support/wayland/CompositorSession.h"
#include "support/wayland/PrivateSession.h"

namespace wayland {

// What a session needs that is not installed, separated by spaces; empty when all is there.
std::string MissingKWinParts();

struct KWinOptions {
    bool XWayland = false;  // an X server for X11 programs, started with the compositor
    int Width = 1280;
    int Height = 800;
    // KWin's own variables ("NAME=value"), and its programs': where it finds desktop entries and
    // icons (XDG_DATA_DIRS), say.
    std::vector<std::string> Variables;
};

class KWinSession : public CompositorSession {
public:
    explicit KWinSession(KWinOptions options = {});
    ~KWinSession() override;

    std::string Name() const override { return "kwin"; }
    int Width() const override { return FOptions.Width; }
    int Height() const override { return FOptions.Height; }
    std::string XDisplay() const override { return FXDisplay; }
    bool GermanLayout() const override { return true; }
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
    std::string Run(const std::vector<std::string>& argv) const;
    void FindXDisplay(const std::filesystem::path& environment);

    KWinOptions FOptions;
    std::string FXDisplay;
    PrivateSession FSession;
    std::unique_ptr<desktop::ChildProcess> FCompositor;
};

}  // namespace wayland
