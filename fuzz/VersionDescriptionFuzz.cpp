// Any text given to the version description reader gives a version record's contents or an
// EReadError; what it gives can be written as a record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Exceptions.h"

#include "platform/formats/VersionInfo.h"

#include "tools/VersionDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        EncodeVersionInfo(ParseVersionDescription(std::string(reinterpret_cast<const char*>(data), size), "FUZZ"));
    } catch (const EReadError&) {
    }
    return 0;
}
