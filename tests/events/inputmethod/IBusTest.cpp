// The events window typed into through ibus, with its postfix engine (a letter, then the accent
// after it) and its pinyin engine, as the toolkit's ibus module hands the keys and the characters
// to the window.

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

#include "events/Demo.h"
#include "events/inputmethod/InputMethodTest.h"

using namespace desktop;

const WindowManagerClicks SharedDesktopClicks = WindowManagerClicks::FocusAndRaise;
const InputMethod SharedDesktopInputMethod = InputMethod::IBus;

namespace {

void Print(const Lines& lines)
{
    for (const auto& l : lines) std::cerr << "  | " << l << "\n";
}

class IBusPostfix : public InputMethodTest {
protected:
    void SetUp() override
    {
        InputMethodTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Engine("m17n:t:latn-post");
    }
};

TEST_F(IBusPostfix, Explore1)
{
    ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
    Form1->txtMemo->Editor()->clear();
    Keys({"a", "b", "c", "d"}, 300);
    Print(LogOf(40));
    std::cerr << "memo: " << MemoText() << "\n";
}

TEST_F(IBusPostfix, Explore2)
{
    for (TWinControl* c : {static_cast<TWinControl*>(Form1->txtMemo), static_cast<TWinControl*>(Form1->Button1)}) {
        ASSERT_NO_FATAL_FAILURE(Focus(c));
        Form1->txtMemo->Editor()->clear();
        Keys({"a", "apostrophe", "b"}, 100);
        Print(LogOf(40));
        std::cerr << "memo: " << MemoText() << "\n";
    }
}

TEST_F(IBusPostfix, Explore3)
{
    ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
    Form1->txtMemo->Editor()->clear();
    Keys({"e", "apostrophe", "Tab"}, 100);
    Print(LogOf(40));
    std::cerr << "memo: " << MemoText() << "\n";
}

TEST_F(IBusPostfix, Explore4)
{
    ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
    Form1->txtMemo->Editor()->clear();
    Keys({"o", "quotedbl"}, 100);
    Click(Form1->CheckBox1);
    Print(LogOf(40));
    std::cerr << "memo: " << MemoText() << "\n";
}

TEST_F(InputMethodTest, Explore5)
{
    Engine("libpinyin");
    ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
    Form1->txtMemo->Editor()->clear();
    Keys({"n", "i"}, 100);
    Click(Form1->Button1);
    Keys({"Escape"}, 100);
    Print(LogOf(40));
    std::cerr << "memo: " << MemoText() << "\n";
}

}  // namespace
