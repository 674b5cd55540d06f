/*
 * Turns text, points and key names into XTEST requests sent from a worker thread. Type, Click and
 * Chord each prepare their data on the caller's thread, then give Send a callable that emits one
 * step by its index. Send joins the previous run before it starts another, so storms follow one
 * another in call order.
 */
#include "events/storm/InputStorm.h"

// clang-format off
// Before the X headers, whose macros (Status) would rename its members.
#include "support/desktop/DesktopSession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on

namespace desktop {

namespace {

// Requests are flushed in batches, and the server's replies awaited now and then, so that the
// server's queue stays short while the program reads its events.
constexpr std::size_t Batch = 64;

// Only a key code is sent, with no Shift held, so a character such as 'A' is refused rather than
// typed as 'a'.
KeySym Symbol(char c)
{
    switch (c) {
    case '\n': return XK_Return;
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
        throw DesktopError(std::string("the storm types no '") + c +
                           "': only line breaks and characters typed without Shift");
    }
}

}  // namespace

InputStorm::InputStorm(const std::string& display) : FDisplay(XOpenDisplay(display.c_str()))
{
    if (!FDisplay) throw DesktopError("cannot connect to display " + display + " to send input");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(FDisplay, &event, &error, &major, &minor)) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        XCloseDisplay(FDisplay);
        throw DesktopError("display " + display + " has no XTEST extension to send input with");
    }
}

InputStorm::~InputStorm()
{
    // The thread uses the connection until it ends, and destroying a joinable std::thread
    // terminates the program.
    if (FSender.joinable()) FSender.join();
    XCloseDisplay(FDisplay);
}

void InputStorm::Type(const std::string& text)
{
    std::vector<KeyCode> keys;
    // All characters are looked up before sending starts, so an unsupported one throws to the
    // caller with none of this text typed.
    for (char c : text) keys.push_back(XKeysymToKeycode(FDisplay, Symbol(c)));
    // Read before the lambda moves the vector away.
    const std::size_t count = keys.size();
    Send(count, [this, keys = std::move(keys)](std::size_t i) {
        XTestFakeKeyEvent(FDisplay, keys[i], True, CurrentTime);
        XTestFakeKeyEvent(FDisplay, keys[i], False, CurrentTime);
    });
}

void InputStorm::Click(std::vector<Point> points)
{
    const std::size_t count = points.size();
    Send(count, [this, points = std::move(points)](std::size_t i) {
        XTestFakeMotionEvent(FDisplay, -1, points[i].X, points[i].Y, CurrentTime);
        XTestFakeButtonEvent(FDisplay, 1, True, CurrentTime);
        XTestFakeButtonEvent(FDisplay, 1, False, CurrentTime);
    });
}

void InputStorm::Chord(const std::vector<std::string>& keys)
{
    std::vector<KeyCode> codes;
    for (const std::string& key : keys) {
        const KeySym symbol = XStringToKeysym(key.c_str());
        if (symbol == NoSymbol) throw DesktopError("the storm knows no key named '" + key + "'");
        codes.push_back(XKeysymToKeycode(FDisplay, symbol));
    }
    Send(1, [this, codes = std::move(codes)](std::size_t) {
        // For {"Alt_L", "m"}: Alt down, m down, m up, Alt up.
        for (const KeyCode code : codes) XTestFakeKeyEvent(FDisplay, code, True, CurrentTime);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            XTestFakeKeyEvent(FDisplay, *code, False, CurrentTime);
    });
}

void InputStorm::Send(std::size_t steps, std::function<void(std::size_t step)> send)
{
    // Assigning to a thread that is still joinable would terminate the program.
    Finish();
    FSender = std::thread([this, steps, send = std::move(send)] {
        for (std::size_t i = 0; i < steps; ++i) {
            send(i);
            // With 130 steps this waits for the server after steps 64 and 128; the sync below
            // covers the last two.
            if (i % Batch == Batch - 1) XSync(FDisplay, False);
        }
        XSync(FDisplay, False);
    });
}

void InputStorm::Finish()
{
    // Returns at once when nothing was sent or the run was already joined. The window may still
    // have events to handle afterwards.
    if (FSender.joinable()) FSender.join();
}

}  // namespace desktop
