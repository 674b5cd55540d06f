#pragma once
// The one desktop of the in-process tests: main starts it before the Qt application, which
// connects to it, and keeps it until the Qt application is gone.

#include "support/desktop/DesktopSession.h"

// What the shared desktop's window manager does with clicks: each test program that uses it says.
extern const desktop::WindowManagerClicks SharedDesktopClicks;
// The input method that the shared desktop runs for the tests, if any.
extern const desktop::InputMethod SharedDesktopInputMethod;

// Null when no desktop was started: the X tools are missing, or the tests are only listed.
desktop::DesktopSession* SharedDesktop();
