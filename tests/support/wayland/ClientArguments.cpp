/*
 * Turns command line words into numbers and evdev button codes, throwing std::invalid_argument for
 * those it cannot use, and gives events their time.
 */
#include "ClientArguments.h"

#include <linux/input-event-codes.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace ClientArguments {

std::uint32_t Now()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the time wraps to 0 after about 49.7 days.
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::uint32_t Number(const std::vector<std::string_view>& args, std::size_t at)
{
    if (at >= args.size()) throw std::invalid_argument("a number is missing at the end of the command line");
    const std::string text(args[at]);
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(text, &used);
    } catch (const std::exception&) {
        // No digits or a value out of range thus gets the same message as "12x", where used is 2
        // of 3.
        used = 0;
    }
    if (used != text.size() || text.empty()) throw std::invalid_argument("\"" + text + "\" is not a number");
    return std::uint32_t(value);
}

std::uint32_t ButtonCode(std::uint32_t button)
{
    switch (button) {
    case 1: return BTN_LEFT;
    case 2: return BTN_MIDDLE;
    case 3: return BTN_RIGHT;
    }
    throw std::invalid_argument("button " + std::to_string(button) + " is none of 1, 2 and 3");
}

}  // namespace ClientArguments
