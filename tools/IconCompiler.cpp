// IconCompiler: turns a program's readable icon art (res/*.art) into its icon file, or into a
// large picture for looking at the art.
//
//   IconCompiler <art file> <output .ico>
//   IconCompiler --png <art file> <output .png> [scale]
//
// The art is a header of comment lines (starting with '#') and blank lines, then exactly 32 rows
// of 32 characters, one a pixel: '.' is transparent and each palette colour has one letter (see
// ArtCodes). Anything else is reported with the file, line and column, and no output is written.

#include <QImage>
#include <QString>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"

#include "tools/PngFile.h"
#include "tools/ToolFailure.h"

namespace {

constexpr char TransparentCode = '.';

// One letter for each palette colour, in palette order: blacK, Maroon, grEen, Olive, Navy,
// Purple, Teal, Silver, Grey, Red, Lime, Yellow, Blue, Fuchsia, Cyan, White.
constexpr std::string_view ArtCodes = "KMEONPTSGRLYBFCW";
static_assert(ArtCodes.size() == IconPalette.size());

constexpr int Side = TIconPixels::Side;
constexpr int DefaultScale = 12;
constexpr int MaxScale = 64;

const char* const Usage =
    "usage: IconCompiler <art file> <output .ico>\n"
    "       IconCompiler --png <art file> <output .png> [scale 1-64, default 12]\n";

[[noreturn]] void Fail(const std::string& path, std::size_t line, std::size_t column, const std::string& fault)
{
    RaiseReadError(path, {static_cast<int>(line), static_cast<int>(column)}, fault);
}

std::optional<Byte> PixelOf(char character)
{
    if (character == TransparentCode) return TIconPixels::Transparent;
    const std::size_t index = ArtCodes.find(character);
    if (index == std::string_view::npos) return std::nullopt;
    return static_cast<Byte>(index);
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream split(ReadFile(path));
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
}

bool IsHeader(const std::string& line) { return line.empty() || line.front() == '#'; }

void ReadRow(const std::string& path, std::size_t lineNumber, const std::string& row, int y, TIconPixels& pixels)
{
    for (std::size_t x = 0; x < row.size() && x < static_cast<std::size_t>(Side); ++x) {
        const std::optional<Byte> pixel = PixelOf(row[x]);
        if (!pixel)
            Fail(path, lineNumber, x + 1,
                 "unknown character " + ShownChar(row[x]) + " in the art (the legend is '" + TransparentCode +
                     "' and " + std::string(ArtCodes) + ")");
        pixels.At(static_cast<int>(x), y) = *pixel;
    }
    if (row.size() != static_cast<std::size_t>(Side))
        Fail(path, lineNumber, std::min(row.size(), static_cast<std::size_t>(Side)) + 1,
             "a row of art has " + std::to_string(row.size()) + " characters, expected " + std::to_string(Side));
}

TIconPixels ReadArt(const std::string& path)
{
    const std::vector<std::string> lines = ReadLines(path);
    std::size_t line = 0;
    while (line < lines.size() && IsHeader(lines[line])) ++line;
    TIconPixels pixels;
    for (int y = 0; y < Side; ++y, ++line) {
        if (line == lines.size())
            Fail(path, line + 1, 1,
                 "the art ends after " + std::to_string(y) + " rows, expected " + std::to_string(Side));
        ReadRow(path, line + 1, lines[line], y, pixels);
    }
    if (line < lines.size()) Fail(path, line + 1, 1, "a line after the " + std::to_string(Side) + " rows of art");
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
