// The build's check of a layout: any text given as the events program's layout source either
// compiles and reads into its window class, or stops with one line that names the layout, the
// line and the column, and says what is wrong in a readable length. Anything else, a message
// without its place, on several lines or running on, or another exception, is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"

#include "DemoLayout.h"
#include "WindowExercise.h"

namespace {

// Longer than any message of the reader with its lists of names, far shorter than a value quoted
// whole.
constexpr std::size_t LongestMessage = 1000;

bool IsOneLineWithItsPlace(const std::string& message)
{
    static const std::regex placed(std::string("layout ") + DemoLayoutName +
                                   ", line [1-9][0-9]*, column [1-9][0-9]*: .+");
    for (char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return message.size() <= LongestMessage && std::regex_match(message, placed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartFuzzToolkit();
    try {
        ReadDemoLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EReadError& e) {
        const std::string message = e.Message().str();
        if (!IsOneLineWithItsPlace(message)) {
            std::fprintf(stderr, "a message without its place, on several lines or too long (%zu bytes):\n%s\n",
                         message.size(), message.c_str());
            std::abort();
        }
    }
    return 0;
}
