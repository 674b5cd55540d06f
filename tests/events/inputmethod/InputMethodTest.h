#pragma once
// The events window on a desktop that runs an input method, given real keys and clicks through
// the X server, for the tests of what the input method composes and what it takes.

#include <string>
#include <vector>

#include "events/desktop/EventsWindowTest.h"

class TWinControl;

class InputMethodTest : public EventsWindowTest {
protected:
    void SetUp() override;

    // Makes the input method's named engine take the keys.
    void Engine(const std::string& name) const;
    // Gives the control the focus from the program, and forgets what that logged.
    static void Focus(TWinControl* control);
    // Real keys, by their X names, `delayMs` apart.
    void Keys(const std::vector<std::string>& keys, int delayMs = 5) const;
    // A real click in the middle of the control.
    void Click(TWinControl* control) const;

    static void ClearLog();
    // The log once it has at least `count` lines and then no more for a while, or once the
    // bound has passed.
    static Lines LogOf(std::size_t count);
    static std::string MemoText();
};

// A key that goes down and up in the control, with the characters it gives (in code page 1252).
Lines KeyLines(const std::string& className, const std::vector<std::string>& characters = {});
