// A layout that passes the build's check runs: any text that compiles and reads into the events
// program's window class gives a window that shows, paints, and takes a click and keys on every
// control, with the program's own handlers writing the log. A crash or a sanitizer report is a
// finding; a layout that does not read is not.

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Exceptions.h"

#include "platform/app/Application.h"

#include "DemoLayout.h"
#include "WindowExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartFuzzToolkit();
    // The handler of File > Exit asks the application to end, as the program's does.
    static TApplication* application = Application = new TApplication(nullptr);
    (void)application;
    std::unique_ptr<TComponent> window;
    try {
        window = ReadDemoLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EReadError&) {
    }
    if (window) {
        ExerciseWindow(static_cast<TForm&>(*window));
        window.reset();
    }
    QCoreApplication::processEvents();
    return 0;
}
