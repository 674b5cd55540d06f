/*
 * Talks to the X server over the connection that the toolkit holds. PrefetchAtoms sends the atom
 * requests and Atoms collects their replies; both work on one static record, which starts afresh
 * when the connection changes. Replies come through AnswerOf as memory that the caller must free,
 * which TakeAnswer does by wrapping them.
 */
#include "platform/ui/window/XServer.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcbext.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace x11 {

xcb_connection_t* Connection()
{
    // Null too while no application object exists.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

namespace {

constexpr std::array<const char*, 6> AtomNames = {
    "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
    "UTF8_STRING",    "_GTK_APPLICATION_ID",        "_KDE_NET_WM_DESKTOP_FILE",
};

xcb_atom_t* Field(TAtoms& atoms, std::size_t index)
{
    // Same order as AtomNames, since one index serves both: 3 is "UTF8_STRING" there and
    // Utf8String here. A new atom goes into both at the same place.
    const std::array<xcb_atom_t*, AtomNames.size()> fields = {
        &atoms.NetSupported, &atoms.NetRequestFrameExtents, &atoms.NetFrameExtents,
        &atoms.Utf8String,   &atoms.GtkApplicationId,       &atoms.KdeNetWmDesktopFile,
    };
    return fields[index];
}

// The atoms of one connection: asked for together, taken in when first used. Another connection
// (a test's next application) asks again, since atoms belong to one server.
struct TInterned {
    xcb_connection_t* Connection = nullptr;
    std::array<xcb_intern_atom_cookie_t, AtomNames.size()> Cookies{};
    bool Pending = false;
    TAtoms Atoms;
};

TInterned& Interned()
{
    static TInterned interned;
    return interned;
}

}  // namespace

void PrefetchAtoms(xcb_connection_t* connection)
{
    TInterned& interned = Interned();
    if (interned.Connection == connection) return;
    // Clears the old server's atoms back to XCB_ATOM_NONE along with its cookies.
    interned = TInterned{};
    interned.Connection = connection;
    for (std::size_t i = 0; i < AtomNames.size(); ++i)
        interned.Cookies[i] = xcb_intern_atom(connection, false, uint16_t(std::strlen(AtomNames[i])), AtomNames[i]);
    interned.Pending = true;
    xcb_flush(connection);
}

const TAtoms& Atoms(xcb_connection_t* connection)
{
    PrefetchAtoms(connection);
    TInterned& interned = Interned();
    if (interned.Pending) {
        // Each reply can be taken only once, so later calls must skip the loop. An atom whose
        // request failed stays XCB_ATOM_NONE for this connection.
        interned.Pending = false;
        for (std::size_t i = 0; i < AtomNames.size(); ++i)
            if (auto reply = TakeAnswer<xcb_intern_atom_reply_t>(connection, interned.Cookies[i].sequence))
                *Field(interned.Atoms, i) = reply->atom;
    }
    return interned.Atoms;
}

void* AnswerOf(xcb_connection_t* connection, unsigned int sequence)
{
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Reads what has come without blocking; 1 where the reply (or an error in its place) is in.
    if (!xcb_poll_for_reply(connection, sequence, &reply, &error))
        reply = xcb_wait_for_reply(connection, sequence, &error);
    // An error is dropped, and the caller sees just a null reply; freeing null does nothing.
    std::free(error);
    return reply;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup && xcb_setup_roots_length(setup) == 1) return xcb_setup_roots_iterator(setup).data->root;
    // With several screens this blocks for a round trip; a failed query ends as XCB_WINDOW_NONE.
    auto reply = Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_window_t WindowOf(QWidget& window) { return xcb_window_t(window.winId()); }

}  // namespace x11
