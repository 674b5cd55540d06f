// Any text given to the layout parser gives a layout or an EReadError.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        ParseLayout(std::string_view(reinterpret_cast<const char*>(data), size), "FUZZ");
    } catch (const EReadError&) {
    }
    return 0;
}
