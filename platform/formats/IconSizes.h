#pragma once
// The sizes that an icon is shown at: the 32-pixel art scaled up by whole numbers, each pixel
// becoming a square block, so that pixel art stays crisp on high-resolution screens instead of
// being blurred by the toolkit's smooth scaling. The installed icon theme files carry the same
// sizes.

#include <QIcon>
#include <QImage>

#include <array>
#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

// Every side the icon comes in, each a whole multiple of the art's 32 pixels.
inline constexpr std::array<int, 4> IconSides = {32, 64, 128, 256};

// The icon's picture (ToQImage of the decoded icon) at `side` pixels, each art pixel a block of
// side / 32 pixels. Raises EReadError when `side` is not a positive whole multiple of the art's.
QImage ScaledIcon(const QImage& art, int side);

// An icon holding the picture at every one of IconSides.
QIcon ToQIcon(const QImage& art);

// ToQIcon of DecodedIconImage, made once while the same file comes again: the program's icon and
// its windows' are mostly one file, and scaling it to every side is most of what an icon costs.
QIcon DecodedIcon(const std::vector<Byte>& file, const AnsiString& where);
