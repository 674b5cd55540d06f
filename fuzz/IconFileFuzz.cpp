// Any file given to the icon reader gives a picture or an EReadError; a picture read turns into
// an image and writes back to the same file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<Byte> file(data, data + size);
    TIconPixels pixels;
    try {
        pixels = DecodeIcon(file, "icon FUZZ");
    } catch (const EReadError&) {
        return 0;
    }
    if (ToQImage(pixels).isNull()) std::abort();
    if (DecodeIcon(EncodeIcon(pixels), "icon FUZZ") != pixels) std::abort();
    return 0;
}
