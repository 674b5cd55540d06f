#pragma once
// When pixels change on an X server's screen, as the server itself reports it: its damage
// extension, watching the root window, takes in the drawing into every window shown on it, the
// window manager's frames included.

#include <xcb/xcb.h>

#include <chrono>
#include <string>
#include <vector>

class ScreenChanges {
public:
    using Clock = std::chrono::steady_clock;
    struct Change {
        Clock::time_point At;  // when this process heard of it
        int Left, Top, Width, Height;
    };

    // Connects to the display and starts watching; throws std::runtime_error when it cannot.
    explicit ScreenChanges(const std::string& display);
    ~ScreenChanges();
    ScreenChanges(const ScreenChanges&) = delete;
    ScreenChanges& operator=(const ScreenChanges&) = delete;

    // The changes from the first that comes until none has come for `quiet`, or until `limit` has
    // passed. A
    // blinking text caret keeps changing a sliver of the screen for ever: changes that narrow
    // count for nothing, neither as a change nor against the quiet.
    std::vector<Change> UntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

private:
    xcb_connection_t* FConnection;
    uint8_t FFirstEvent = 0;
};
