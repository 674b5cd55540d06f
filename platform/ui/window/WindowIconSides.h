#pragma once
// A window carries its icon at the sides that the desktop shows at start (StartIconSides) and
// takes the larger ones once it has painted first, so that they cost nothing before the window
// is on the screen: each side is the art scaled and, on X11, sent to the window manager whole.

class QWidget;

// For a top-level widget that is not yet shown; its own icon or the application's.
void CompleteIconOnceShown(QWidget& window);
