// IconThemeCompiler: writes one size of a program's icon for the desktop's icon theme, as a PNG
// made from the program's icon file by whole-number pixel scaling.
//
//   IconThemeCompiler <icon .ico> <output .png> <side>
//
// The side is one of the sizes the programs show their icons at (IconSides). A malformed icon
// file, a side of another size or an output that cannot be written is reported and no output is
// left behind.

#include <QImage>
#include <QString>

#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSizes.h"

#include "tools/PngFile.h"
#include "tools/ToolFailure.h"

namespace {

std::string SidesText()
{
    std::string text;
    for (int side : IconSides) text += (text.empty() ? "" : ", ") + std::to_string(side);
    return text;
}

int ParseSide(const std::string& text)
{
    for (int side : IconSides)
        if (text == std::to_string(side)) return side;
    throw EReadError(AnsiString("icon size '" + text + "': expected one of " + SidesText()));
}

std::vector<Byte> ReadIconFile(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    return std::vector<Byte>(bytes.begin(), bytes.end());
}

void WritePng(const std::string& iconPath, const std::string& outputPath, int side)
{
    const TIconPixels icon = DecodeIcon(ReadIconFile(iconPath), AnsiString(iconPath));
    RequireRoomForToolkit();
    const QImage image = ScaledIcon(ToQImage(icon), side);
    WritePngFile(outputPath, image);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 3) {
        std::cerr << "usage: IconThemeCompiler <icon .ico> <output .png> <side: " << SidesText() << ">\n";
        return 1;
    }
    SilenceToolkitNotes();
    try {
        WritePng(args[0], args[1], ParseSide(args[2]));
        return 0;
    } catch (...) {
        return ReportToolFailure("IconThemeCompiler", args[0]);
    }
}
