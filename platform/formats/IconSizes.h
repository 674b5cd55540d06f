#pragma once
// The sizes that an icon is shown at: the 32-pixel art scaled up by whole numbers, each pixel
// becoming a square block, so that pixel art stays crisp on high-resolution screens instead of
// being blurred by the toolkit's smooth scaling. The installed icon theme files carry the same
// sizes.

#include <QIcon>
#include <QImage>

#include <array>
#include <span>
#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

// Every side the icon comes in, each a whole multiple of the art's 32 pixels.
inline constexpr std::array<int, 4> IconSides = {32, 64, 128, 256};
// The sides that a window's frame and a task bar show, at the desktop's usual scale and at twice
// it: what a window carries from the start. The larger ones are for switchers and docks, which
// also find them in the installed icon theme.
inline constexpr std::array<int, 2> StartIconSides = {32, 64};

// The icon's picture (ToQImage of the decoded icon) at `side` pixels, each art pixel a block of
// side / 32 pixels, in the art's format. Raises EReadError when `side` is not a positive whole
// multiple of the art's.
QImage ScaledIcon(const QImage& art, int side);

// An icon holding the picture at each of `sides`, every one of IconSides unless told.
QIcon ToQIcon(const QImage& art, std::span<const int> sides = IconSides);

// ToQIcon of DecodedIconImage at StartIconSides, made once while the same file comes again: the
// program's icon and its windows' are mostly one file. The program's own icon file is not
// scaled: its sides come as the build made them (IconSidesFile.h).
QIcon DecodedIcon(const std::vector<Byte>& file, const AnsiString& where);

// The icon at every one of IconSides, from its art-sized picture: a window's icon once the
// window has shown. Made once while the same icon comes again; the program's own icon from the
// sides that the build made.
QIcon InEverySide(const QIcon& icon);
