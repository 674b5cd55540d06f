// IconSidesCompiler: writes a program's icon at every side that it shows it at, as the program
// carries it (IconSidesFile.h), so that the program scales nothing at start.
//
//   IconSidesCompiler <icon .ico> <output .sides>
//
// A malformed icon file or an output that cannot be written is reported in one line, and no
// output is left behind.

#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"

#include "platform/formats/IconSidesFile.h"

#include "tools/ToolFailure.h"

namespace {

void WriteSides(const std::string& iconPath, const std::string& outputPath)
{
    const std::string bytes = ReadFile(iconPath);
    RequireRoomForToolkit();
    const std::vector<Byte> sides =
        EncodeIconSides(std::vector<Byte>(bytes.begin(), bytes.end()), AnsiString(iconPath));
    WriteFile(outputPath, std::string_view(reinterpret_cast<const char*>(sides.data()), sides.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 2) {
        std::cerr << "usage: IconSidesCompiler <icon .ico> <output .sides>\n";
        return 1;
    }
    SilenceToolkitNotes();
    try {
        WriteSides(args[0], args[1]);
        return 0;
    } catch (...) {
        return ReportToolFailure("IconSidesCompiler", args[0]);
    }
}
