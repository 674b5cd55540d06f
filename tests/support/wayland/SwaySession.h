#pragma once
// A Wayland desktop for tests that give programs real input: a headless sway on a private
// runtime directory, with a session bus of its own, a keyboard that stays plugged in, and the
// Wayland tools that type (wtype), point (the virtual-pointer client built beside this file),
// read the clipboard (wl-paste) and ask the compositor about its windows (swaymsg).
//
// The compositor refuses to run as root; run as root, the session starts it, the bus, the tools
// and the programs under test as an unprivileged user (nobody), which owns the runtime
// directory. That user may be unable to read the tests' tree (a clone in a folder that only root
// can enter), so the session hands over in its own folder what the programs read of it: the
// programs built here and the sanitizers' suppressions files. Everything a session starts runs
// in a process group of its own and is stopped when the session ends, also when a test fails or
// throws.

#include <QJsonObject>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/desktop/DesktopSession.h"

namespace wayland {

// What a session needs that is not installed, separated by spaces; empty when all is there.
std::string MissingSwayParts();

// One window as the compositor has it.
struct View {
    std::string Title;
    std::string AppId;  // empty for an X11 window
    std::string Shell;  // "xdg_shell" or "xwayland"
    bool Focused = false;
    desktop::Rect Rect;  // on the output
};
std::ostream& operator<<(std::ostream& out, const std::optional<View>& view);

struct SwayOptions {
    bool XWayland = false;  // an X server for X11 programs, started with the compositor
    int Width = 1280;
    int Height = 800;
};

class SwaySession {
public:
    // Starts the bus, the compositor and its keyboard; throws desktop::DesktopError when one of
    // them does not come up in time.
    explicit SwaySession(SwayOptions options = {});
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    int Width() const { return FOptions.Width; }
    int Height() const { return FOptions.Height; }
    // The X display of the session's X server ("" without one).
    const std::string& XDisplay() const { return FXDisplay; }

    // Starts a program on the compositor, with the session's environment and the given variables
    // ("NAME=value") added. The session stops it at the latest when it ends.
    desktop::ChildProcess& Start(const std::vector<std::string>& argv, const std::vector<std::string>& variables = {});

    // Where an input method's daemon runs for the session's programs: in the session's
    // environment, as its user.
    desktop::InputMethodHost HostForInputMethod() const;

    // Runs a tool in the session and returns what it printed; throws desktop::DesktopError when
    // it fails.
    std::string Run(const std::vector<std::string>& argv) const;

    // Keys through a keyboard of their own, plugged in for the call: wtype's arguments ("-k Tab",
    // "-M ctrl", "-P Shift_L", text). The compositor gives the focused window keyboard leave and
    // enter as that keyboard takes over, so the first key waits a little for the window.
    void Keys(const std::vector<std::string>& wtypeArguments) const;
    // Keys of a real keyboard of the German layout, by their evdev codes, through a keyboard of
    // their own plugged in for the call: bin/wayland_input's steps ("key 18", "down 42", "pace 15").
    // Without a pace the keys go at once, in one batch.
    void RealKeys(const std::vector<std::string>& steps) const;
    // The keyboard that stays plugged in, taken away and plugged in again: between the two, the
    // seat has a keyboard only while keys are given.
    void UnplugKeyboard();
    void PlugKeyboard();
    // A click at a point of the output through a pointer plugged in for the call.
    void Click(int x, int y, int button = 1) const;

    // The clipboard's text, or nothing while it holds none; and the clipboard emptied.
    std::optional<std::string> Clipboard() const;
    void ClearClipboard() const;

    // The windows the compositor has, in the order of its tree.
    std::vector<View> Views() const;
    // The window of exactly this title, waiting for it to appear.
    View FindView(const std::string& title, desktop::Duration timeout = desktop::ProgramTimeout) const;
    // Gives the keyboard to the window of this title, as a click on it would.
    void Focus(const std::string& title) const;

    // A picture of the output, for looking at a failure.
    void Screenshot(const std::filesystem::path& png) const;

    // What the compositor wrote, for the message of a failed test.
    std::string CompositorLog() const;

private:
    std::vector<std::string> AsUser(const std::vector<std::string>& argv) const;
    // The session's environment with its X server's display, for the programs started in it.
    std::vector<std::string> ProgramEnvironment() const;
    std::filesystem::path HandedOver(const std::filesystem::path& file) const;
    void HandOverSanitizerFiles();
    void StartBus();
    void StartCompositor();
    bool HasKeyboard() const;
    void FindXDisplay();

    // The folder first and the processes after it in the order they start (SessionFolder.h).
    desktop::SessionFolder FFolder{"sway-session"};
    SwayOptions FOptions;
    std::filesystem::path FRuntime;
    std::filesystem::path FKeymap;
    std::vector<std::string> FEnvironment;
    std::string FXDisplay;
    std::unique_ptr<desktop::ChildProcess> FBus;
    std::unique_ptr<desktop::ChildProcess> FCompositor;
    std::unique_ptr<desktop::ChildProcess> FKeyboard;
    std::vector<std::unique_ptr<desktop::ChildProcess>> FPrograms;
};

}  // namespace wayland
