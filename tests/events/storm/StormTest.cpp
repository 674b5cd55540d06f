// Storms of real input through the event loop: the events window, built in this process on a real
// desktop, takes thousands of keystrokes and clicks sent faster than it handles them. Its log must
// then hold every event once, in order, the text box what was typed, and the window must still
// answer at once, having kept no more memory than its logs need.

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"

#include "events/Demo.h"
#include "events/desktop/EventsWindowTest.h"
#include "events/storm/InputStorm.h"
#include "shell/MainForm.h"

using namespace desktop;

// The storms click faster than the window manager lets presses through (see DesktopSession.h),
// so it leaves the clicks to the window.
const WindowManagerClicks SharedDesktopClicks = WindowManagerClicks::LeftToTheWindow;
const InputMethod SharedDesktopInputMethod = InputMethod::None;

namespace {

constexpr int Keystrokes = 20000;
constexpr int Clicks = 5000;
// Bounds on the waits, far above what a storm takes: a lost event shows as a log that stops short.
constexpr int StormTimeoutMs = 120000;
// The window answers a click within this long once a storm is over.
constexpr int AnswerTimeoutMs = 1000;

void Append(Lines& lines, const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

// The key of a line break, Return, presses a carriage return.
Lines KeyLines(char typed)
{
    const char pressed = typed == '\n' ? '\r' : typed;
    return {"KEY DOWN in a TMemo", "KEY PRESS [ " + std::string(1, pressed) + " ] in a TMemo", "KEY UP in a TMemo",
            " "};
}

Lines ClickLines(const std::string& className)
{
    return {"MOUSE DOWN in a " + className, "CLICK on a " + className, "MOUSE UP in a " + className};
}

// A click that moves the focus from one control to another.
Lines FocusClickLines(const std::string& from, const std::string& to)
{
    Lines lines{"EXIT from a " + from, " ", "ENTER in a " + to};
    Append(lines, ClickLines(to));
    return lines;
}

// Text of every key that the storm types, varied so that a reordering shows, in lines of the
// length a hand types: the text box lays out a whole line again for each key typed into it.
std::string StormText(int length)
{
    const std::string keys = "the quick brown fox jumps over the lazy dog 0123456789 ,./;'[]-=";
    constexpr int LineLength = 60;
    std::string text;
    for (int i = 0; i < length; ++i)
        text += i % LineLength == LineLength - 1 ? '\n' : keys[std::size_t(i * 7 + i / keys.size()) % keys.size()];
    return text;
}

// Memory is measured where the address sanitizer does not hold freed memory back for its checks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryMeasured = false;
#else
constexpr bool MemoryMeasured = true;
#endif

// The resident memory of this process, in bytes.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// The first line where the log departs from what was expected, with the event it belongs to.
void ExpectLog(const Lines& log, const Lines& expected, std::size_t linesPerEvent)
{
    for (std::size_t i = 0; i < std::min(log.size(), expected.size()); ++i) {
        std::string around;
        for (std::size_t j = i < 8 ? 0 : i - 8; j < std::min(log.size(), i + 8); ++j) around += "\n  " + log[j];
        ASSERT_EQ(log[i], expected[i]) << "line " << i << " of the log, of event " << i / linesPerEvent << ":"
                                       << around;
    }
    ASSERT_EQ(log.size(), expected.size()) << "events were lost or repeated";
}

std::size_t TextBytes(const Lines& lines)
{
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 1;
    return bytes;
}

class DemoStorm : public EventsWindowTest {
protected:
    void SetUp() override
    {
        EventsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        FStorm = std::make_unique<InputStorm>(FSession->DisplayName());
    }

    void TearDown() override
    {
        FStorm.reset();
        EventsWindowTest::TearDown();
    }

    // The log once it holds `count` lines, or when the bound has passed: the comparison that
    // follows shows what came.
    static Lines LogOf(std::size_t count, int timeoutMs = StormTimeoutMs)
    {
        (void)QTest::qWaitFor([count] { return std::size_t(Form1->Memo1->Lines()->Count()) >= count; }, timeoutMs);
        QCoreApplication::processEvents();
        return Log();
    }

    static InputStorm::Point Centre(TControl* control)
    {
        const QPoint at = control->Widget()->mapToGlobal(control->Widget()->rect().center());
        return {at.x(), at.y()};
    }

    // The focus into the text box through a real click, its text and the log emptied.
    void FocusTextBox()
    {
        FStorm->Click({Centre(Form1->txtMemo)});
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->txtMemo->Widget(); }, ReadyTimeoutMs));
        (void)LogOf(4, AnswerTimeoutMs);
        Form1->txtMemo->Lines()->Clear();
        Form1->Memo1->Lines()->Clear();
    }

    // A click on the button, after a storm, is answered within the bound.
    void ExpectAnswerToAClick(const std::string& focused)
    {
        Form1->Memo1->Lines()->Clear();
        FStorm->Click({Centre(Form1->Button1)});
        EXPECT_EQ(LogOf(6, AnswerTimeoutMs), FocusClickLines(focused, "TButton"))
            << "the window did not answer a click within " << AnswerTimeoutMs << " ms of the storm";
    }

    std::unique_ptr<InputStorm> FStorm;
};

TEST_F(DemoStorm, EveryKeystrokeIsLoggedOnceInOrderAndTypedIntoTheTextBox)
{
    ASSERT_NO_FATAL_FAILURE(FocusTextBox());
    const std::string typed = StormText(Keystrokes);
    Lines expected;
    for (char c : typed) Append(expected, KeyLines(c));
    const long before = ResidentBytes();

    FStorm->Type(typed);
    const Lines log = LogOf(expected.size());
    FStorm->Finish();
    ExpectLog(log, expected, 4);
    EXPECT_EQ(Form1->txtMemo->Editor()->toPlainText().toStdString(), typed);

    // A text document keeps a block with its layout for each line: well under a kilobyte.
    const long grown = ResidentBytes() - before;
    const std::size_t held = TextBytes(log) + typed.size();
    if (MemoryMeasured) {
        EXPECT_LT(grown, long(held) * 16 + 64L * 1024 * 1024)
            << "memory grew by " << grown << " bytes for " << held << " bytes of text";
    }
    ExpectAnswerToAClick("TMemo");
}

TEST_F(DemoStorm, EveryClickOnTheButtonAndTheCheckBoxInTurnIsLoggedOnceInOrder)
{
    ASSERT_NO_FATAL_FAILURE(FocusTextBox());
    const InputStorm::Point button = Centre(Form1->Button1), checkBox = Centre(Form1->CheckBox1);
    std::vector<InputStorm::Point> points;
    Lines expected;
    std::string focused = "TMemo";
    for (int i = 0; i < Clicks; ++i) {
        const bool onButton = i % 2 == 0;
        const std::string target = onButton ? "TButton" : "TCheckBox";
        points.push_back(onButton ? button : checkBox);
        Append(expected, FocusClickLines(focused, target));
        focused = target;
    }
    const long before = ResidentBytes();

    FStorm->Click(std::move(points));
    const Lines log = LogOf(expected.size());
    FStorm->Finish();
    ExpectLog(log, expected, 6);
    EXPECT_FALSE(Form1->CheckBox1->Checked()) << "the check box was clicked an even number of times";

    const long grown = ResidentBytes() - before;
    if (MemoryMeasured) {
        EXPECT_LT(grown, long(TextBytes(log)) * 16 + 64L * 1024 * 1024)
            << "memory grew by " << grown << " bytes for " << TextBytes(log) << " bytes of log";
    }
    ExpectAnswerToAClick("TCheckBox");
}

}  // namespace
