// The entry point of both programs: initialise the application, create the main window, run the
// message loop; an Exception that escapes any of these is shown once, here.

#include "platform/app/WinMain.h"

#include "platform/core/Exceptions.h"

#include "platform/app/Application.h"

#include "shell/MainForm.h"

int WinMain(HInstance, HInstance, const char*, int)
{
    try {
        Application->Initialize();
        Application->CreateForm(TForm1Class, &Form1);
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
        return 1;  // the program did not run as it should: say so to whoever started it
    }
    return 0;
}
