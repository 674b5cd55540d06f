#pragma once
// How the fixture describes windows: their ids, places, sizes, frames and states.

#include <ostream>
#include <string>

namespace desktop {

struct Point {
    int X = 0;
    int Y = 0;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rect& rect);

// What the window manager's frame adds on each side of a window (_NET_FRAME_EXTENTS).
struct FrameExtents {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The window manager's view of a window (_NET_WM_STATE).
struct WindowState {
    bool Maximized = false;  // in both directions
    bool Hidden = false;     // minimized

    friend bool operator==(const WindowState&, const WindowState&) = default;
};
std::ostream& operator<<(std::ostream& out, const WindowState& state);

using WindowId = unsigned long;
std::string HexId(WindowId window);

}  // namespace desktop
