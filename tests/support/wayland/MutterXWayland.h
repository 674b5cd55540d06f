#pragma once
// The X server that mutter starts for X11 programs, plain or under GNOME Shell: its display, as
// mutter's log names it, and the key to it, which mutter writes into the runtime directory, for
// the programs that the session starts.

#include <string>

#include "support/wayland/PrivateSession.h"

namespace wayland {

// Waits for mutter to say which display it serves, sets DISPLAY and XAUTHORITY in the session and
// returns the display (":0"); throws desktop::DesktopError when it does not in time or has
// written no key.
std::string AwaitMutterXServer(desktop::ChildProcess& mutter, PrivateSession& session);

}  // namespace wayland
