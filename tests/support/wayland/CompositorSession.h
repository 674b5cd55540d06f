#pragma once
// What every headless Wayland desktop of the tests offers, whichever compositor runs it: programs
// started on it, real keys (evdev codes) and clicks, the clipboard, and where a window's client
// area is. Each compositor's session (SwaySession, MutterSession, KWinSession) starts its
// compositor with a private runtime directory, home and session bus, and stops everything that it
// started when it ends, also when a test fails or throws. Where a window stands is read from the
// program's own protocol log (WAYLAND_DEBUG=1), which every compositor writes the same way.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/desktop/DesktopSession.h"

namespace wayland {

class CompositorSession {
public:
    virtual ~CompositorSession() = default;

    // The compositor's name, for messages and test names: "sway", "mutter", "kwin".
    virtual std::string Name() const = 0;
    // The output's size.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Whether keys come with the German layout (dead keys, Compose, QWERTZ) or the US one.
    virtual bool GermanLayout() const = 0;

    // The X display of the compositor's X server ("" without one): programs started on the
    // compositor have it as their DISPLAY.
    virtual std::string XDisplay() const { return ""; }
    // Whether keys typed while a program's menu is open reach the program.
    virtual bool KeysReachOpenMenus() const { return true; }
    // What an X tool (xwininfo, xprop: its name, then its arguments) prints about the compositor's
    // X server, run where that server can be reached. The first may wait for a server that the
    // compositor starts only as its first X client comes, so it is given a program's time.
    virtual std::string XTool(const std::vector<std::string>& argv) const
    {
        std::vector<std::string> command = argv;
        command.insert(command.begin() + 1, {"-display", XDisplay()});
        return desktop::RunCommand(command, desktop::EnvironmentWith({}), desktop::ProgramTimeout).Out;
    }

    // Where an input method's daemon runs for the session's programs: in its environment, with its
    // bus and home, as its user; nothing where the session cannot run one.
    virtual std::optional<desktop::InputMethodHost> HostForInputMethod() const { return std::nullopt; }

    // Starts a program on the compositor, with the session's environment and the given variables
    // ("NAME=value") added. The session stops it at the latest when it ends.
    virtual desktop::ChildProcess& Start(const std::vector<std::string>& argv,
                                         const std::vector<std::string>& variables = {}) = 0;

    // Keys by their evdev codes, in bin/wayland_input's steps ("key 18", "down 42", "up 42",
    // "wait 100", "pace 15"). Each call may plug in a keyboard of its own.
    virtual void RealKeys(const std::vector<std::string>& steps) = 0;
    // A click at a point of the output.
    virtual void Click(int x, int y, int button = 1) = 0;

    // The clipboard's text, or nothing while it holds none; and the clipboard emptied.
    virtual std::optional<std::string> Clipboard() = 0;
    virtual void ClearClipboard() = 0;

    // What the compositor wrote, for the message of a failed test.
    virtual std::string CompositorLog() const = 0;
};

}  // namespace wayland
