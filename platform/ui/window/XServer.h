#pragma once
// The few words that the windows exchange with the X server themselves, where the toolkit has no
// call for them: the connection, atoms, and the root window of a window. Each answer that does
// not change while the connection lasts is asked for once, and the atoms all in one round trip.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

class QWidget;

namespace x11 {

// The toolkit's connection to the X server, or null on another platform.
xcb_connection_t* Connection();

// The atoms that the windows name, interned together when first needed, once a connection.
struct TAtoms {
    xcb_atom_t NetSupported = XCB_ATOM_NONE;
    xcb_atom_t NetRequestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t NetFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t Utf8String = XCB_ATOM_NONE;
    xcb_atom_t GtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t KdeNetWmDesktopFile = XCB_ATOM_NONE;
};
// Sends the requests for the atoms and returns at once: a window asks while it is being built,
// and the answers are in when it shows.
void PrefetchAtoms(xcb_connection_t* connection);
// The atoms, waiting for the answers where they are not yet in.
const TAtoms& Atoms(xcb_connection_t* connection);

// The root window that a window of the toolkit's stands on: the root of the connection's only
// screen from the connection's setup, asked of the server only where there are several.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window);
// The X server's window of a top-level widget, created now if it is not yet.
xcb_window_t WindowOf(QWidget& window);

// A reply of the X server, freed with it.
template <class T> using Reply = std::unique_ptr<T, void (*)(void*)>;
template <class T> Reply<T> Take(T* reply) { return Reply<T>(reply, &std::free); }

// The reply to a request sent earlier, by its sequence number: taken at once where it is in
// already, as it is once asked for early enough, and waited for only where it is not.
void* AnswerOf(xcb_connection_t* connection, unsigned int sequence);
template <class T> Reply<T> TakeAnswer(xcb_connection_t* connection, unsigned int sequence)
{
    return Take(static_cast<T*>(AnswerOf(connection, sequence)));
}

}  // namespace x11
