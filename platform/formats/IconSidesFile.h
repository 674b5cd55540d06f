#pragma once
// The icon at every one of IconSides, made at build time for the program to carry (resource
// ICONSIDES), so that nothing is scaled while the program starts: the icon file that the sides
// were made from, then each side's pixels, smallest side first, row by row, each pixel a 32-bit
// ARGB word (not premultiplied) in the byte order of the machine that builds the program, which
// is the machine that it runs on.

#include <QImage>

#include <span>
#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

// The resource that holds a program's icon at every side, beside its icon file (MAINICON).
inline constexpr const char* IconSidesResource = "ICONSIDES";

// The sides file of an icon file: ScaledIcon of its picture at each side. Raises EReadError as
// DecodeIcon does, naming the file as `where`.
std::vector<Byte> EncodeIconSides(const std::vector<Byte>& iconFile, const AnsiString& where);

// The pictures that a sides file holds, one for each of IconSides in turn, as ARGB32 images;
// none where the sides were made from another icon file than `iconFile`. A sides file of the
// wrong length raises EReadError naming `where`.
std::vector<QImage> DecodeIconSides(std::span<const Byte> sides, std::span<const Byte> iconFile,
                                    const AnsiString& where);
