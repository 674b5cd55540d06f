#pragma once
// Real input in bulk: keystrokes and clicks sent to the X server through its test extension, on a
// connection of its own. Keystrokes go from a thread of their own, so that the program under test
// takes them in through its event loop while they are sent, as it would a fast typist's.

#include <string>
#include <thread>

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
    // character that the US keyboard types without Shift. Throws DesktopError for any other.
    void Type(const std::string& text);
    // Sends a left click at the point of the screen, the pointer moving there first, and waits
    // until it has reached the server.
    struct Point {
        int X;
        int Y;
    };
    void Click(Point at);
    // Waits until everything sent has reached the server.
    void Finish();

private:
    void Pause();

    _XDisplay* FDisplay;
    std::thread FSender;
};

}  // namespace desktop
