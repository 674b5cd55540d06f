// Any text given to the version description reader gives a version record's contents or an
// EReadError; what it gives is written as a record without error, and the record reads back as
// the same contents.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Exceptions.h"

#include "platform/formats/VersionInfo.h"

#include "tools/VersionDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TVersionInfo info;
    try {
        info = ParseVersionDescription(std::string(reinterpret_cast<const char*>(data), size), "FUZZ");
    } catch (const EReadError&) {
        return 0;
    }
    if (DecodeVersionInfo(EncodeVersionInfo(info), "FUZZ") != info) std::abort();
    return 0;
}
