// The events window typed into through fcitx5 with pinyin, as the toolkit's fcitx module hands
// the keys and the characters to the window.

#include <gtest/gtest.h>

#include <algorithm>

#include "events/Demo.h"
#include "events/inputmethod/InputMethodTest.h"

using namespace desktop;

const WindowManagerClicks SharedDesktopClicks = WindowManagerClicks::FocusAndRaise;
const InputMethod SharedDesktopInputMethod = InputMethod::Fcitx5;

namespace {

std::size_t Count(const Lines& lines, const std::string& line)
{
    return std::size_t(std::count(lines.begin(), lines.end(), line));
}

// Keys typed into the log are heard there once; in the memo box, each of n, i and space goes
// down and up once, and space commits what pinyin composed of n and i.
TEST_F(InputMethodTest, KeysTypedEarlierInTheLogAreNotHeardAgainInTheMemoBox)
{
    Engine("pinyin");
    Keys({"x", "y", "z", "Escape"}, 50);
    (void)LogOf(16);
    ClearLog();
    Keys({"Tab"});
    const Lines entered{"ENTER in a TMemo", "KEY UP in a TMemo", " "};
    ASSERT_EQ(LogOf(entered.size()), entered);
    Form1->txtMemo->Editor()->clear();
    ClearLog();
    Keys({"n", "i", "space"}, 100);
    const Lines log = LogOf(10);
    EXPECT_EQ(Count(log, "KEY DOWN in a TMemo"), 3u) << testing::PrintToString(log);
    EXPECT_EQ(Count(log, "KEY UP in a TMemo"), 3u) << testing::PrintToString(log);
    const auto presses = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("KEY PRESS [ ") && line.ends_with(" ] in a TMemo");
    });
    EXPECT_EQ(presses, Form1->txtMemo->Editor()->toPlainText().size()) << testing::PrintToString(log);
    EXPECT_GE(presses, 1);
}

}  // namespace
