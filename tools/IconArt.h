#pragma once
// The programs' icons as readable art (res/*.art for the 32-pixel icon, res/icons/ for the sizes
// drawn apart): a header of comment lines (starting with '#') and blank lines, then exactly as many
// rows as the art is wide, one character a pixel: '.' is transparent and each palette colour has
// one letter (see ArtCodes). Anything else is reported with the file, line and column.

#include <QImage>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.h"

// One letter for each palette colour, in palette order: blacK, Maroon, grEen, Olive, Navy,
// Purple, Teal, Silver, Grey, Red, Lime, Yellow, Blue, Fuchsia, Cyan, White.
inline constexpr std::string_view ArtCodes = "KMEONPTSGRLYBFCW";
inline constexpr char TransparentCode = '.';

// The sizes below the icon's own that menus and panels ask for, each drawn by hand so that it
// reads at that size: scaled down, the 32-pixel art loses its outline and its highlights.
inline constexpr std::array<int, 3> DrawnIconSides = {16, 24, 48};

// The art's pixels, top row first: each a palette index or TIconPixels::Transparent.
struct TIconArt {
    int Side = 0;
    std::vector<Byte> Pixels;
};

// Reads art of `side` rows of `side` pixels. Raises EReadError naming the file, line and column.
TIconArt ReadIconArt(const std::string& path, int side);

// The art as an ARGB32 image; transparent pixels are fully transparent.
QImage ToQImage(const TIconArt& art);
