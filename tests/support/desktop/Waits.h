#pragma once
// Bounded waits on an asynchronous desktop: each says what it waited for and what it last saw.

#include <sstream>
#include <string_view>
#include <thread>

#include "support/desktop/DesktopError.h"

namespace desktop {

// Reads a value until accept(value) holds and returns it; after the timeout throws DesktopError
// naming what was awaited and the last value read.
template <class Read, class Accept>
auto Await(Read read, Accept accept, std::string_view what, Duration timeout = ActionTimeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        auto value = read();
        if (accept(value)) return value;
        if (Clock::now() >= deadline) {
            std::ostringstream message;
            message << "timed out after " << timeout.count() << " ms waiting until " << what
                    << "; last seen: " << value;
            throw DesktopError(message.str());
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

// Reads a value for the whole period and throws DesktopError as soon as accept(value) fails: for
// checking that something does not happen, such as a window moving back after it was moved.
template <class Read, class Accept> void Steady(Read read, Accept accept, std::string_view what, Duration period)
{
    const auto end = Clock::now() + period;
    do {
        auto value = read();
        if (!accept(value)) {
            std::ostringstream message;
            message << "within " << period.count() << " ms it stopped being true that " << what << "; seen: " << value;
            throw DesktopError(message.str());
        }
        std::this_thread::sleep_for(PollInterval);
    } while (Clock::now() < end);
}

}  // namespace desktop
