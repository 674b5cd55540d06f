// IconThemeCompiler: writes one size of a program's icon for the desktop's icon theme, as a PNG:
// from the program's icon file by whole-number pixel scaling, or from art drawn at that size.
//
//   IconThemeCompiler <icon .ico> <output .png> <side>
//   IconThemeCompiler --art <art file> <output .png> <side>
//
// From the icon file the side is one of the sizes the programs show their icons at (IconSides);
// from art one of the smaller sizes drawn apart (DrawnIconSides), the art's own. A malformed
// file, a side of another size or an output that cannot be written is reported and no output is
// left behind.

#include <QImage>
#include <QString>

#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSizes.h"

#include "tools/IconArt.h"
#include "tools/PngFile.h"
#include "tools/ToolFailure.h"

namespace {

std::string SidesText(std::span<const int> sides)
{
    std::string text;
    for (int side : sides) text += (text.empty() ? "" : ", ") + std::to_string(side);
    return text;
}

int ParseSide(const std::string& text, std::span<const int> sides)
{
    for (int side : sides)
        if (text == std::to_string(side)) return side;
    throw EReadError(AnsiString("icon size '" + text + "': expected one of " + SidesText(sides)));
}

std::vector<Byte> ReadIconFile(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    return std::vector<Byte>(bytes.begin(), bytes.end());
}

void WritePng(const std::string& iconPath, const std::string& outputPath, const std::string& side)
{
    const int pixels = ParseSide(side, IconSides);
    const TIconPixels icon = DecodeIcon(ReadIconFile(iconPath), AnsiString(iconPath));
    RequireRoomForToolkit();
    WritePngFile(outputPath, ScaledIcon(ToQImage(icon), pixels));
}

void WriteArtPng(const std::string& artPath, const std::string& outputPath, const std::string& side)
{
    const TIconArt art = ReadIconArt(artPath, ParseSide(side, DrawnIconSides));
    RequireRoomForToolkit();
    WritePngFile(outputPath, ToQImage(art));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool art = args.size() == 4 && args[0] == "--art";
    if (args.size() != 3 && !art) {
        std::cerr << "usage: IconThemeCompiler <icon .ico> <output .png> <side: " << SidesText(IconSides) << ">\n"
                  << "       IconThemeCompiler --art <art file> <output .png> <side: " << SidesText(DrawnIconSides)
                  << ">\n";
        return 1;
    }
    SilenceToolkitNotes();
    try {
        if (art) WriteArtPng(args[1], args[2], args[3]);
        else WritePng(args[0], args[1], args[2]);
        return 0;
    } catch (...) {
        return ReportToolFailure("IconThemeCompiler", art ? args[1] : args[0]);
    }
}
