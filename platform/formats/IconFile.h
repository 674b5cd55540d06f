#pragma once
// The icon file format of the programs: one 32 x 32 image in the standard 16 colours with a 1-bit
// transparency mask, stored as a desktop icon file (.ico) of exactly one entry.
//
// The build tool writes the files from readable art, the programs carry them as resources and the
// library turns them into window icons. Only this one shape of file is read; any other is
// reported as malformed rather than guessed at.

#include <QImage>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

// The desktop's standard 16-colour palette, in its standard order.
struct TIconColour {
    const char* Name;
    Byte Red;
    Byte Green;
    Byte Blue;

    friend bool operator==(const TIconColour&, const TIconColour&) = default;
};

inline constexpr std::array<TIconColour, 16> IconPalette = {{
    {"black", 0x00, 0x00, 0x00},
    {"maroon", 0x80, 0x00, 0x00},
    {"green", 0x00, 0x80, 0x00},
    {"olive", 0x80, 0x80, 0x00},
    {"navy", 0x00, 0x00, 0x80},
    {"purple", 0x80, 0x00, 0x80},
    {"teal", 0x00, 0x80, 0x80},
    {"silver", 0xC0, 0xC0, 0xC0},
    {"grey", 0x80, 0x80, 0x80},
    {"red", 0xFF, 0x00, 0x00},
    {"lime", 0x00, 0xFF, 0x00},
    {"yellow", 0xFF, 0xFF, 0x00},
    {"blue", 0x00, 0x00, 0xFF},
    {"fuchsia", 0xFF, 0x00, 0xFF},
    {"cyan", 0x00, 0xFF, 0xFF},
    {"white", 0xFF, 0xFF, 0xFF},
}};

// A 32 x 32 picture: each pixel is an index into IconPalette or IconTransparent.
struct TIconPixels {
    static constexpr int Side = 32;
    static constexpr Byte Transparent = 0xFF;

    std::array<Byte, Side * Side> Pixels{};  // top row first, left to right; all black at first

    Byte& At(int x, int y) { return Pixels[static_cast<std::size_t>(y * Side + x)]; }
    Byte At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Side + x)]; }

    friend bool operator==(const TIconPixels&, const TIconPixels&) = default;
};

// Sizes of the one shape of icon file that is written and read.
inline constexpr std::size_t IconImageSize = 744;  // bitmap header, colour table, pixels, mask
inline constexpr std::size_t IconFileSize = 766;   // directory, one entry, then the image

// The icon file of a picture. Raises EReadError for a pixel that is neither a palette index nor
// transparent.
std::vector<Byte> EncodeIcon(const TIconPixels& pixels);

// The picture in an icon file. `where` names the icon in messages (e.g. "icon MAINICON"); any
// malformed or cut file raises EReadError saying what is wrong and at which byte.
TIconPixels DecodeIcon(const std::vector<Byte>& file, const AnsiString& where);

// The picture as a 32 x 32 ARGB32 image; transparent pixels are fully transparent.
QImage ToQImage(const TIconPixels& pixels);

// ToQImage of DecodeIcon, decoded once while the same file comes again: the program's icon and
// its windows' icons are mostly one file. Raises as DecodeIcon does, and then keeps nothing.
QImage DecodedIconImage(const std::vector<Byte>& file, const AnsiString& where);
