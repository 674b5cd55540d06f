/*
 * Drives the events window with keys and clicks that xdotool sends, and reads back the lines its
 * log box gathers. SetUp leaves an empty log, so a test can compare whole logs. A test sends
 * input, then calls LogOf, which runs the Qt event loop until the lines have come.
 */
#include "events/inputmethod/InputMethodTest.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "events/Demo.h"

using namespace desktop;

void InputMethodTest::SetUp()
{
    EventsWindowTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it is checked
    // before the session is used.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(FSession->InputMethodRunning(), nullptr) << "the desktop runs no input method";
    ASSERT_EQ(Log(), Lines{}) << "opening the window logged something";
}

void InputMethodTest::Engine(const std::string& name) const { FSession->InputMethodRunning()->SelectEngine(name); }

void InputMethodTest::Focus(TWinControl* control)
{
    control->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([control] { return control->Focused(); }, InputTimeoutMs));
    // Lines that trail the focus change must arrive before the log is cleared, or they would count
    // as the test's own.
    QTest::qWait(SettleMs);
    ClearLog();
}

void InputMethodTest::Keys(const std::vector<std::string>& keys, int delayMs) const
{
    FSession->Query({"xdotool", "windowactivate", "--sync", HexId(FWindow)});
    std::vector<std::string> command{"xdotool", "key", "--delay", std::to_string(delayMs), "--"};
    command.insert(command.end(), keys.begin(), keys.end());
    FSession->Query(command);
}

void InputMethodTest::Click(TWinControl* control) const
{
    const QPoint at = control->Widget()->mapToGlobal(control->Widget()->rect().center());
    FSession->Query({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
}

void InputMethodTest::ClearLog() { Form1->Memo1->Lines()->Clear(); }

Lines InputMethodTest::LogOf(std::size_t count)
{
    // Running out of time is no failure here: the comparison that follows shows what came.
    (void)QTest::qWaitFor([count] { return Log().size() >= count; }, InputTimeoutMs);
    // The extra wait lets surplus lines, such as a repeated event, show up in the comparison.
    QTest::qWait(SettleMs);
    return Log();
}

std::string InputMethodTest::MemoText() { return Form1->txtMemo->Editor()->toPlainText().toStdString(); }

// For "TMemo" with {"a", "b"} this gives five lines: down, two presses, up and the " " line.
Lines KeyLines(const std::string& className, const std::vector<std::string>& characters)
{
    Lines lines{"KEY DOWN in a " + className};
    for (const std::string& character : characters)
        lines.push_back("KEY PRESS [ " + character + " ] in a " + className);
    return lines + Lines{"KEY UP in a " + className, " "};
}
