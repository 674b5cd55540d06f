/*
 * Queries the X server over the toolkit's own connection: the atom and root lookups each send a
 * request and block until its reply arrives.
 */
#include "platform/ui/X11.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

namespace x11 {

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // False lets the server create a missing atom, so none means the request failed.
    auto reply = Take(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    // The window's children, also in this reply, go unused.
    auto reply = Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_window_t WindowOf(QWidget& window) { return xcb_window_t(window.winId()); }

}  // namespace x11
