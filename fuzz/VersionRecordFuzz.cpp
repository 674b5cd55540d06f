// Any record given to the version record reader gives its contents or an EReadError; contents
// read write back to a record that reads the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Exceptions.h"

#include "platform/formats/VersionInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TVersionInfo info;
    try {
        info = DecodeVersionInfo(std::vector<Byte>(data, data + size), "version record FUZZ");
    } catch (const EReadError&) {
        return 0;
    }
    if (DecodeVersionInfo(EncodeVersionInfo(info), "version record FUZZ") != info) std::abort();
    return 0;
}
