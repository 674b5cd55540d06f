/*
 * Packs an icon file and its picture at each of IconSides into one run of bytes, and unpacks it
 * again. The encoder puts the icon file first and appends raw pixels in IconSides order. The
 * decoder walks the same order and sizes, as nothing in the bytes marks where a picture starts, so
 * the two must change together.
 */
#include "platform/formats/IconSidesFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSizes.h"

namespace {

constexpr std::size_t PixelBytes = 4;

constexpr std::size_t PixelsSize()
{
    std::size_t size = 0;
    for (int side : IconSides) size += std::size_t(side) * std::size_t(side) * PixelBytes;
    return size;
}

// 766 bytes of icon file and 4 for each of 1024 + 4096 + 16384 + 65536 pixels: 348926.
constexpr std::size_t SidesFileSize = IconFileSize + PixelsSize();

}  // namespace

std::vector<Byte> EncodeIconSides(const std::vector<Byte>& iconFile, const AnsiString& where)
{
    const QImage art = ToQImage(DecodeIcon(iconFile, where));
    std::vector<Byte> sides(iconFile);
    sides.reserve(SidesFileSize);
    for (int side : IconSides) {
        // At four bytes a pixel the rows have no padding, so each side adds exactly side * side *
        // 4 bytes.
        const QImage scaled = ScaledIcon(art, side).convertToFormat(QImage::Format_ARGB32);
        const auto* bits = reinterpret_cast<const Byte*>(scaled.constBits());
        sides.insert(sides.end(), bits, bits + std::size_t(scaled.sizeInBytes()));
    }
    return sides;
}

std::vector<QImage> DecodeIconSides(std::span<const Byte> sides, std::span<const Byte> iconFile,
                                    const AnsiString& where)
{
    if (sides.size() != SidesFileSize)
        throw EReadError(where + ": " + AnsiString(std::to_string(sides.size())) + " bytes, expected " +
                         AnsiString(std::to_string(SidesFileSize)) + " (the icon file and its sides)");
    // The length check above keeps this range inside `sides`; an icon file of another length
    // compares unequal too.
    if (!std::equal(iconFile.begin(), iconFile.end(), sides.begin(), sides.begin() + IconFileSize)) return {};
    std::vector<QImage> pictures;
    std::size_t at = IconFileSize;
    for (int side : IconSides) {
        // Copied out: the resource's bytes need not be aligned as the pixels' words are.
        QImage picture(side, side, QImage::Format_ARGB32);
        std::memcpy(picture.bits(), sides.data() + at, std::size_t(picture.sizeInBytes()));
        at += std::size_t(picture.sizeInBytes());
        pictures.push_back(std::move(picture));
    }
    return pictures;
}
