#pragma once
// A window carries its icon at the sides that the desktop shows at start (StartIconSides) and
// takes the larger ones once it has painted first, so that they cost nothing before the window
// is on the screen: on X11 every side goes to the window manager whole, and it reads and files
// all of them (some hundreds of kilobytes, with the server held) before it draws a frame with
// them. The program's own icon comes at every side as the build made it; another is scaled then.

class QWidget;

// For a top-level widget that is not yet shown; its own icon or the application's.
void CompleteIconOnceShown(QWidget& window);
