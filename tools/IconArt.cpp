/*
 * Parses icon art into palette indices and paints them as an image. ReadIconArt skips the header
 * and hands each row to ReadRow, which appends its pixels left to right; ToQImage relies on that
 * order to find a pixel. The first fault ends the reading with an exception, so no partly read art
 * is returned.
 */
#include "tools/IconArt.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"

// PixelOf returns a position in ArtCodes and ToQImage uses it as an index into IconPalette, so
// both must be equally long.
static_assert(ArtCodes.size() == IconPalette.size());

namespace {

[[noreturn]] void Fail(const std::string& path, std::size_t line, std::size_t column, const std::string& fault)
{
    RaiseReadError(path, {static_cast<int>(line), static_cast<int>(column)}, fault);
}

// 'M' gives 1, its place in ArtCodes; a lowercase 'm' gives nullopt, which the caller reports.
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

// Asked only before the first row: further down, a blank line or a '#' is read as art and fails.
bool IsHeader(const std::string& line) { return line.empty() || line.front() == '#'; }

void ReadRow(const std::string& path, std::size_t lineNumber, const std::string& row, TIconArt& art)
{
    const auto side = static_cast<std::size_t>(art.Side);
    // Stops at the expected width, so an unknown character within it is reported before a wrong
    // length.
    for (std::size_t x = 0; x < row.size() && x < side; ++x) {
        const std::optional<Byte> pixel = PixelOf(row[x]);
        if (!pixel)
            Fail(path, lineNumber, x + 1,
                 "unknown character " + ShownChar(row[x]) + " in the art (the legend is '" + TransparentCode +
                     "' and " + std::string(ArtCodes) + ")");
        art.Pixels.push_back(*pixel);
    }
    // For a side of 16, a row of 14 is reported at column 15, the first one missing, and a row of
    // 20 at column 17, the first one too many.
    if (row.size() != side)
        Fail(path, lineNumber, std::min(row.size(), side) + 1,
             "a row of art has " + std::to_string(row.size()) + " characters, expected " + std::to_string(side));
}

}  // namespace

TIconArt ReadIconArt(const std::string& path, int side)
{
    const std::vector<std::string> lines = ReadLines(path);
    std::size_t line = 0;
    while (line < lines.size() && IsHeader(lines[line])) ++line;
    TIconArt art{side, {}};
    for (int y = 0; y < side; ++y, ++line) {
        // Must come before lines[line] is read below. The index counts from 0, hence the + 1 in
        // messages.
        if (line == lines.size())
            Fail(path, line + 1, 1,
                 "the art ends after " + std::to_string(y) + " rows, expected " + std::to_string(side));
        ReadRow(path, line + 1, lines[line], art);
    }
    if (line < lines.size()) Fail(path, line + 1, 1, "a line after the " + std::to_string(side) + " rows of art");
    return art;
}

QImage ToQImage(const TIconArt& art)
{
    QImage image(art.Side, art.Side, QImage::Format_ARGB32);
    for (int y = 0; y < art.Side; ++y)
        for (int x = 0; x < art.Side; ++x) {
            const Byte value = art.Pixels[static_cast<std::size_t>(y * art.Side + x)];
            // Tested before the palette lookup, since this value stands for no palette colour.
            if (value == TIconPixels::Transparent) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            const TIconColour& colour = IconPalette[value];
            image.setPixel(x, y, qRgb(colour.Red, colour.Green, colour.Blue));
        }
    return image;
}
