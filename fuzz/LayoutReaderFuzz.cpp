// Any text given as a window's layout gives a window, which then shows, paints and takes a few
// clicks and keys on each of its controls, or an EReadError. The text goes in as the window's
// layout resource, so that the window reads it as a program's window does: read, scaled to the
// display, aligned, loaded, placed and painted.

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Exceptions.h"

#include "FuzzWindow.h"
#include "WindowExercise.h"
#include "tools/ResourceBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartFuzzToolkit();
    const TResourceBundle layout("TFUZZWINDOW", std::string_view(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<TComponent> window;
    try {
        window.reset(TFuzzWindow::classid()->Create(nullptr));
    } catch (const EReadError&) {
    }
    if (window) {
        ExerciseWindow(static_cast<TFuzzWindow&>(*window));
        window.reset();
    }
    QCoreApplication::processEvents();
    return 0;
}
