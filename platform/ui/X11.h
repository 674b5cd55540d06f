#pragma once
// The few words that the windows exchange with the X server themselves, where the toolkit has no
// call for them: the connection, atoms, and the root window of a window.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

class QWidget;

namespace x11 {

// The toolkit's connection to the X server, or null on another platform.
xcb_connection_t* Connection();

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window);
// The X server's window of a top-level widget, created now if it is not yet.
xcb_window_t WindowOf(QWidget& window);

// A reply of the X server, freed with it.
template <class T> using Reply = std::unique_ptr<T, void (*)(void*)>;
template <class T> Reply<T> Take(T* reply) { return Reply<T>(reply, &std::free); }

}  // namespace x11
