#pragma once
// The events window as the program builds it, shown and active, and the input that a person
// gives it: clicks, keys and Tab, each sent where a real mouse or keyboard would send it.

#include <Qt>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "events/Demo.h"

class QWidget;

using Lines = std::vector<std::string>;
// The lines of the first, then those of the second.
Lines operator+(Lines first, const Lines& second);

class DemoWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every line of the log, oldest first.
    static Lines Log();
    static void ClearLog();

    // The widget that the mouse reaches over the control: a memo's text area, else its widget.
    static QWidget* MouseTarget(TControl* control);
    // A left click in the middle of the control.
    static void Click(TControl* control);
    // Gives the control the focus as a click would, then forgets the lines that it logged.
    static void FocusByClick(TControl* control);
    // Gives the control the focus from the program, which checks no radio button, then forgets
    // the lines that it logged.
    static void FocusFromProgram(TWinControl* control);

    // A key pressed and released with the focus where it is. The release goes to whatever has the
    // focus after the press, as a real keyboard's does.
    static void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void Tab() { PressKey(Qt::Key_Tab); }
    static void ShiftTab() { PressKey(Qt::Key_Backtab, Qt::ShiftModifier); }

    // The control whose widget has the focus, among the window's controls, or null.
    static TWinControl* FocusedControl();
    // The window's control of that name; throws where there is none, which fails the test.
    static TWinControl* Control(const std::string& name);
};

// The six sample controls on the panel, whose events are all logged.
struct SampleControl {
    std::string Name;
    std::string ClassName;
};
const std::vector<SampleControl>& SampleControls();
void PrintTo(const SampleControl& control, std::ostream* out);
// Names a parameterised test after the control.
std::string ControlParamName(const testing::TestParamInfo<SampleControl>& info);

// A control's name in test output.
std::string NameOf(const TComponent* component);
