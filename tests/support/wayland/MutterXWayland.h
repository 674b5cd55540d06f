#pragma once
// The X server that mutter starts for X11 programs, plain or under GNOME Shell, and where the
// programs that use it run. Mutter takes the lowest display that it finds free, :0 most often,
// which an X server of another mount or network namespace may hold unseen: so with an X server the
// compositor runs in a mount and a network namespace of its own (abstract sockets, where X servers
// listen too, belong to the network namespace), with an empty /tmp/.X11-unix, and the programs
// started and the X tools run in those namespaces too. Making them takes root. Without an X
// server the compositor is told to start none, and everything runs where the tests do.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "support/wayland/PrivateSession.h"

namespace wayland {

// What an X server under mutter needs besides the compositor, added to what the compositor lacks
// (`missing`), separated by spaces; empty when all is there.
std::string MissingXWaylandParts(const std::string& missing);

class MutterXWayland {
public:
    // For the compositor named (in messages: "mutter", "gnome-shell"), with an X server or without.
    MutterXWayland(std::string compositor, bool enabled) : FCompositor(std::move(compositor)), FEnabled(enabled) {}

    // The compositor's command line, in namespaces of its own with an X server, else with
    // --no-x11; throws desktop::DesktopError when an X server is asked for and the tests do not
    // run as root.
    std::vector<std::string> CompositorCommand(std::vector<std::string> argv) const;
    // With an X server: waits for the compositor, once it is up, to say which display it serves,
    // and sets DISPLAY and XAUTHORITY in the session; throws desktop::DesktopError when it does not
    // in time or has written no key. Nothing without.
    void AwaitServer(desktop::ChildProcess& compositor, PrivateSession& session);

    // The display (":0"); "" without an X server.
    const std::string& Display() const { return FDisplay; }
    // The command, run in the compositor's namespaces where it has its own.
    std::vector<std::string> Inside(const std::vector<std::string>& argv) const;

private:
    std::string FCompositor;
    bool FEnabled;
    pid_t FPid = -1;
    std::string FDisplay;
};

}  // namespace wayland
