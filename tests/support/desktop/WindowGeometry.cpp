/*
 * Turns window values into text for messages and comparisons.
 */
#include "support/desktop/WindowGeometry.h"

#include <sstream>

namespace desktop {

std::ostream& operator<<(std::ostream& out, const Rect& rect)
{
    return out << rect.Width << "x" << rect.Height << " at (" << rect.Left << ", " << rect.Top << ")";
}

std::ostream& operator<<(std::ostream& out, const WindowState& state)
{
    return out << (state.Maximized ? "maximized" : "not maximized") << ", " << (state.Hidden ? "hidden" : "not hidden");
}

// A local stream keeps std::hex from sticking to a caller's stream. For example, 4194311 gives
// "0x400007".
std::string HexId(WindowId window)
{
    std::ostringstream text;
    text << "0x" << std::hex << window;
    return text.str();
}

}  // namespace desktop
