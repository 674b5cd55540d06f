// IconCompiler: turns a program's readable icon art (res/*.art) into its icon file, or into a
// large picture for looking at the art.
//
//   IconCompiler <art file> <output .ico>
//   IconCompiler --png <art file> <output .png> [scale]
//
// The art is 32 rows of 32 pixels (IconArt.h). Anything else is reported with the file, line and
// column, and no output is written.

#include <QImage>
#include <QString>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"

#include "tools/IconArt.h"
#include "tools/PngFile.h"
#include "tools/ToolFailure.h"

namespace {

constexpr int Side = TIconPixels::Side;
constexpr int DefaultScale = 12;
constexpr int MaxScale = 64;

const char* const Usage =
    "usage: IconCompiler <art file> <output .ico>\n"
    "       IconCompiler --png <art file> <output .png> [scale 1-64, default 12]\n";

TIconPixels ReadArt(const std::string& path)
{
    const TIconArt art = ReadIconArt(path, Side);
    TIconPixels pixels;
    std::copy(art.Pixels.begin(), art.Pixels.end(), pixels.Pixels.begin());
    return pixels;
}

void WriteIcon(const std::string& artPath, const std::string& outputPath)
{
    const std::vector<Byte> file = EncodeIcon(ReadArt(artPath));
    WriteFile(outputPath, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

int ParseScale(const std::string& text)
{
    int scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc() || end != text.data() + text.size() || scale < 1 || scale > MaxScale)
        throw EReadError(
            AnsiString("scale '" + text + "': expected a whole number from 1 to " + std::to_string(MaxScale)));
    return scale;
}

// Transparent pixels show as a light checkerboard, with squares of half a pixel, so that they
// stand apart from white and silver ones.
QRgb Backdrop(int x, int y, int scale)
{
    const int square = scale > 1 ? scale / 2 : 1;
    return (x / square + y / square) % 2 == 0 ? qRgb(0xFF, 0xFF, 0xFF) : qRgb(0xDC, 0xDC, 0xDC);
}

void WritePng(const std::string& artPath, const std::string& outputPath, int scale)
{
    const TIconPixels art = ReadArt(artPath);
    RequireRoomForToolkit();
    const QImage icon = ToQImage(art);
    QImage large(Side * scale, Side * scale, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) {
            const QRgb pixel = icon.pixel(x / scale, y / scale);
            large.setPixel(x, y, qAlpha(pixel) == 0 ? Backdrop(x, y, scale) : pixel);
        }
    WritePngFile(outputPath, large);
}

int Run(const std::vector<std::string>& args)
{
    if (args.size() == 2 && args[0] != "--png") WriteIcon(args[0], args[1]);
    else if ((args.size() == 3 || args.size() == 4) && args[0] == "--png")
        WritePng(args[1], args[2], args.size() == 4 ? ParseScale(args[3]) : DefaultScale);
    else {
        std::cerr << Usage;
        return 1;
    }
    return 0;
}

// The art file that the arguments name, for the message of a failure.
std::string ArtOf(const std::vector<std::string>& args)
{
    if (args.size() > 1 && args[0] == "--png") return args[1];
    return args.empty() ? std::string() : args[0];
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    SilenceToolkitNotes();
    try {
        return Run(args);
    } catch (...) {
        return ReportToolFailure("IconCompiler", ArtOf(args));
    }
}
