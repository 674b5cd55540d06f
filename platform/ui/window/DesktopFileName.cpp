/*
 * Writes the application's desktop file name into a window's X11 properties over the toolkit's own
 * connection; without such a name, or off X11, it returns before touching the window.
 */
#include "platform/ui/window/DesktopFileName.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/ui/window/XServer.h"

void NameDesktopFile(QWidget& window)
{
    const QByteArray name = QGuiApplication::desktopFileName().toUtf8();
    xcb_connection_t* connection = x11::Connection();
    if (name.isEmpty() || !connection) return;
    const xcb_window_t id = x11::WindowOf(window);
    const x11::TAtoms& atoms = x11::Atoms(connection);
    for (xcb_atom_t property : {atoms.GtkApplicationId, atoms.KdeNetWmDesktopFile})
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, atoms.Utf8String, 8, uint32_t(name.size()),
                            name.constData());
    // Instance and class, each ended by a null character.
    const QByteArray windowClass = QCoreApplication::applicationName().toLocal8Bit() + '\0' + name + '\0';
    // The length counts both nulls: "memo" and "org.memo" give 4 + 1 + 8 + 1 = 14 bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(windowClass.size()), windowClass.constData());
    xcb_flush(connection);
}
