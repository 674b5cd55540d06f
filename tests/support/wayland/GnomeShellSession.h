#pragma once
// GNOME's desktop, headless: gnome-shell on a virtual monitor in a private session, with a session
// bus of its own and a second private bus as the system bus (the shell wants one), its settings in
// a key file in the session's home (GSETTINGS_BACKEND=keyfile, written through gsettings before
// the shell starts): the German layout or an ibus engine, Compose on the right Windows key, no
// animations. The shell
// starts in the overview, which takes the keys and clicks; the session leaves it before any
// program starts. Input goes through mutter's remote-desktop interface (MutterRemoteInput). The
// shell starts ibus itself, and again once its X server is up (`ibus-daemon -r --xim`, replacing
// the first), and the session ends it after the shell. So the session hosts no input method of a
// test's own (HostForInputMethod): a second ibus-daemon finds the shell's and ends at once, and a
// case would type through the shell's unnoticed; the programs type through the shell's, X11
// programs too, with the toolkit's ibus module.

#include <memory>
#include <string>
#include <vector>

#include "support/wayland/CompositorSession.h"
#include "support/wayland/MutterRemoteInput.h"
#include "support/wayland/MutterXWayland.h"
#include "support/wayland/PrivateSession.h"

namespace wayland {

// What a session needs that is not installed, separated by spaces; empty when all is there.
std::string MissingGnomeShellParts();
std::string MissingGnomeShellXWaylandParts();

struct GnomeShellOptions {
    // An X server for X11 programs, whose DISPLAY programs started get, the shell then in
    // namespaces of its own (MutterXWayland.h), which takes root.
    bool XWayland = false;
    // An ibus engine ("m17n:t:latn-post") that the shell makes the current input source, with
    // the US layout; the shell then runs ibus itself. "" for none: the German layout.
    std::string InputMethod;
    // The shell's own variables and its programs': where it finds desktop entries (XDG_DATA_DIRS).
    std::vector<std::string> Variables;
};

class GnomeShellSession : public CompositorSession {
public:
    explicit GnomeShellSession(GnomeShellOptions options = {});
    ~GnomeShellSession() override;

    std::string Name() const override { return "gnome-shell"; }
    int Width() const override { return 1280; }
    int Height() const override { return 800; }
    bool GermanLayout() const override { return FOptions.InputMethod.empty(); }
    std::string XDisplay() const override { return FXServer.Display(); }
    std::string XTool(const std::vector<std::string>& argv) const override;
    desktop::ChildProcess& Start(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& variables = {}) override;
    void RealKeys(const std::vector<std::string>& steps) override;
    void Click(int x, int y, int button = 1) override;
    std::optional<std::string> Clipboard() override;
    // As on plain mutter, the remote-desktop session cannot own the clipboard.
    void ClearClipboard() override {}
    std::string CompositorLog() const override;

private:
    void WriteSettings() const;
    void StartSystemBus();
    std::vector<std::string> NoteInputMethod() const;
    void StopInputMethod() const;
    void LeaveOverview() const;
    void AwaitInputMethod() const;
    std::string Shell(const std::vector<std::string>& call) const;
    void Close();

    GnomeShellOptions FOptions;
    MutterXWayland FXServer;
    PrivateSession FSession;
    std::unique_ptr<desktop::ChildProcess> FSystemBus;
    std::unique_ptr<desktop::ChildProcess> FShell;
    std::unique_ptr<MutterRemoteInput> FInput;
};

}  // namespace wayland
