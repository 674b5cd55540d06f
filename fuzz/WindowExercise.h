#pragma once
// What the fuzz targets of windows do with a window that read its layout: show it, paint it, and
// click and press keys on each of its controls, through the application as the desktop's input
// comes, on Qt's offscreen platform.

#include "platform/ui/Form.h"

// The application, made once, on the offscreen platform.
void StartFuzzToolkit();

// Shows the window where it is not too large to show, paints it, clicks the middle of each
// control and presses keys that move the focus, press, type and end a line, then paints it again.
void ExerciseWindow(TForm& window);
