#pragma once
// The sizes that an icon is shown at: the 32-pixel art scaled up by whole numbers, each pixel
// becoming a square block, so that pixel art stays crisp on high-resolution screens instead of
// being blurred by the toolkit's smooth scaling. The installed icon theme files carry the same
// sizes.

#include <array>

#include <QIcon>
#include <QImage>

#include "platform/formats/IconFile.h"

// Every side the icon comes in, each a whole multiple of the art's 32 pixels.
inline constexpr std::array<int, 4> IconSides = {32, 64, 128, 256};

// The picture at `side` pixels, each art pixel a block of side / 32 pixels. Raises EReadError
// when `side` is not a positive whole multiple of 32, or for a pixel that ToQImage rejects.
QImage ScaledIcon(const TIconPixels& pixels, int side);

// An icon holding the picture at every one of IconSides.
QIcon ToQIcon(const TIconPixels& pixels);
