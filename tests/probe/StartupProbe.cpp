// A program for the tests of the start-up code: its WinMain does what its command line says.

#include <stdexcept>
#include <string>

#include "Application.h"
#include "WinMain.h"

int WinMain(HInstance, HInstance, const char* CmdLine, int)
{
    std::string command = CmdLine;
    if (command == "throw-outside-family") throw std::runtime_error("the probe failed on purpose");
    if (command == "return-7") return 7;
    if (command == "title") return Application->Title() == "startup_probe" ? 0 : 1;
    return 0;
}
