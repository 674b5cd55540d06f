// Enter on the push button that has the focus presses it, as Space does, and at once: its click
// comes between the key's KEY DOWN and KEY UP lines.

#include <QApplication>
#include <QKeyEvent>

#include <utility>

#include "DemoFixture.h"

namespace {

// Frames the lines of one key press: two before whilePressed, and two after it for the release,
// which ends with a line of a single space. An empty whilePressed gives four lines, a click makes
// five.
Lines EnterLines(const Lines& whilePressed)
{
    return Lines{"KEY DOWN in a TButton", "KEY PRESS [ \r ] in a TButton"} + whilePressed +
           Lines{"KEY UP in a TButton", " "};
}

TEST_F(DemoWindow, EnterPressesTheFocusedButtonBeforeTheKeyGoesUp)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                              {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter on the keypad");
        // This also empties the log, so the second key's lines are compared without the first
        // key's.
        FocusFromProgram(Form1->Button1);
        PressKey(key, modifiers);
        EXPECT_EQ(Log(), EnterLines({"CLICK on a TButton"}));
        EXPECT_EQ(FocusedControl(), Form1->Button1);
    }
}

TEST_F(DemoWindow, AHeldEnterPressesTheButtonOnce)
{
    FocusFromProgram(Form1->Button1);
    QWidget* button = Form1->Button1->Widget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // The last argument marks the press as an auto-repeat, which PressKey cannot send.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    for (QKeyEvent* event : {&press, &repeated, &release}) QApplication::sendEvent(button, event);
    const Lines first = {"KEY DOWN in a TButton", "KEY PRESS [ \r ] in a TButton", "CLICK on a TButton"};
    // Seven lines in all: three for the first press, two for the repeat and two for the single
    // release.
    EXPECT_EQ(Log(), first + EnterLines({})) << "the repeat is a key going down again, and no click";
}

}  // namespace
