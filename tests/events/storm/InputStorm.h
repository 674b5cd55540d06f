#pragma once
// Real input in bulk: keystrokes and clicks sent to the X server through its test extension, on a
// connection of its own. They go from a thread of their own, so that the program under test takes
// them in through its event loop while they are sent, as it would a fast hand's.

#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

namespace desktop {

class InputStorm {
public:
    // Connects to the display; throws DesktopError when it cannot, or when the server has no
    // test extension.
    explicit InputStorm(const std::string& display);
    ~InputStorm();
    InputStorm(const InputStorm&) = delete;
    InputStorm& operator=(const InputStorm&) = delete;

    // Starts sending, on the storm's thread, a press and a release of each character's key: a
    // character that the US keyboard types without Shift, or a line break, typed with Return.
    // Throws DesktopError for any other.
    void Type(const std::string& text);
    // Starts sending, on the storm's thread, a left click at each point of the screen in turn, the
    // pointer moving there first.
    struct Point {
        int X;
        int Y;
    };
    void Click(std::vector<Point> points);
    // Starts sending, on the storm's thread, a press of each key named as the X server names
    // keysyms ("Alt_L", "m", "Down"), in order, then their releases in the reverse order: a key
    // held with the ones before it. Throws DesktopError for a name that is no keysym.
    void Chord(const std::vector<std::string>& keys);
    // Waits until everything sent has reached the server.
    void Finish();

private:
    // Sends each step on the storm's thread, flushing them in batches.
    void Send(std::size_t steps, std::function<void(std::size_t step)> send);

    _XDisplay* FDisplay;
    std::thread FSender;
};

}  // namespace desktop
