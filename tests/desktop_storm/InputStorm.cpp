#include "desktop_storm/InputStorm.h"

// Before the X headers, whose macros (Status) would rename its members.
#include "desktop/DesktopSession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <vector>

namespace desktop {

namespace {

// Requests are flushed in batches, and the server's replies awaited now and then, so that the
// server's queue stays short while the program reads its events.
constexpr int Batch = 64;
// A pause after the move and after the press of each click, shorter than any hand's. Sent with
// none, or while the program was still busy with earlier clicks, a click now and then reached a
// button as its press and release without the click that they make.
constexpr std::chrono::milliseconds ClickPause{10};

KeySym Symbol(char c)
{
    switch (c) {
    case ' ': return XK_space;
    case ',': return XK_comma;
    case '.': return XK_period;
    case '/': return XK_slash;
    case ';': return XK_semicolon;
    case '\'': return XK_apostrophe;
    case '[': return XK_bracketleft;
    case ']': return XK_bracketright;
    case '-': return XK_minus;
    case '=': return XK_equal;
    default:
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return KeySym(c);  // Latin-1 keysyms
        throw DesktopError(std::string("the storm types no '") + c + "': only characters typed without Shift");
    }
}

}  // namespace

InputStorm::InputStorm(const std::string& display) : FDisplay(XOpenDisplay(display.c_str()))
{
    if (!FDisplay) throw DesktopError("cannot connect to display " + display + " to send input");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(FDisplay, &event, &error, &major, &minor)) {
        XCloseDisplay(FDisplay);
        throw DesktopError("display " + display + " has no XTEST extension to send input with");
    }
}

InputStorm::~InputStorm()
{
    if (FSender.joinable()) FSender.join();
    XCloseDisplay(FDisplay);
}

void InputStorm::Type(const std::string& text)
{
    Finish();
    std::vector<KeyCode> keys;
    for (char c : text) keys.push_back(XKeysymToKeycode(FDisplay, Symbol(c)));
    FSender = std::thread([this, keys = std::move(keys)] {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            XTestFakeKeyEvent(FDisplay, keys[i], True, CurrentTime);
            XTestFakeKeyEvent(FDisplay, keys[i], False, CurrentTime);
            if (i % Batch == Batch - 1) XSync(FDisplay, False);
        }
        XSync(FDisplay, False);
    });
}

void InputStorm::Pause()
{
    XSync(FDisplay, False);
    std::this_thread::sleep_for(ClickPause);
}

void InputStorm::Click(Point at)
{
    Finish();
    XTestFakeMotionEvent(FDisplay, -1, at.X, at.Y, CurrentTime);
    Pause();
    XTestFakeButtonEvent(FDisplay, 1, True, CurrentTime);
    Pause();
    XTestFakeButtonEvent(FDisplay, 1, False, CurrentTime);
    XSync(FDisplay, False);
}

void InputStorm::Finish()
{
    if (FSender.joinable()) FSender.join();
}

}  // namespace desktop
