/*
 * Slices the image out of an icon file at the offset its directory entry stores.
 */
#include "support/IconImageBytes.h"

#include <cstddef>

#include "platform/formats/IconFile.h"

namespace {
constexpr std::size_t ImageOffsetField = 18;  // in the directory's one entry, 32-bit little-endian
}  // namespace

std::vector<Byte> IconImageBytes(const std::vector<Byte>& file, const AnsiString& where)
{
    // Has to come first, as the reads below check no bounds themselves.
    DecodeIcon(file, where);
    std::size_t offset = 0;
    // Takes the highest byte first: stored hex bytes 16 00 00 00 give 22.
    for (std::size_t i = 4; i-- > 0;) offset = offset << 8 | file[ImageOffsetField + i];
    const auto image = file.begin() + static_cast<std::ptrdiff_t>(offset);
    return {image, image + static_cast<std::ptrdiff_t>(IconImageSize)};
}
