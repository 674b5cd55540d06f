#pragma once
// What every part of the desktop fixture reports a fault with, and its units of time.

#include <chrono>
#include <stdexcept>

namespace desktop {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::milliseconds;

// Window-manager actions take effect asynchronously; this is how long one may take.
inline constexpr Duration ActionTimeout{5000};
// How long a program may take to start, or to end once asked to.
inline constexpr Duration ProgramTimeout{8000};
// How often a wait looks again.
inline constexpr Duration PollInterval{20};
// How long a window's frame must keep still to count as where it stays: a program may still size
// or place its window once the frame around it is known, and the window manager animates a restore.
inline constexpr Duration SettleTime{300};

// A fault of the desktop or of a program on it: a tool that failed, a wait that ran out. The message
// names the command or what was waited for, and what was seen instead.
class DesktopError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace desktop
