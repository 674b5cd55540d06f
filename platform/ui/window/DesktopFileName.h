#pragma once
// Tells the desktop which desktop file a window belongs to: the toolkit's desktop file name (the
// program's application id). On Wayland the toolkit gives it as the window's app id; on X11 the
// toolkit of this version sets none of the properties that desktops read for it, so the window
// sets them before it is mapped: _GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE and the class in
// WM_CLASS (the instance stays the program's name).

class QWidget;

// For a top-level widget that is not yet shown.
void NameDesktopFile(QWidget& window);
