// The events window typed into through ibus, with its postfix engine (a letter, then the accent
// after it) and its pinyin engine, as the toolkit's ibus module hands the keys and the characters
// to the window.

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "events/Demo.h"
#include "events/inputmethod/InputMethodTest.h"

using namespace desktop;

const WindowManagerClicks SharedDesktopClicks = WindowManagerClicks::FocusAndRaise;
const InputMethod SharedDesktopInputMethod = InputMethod::IBus;

namespace {

Lines Enter(const std::string& className) { return {"ENTER in a " + className}; }
Lines Exit(const std::string& className) { return {"EXIT from a " + className, " "}; }
Lines ClickLines(const std::string& className)
{
    return {"MOUSE DOWN in a " + className, "CLICK on a " + className, "MOUSE UP in a " + className};
}

std::string ClassOf(TWinControl* control) { return AnsiString(control->ClassName()).str(); }

// The postfix engine: a letter that takes an accent waits for one typed after it (a ' gives á),
// and is committed once the next key shows that none comes; a letter that takes none is typed.
class IBusPostfix : public InputMethodTest {
protected:
    void SetUp() override
    {
        InputMethodTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Engine("m17n:t:latn-post");
        ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
        Form1->txtMemo->Editor()->clear();
    }
};

// a, c and d wait for an accent, b takes none: every key goes down and up, and each letter is
// one key press, with the key that committed it, before that key's own.
TEST_F(IBusPostfix, LettersTypedApartAreEachCommittedOnceWithTheNextKey)
{
    Keys({"a", "b", "c", "d"}, 300);
    const Lines expected =
        KeyLines("TMemo") + KeyLines("TMemo", {"a", "b"}) + KeyLines("TMemo") + KeyLines("TMemo", {"c"});
    EXPECT_EQ(LogOf(expected.size()), expected);
    EXPECT_EQ(MemoText(), "abc");
}

// In every kind of control: the á comes once, with the b that completed it, before the b.
TEST_F(IBusPostfix, AnAccentAfterALetterGivesTheComposedCharacterOnceInEachControl)
{
    for (TWinControl* control :
         {static_cast<TWinControl*>(Form1->txtMemo), static_cast<TWinControl*>(Form1->Button1),
          static_cast<TWinControl*>(Form1->CheckBox1), static_cast<TWinControl*>(Form1->RadioButton2)}) {
        const std::string className = ClassOf(control);
        SCOPED_TRACE(className);
        ASSERT_NO_FATAL_FAILURE(Focus(control));
        Form1->txtMemo->Editor()->clear();
        Keys({"a", "apostrophe", "b"}, 100);
        const Lines expected = KeyLines(className) + KeyLines(className) + KeyLines(className, {"\xe1", "b"});
        EXPECT_EQ(LogOf(expected.size()), expected);
        if (control == Form1->txtMemo) {
            EXPECT_EQ(MemoText(), "\u00e1b");
        }
    }
}

// Tab ends the composition: the memo gets the é before the focus leaves it, and only Tab's
// release reaches the button.
TEST_F(IBusPostfix, TabCommitsTheOpenCompositionToTheMemoBeforeItsExit)
{
    Keys({"e", "apostrophe", "Tab"}, 100);
    const Lines expected = KeyLines("TMemo") + KeyLines("TMemo") + Lines{"KEY PRESS [ \xe9 ] in a TMemo"} +
                           Exit("TMemo") + Enter("TButton") + Lines{"KEY UP in a TButton", " "};
    EXPECT_EQ(LogOf(expected.size()), expected);
    EXPECT_EQ(MemoText(), "\u00e9");
}

// A click elsewhere commits the open composition to the memo, before its exit, once: the input
// method's own commit of it, which the toolkit hands the check box afterwards, is not heard.
TEST_F(IBusPostfix, AClickAwayCommitsTheOpenCompositionOnceToTheControlThatHadIt)
{
    Keys({"o", "quotedbl"}, 100);
    const Lines typed =
        KeyLines("TMemo") + Lines{"KEY DOWN in a TMemo"} + KeyLines("TMemo") + Lines{"KEY UP in a TMemo", " "};
    ASSERT_EQ(LogOf(typed.size()), typed);
    Click(Form1->CheckBox1);
    const Lines expected =
        typed + Lines{"KEY PRESS [ \xf6 ] in a TMemo"} + Exit("TMemo") + Enter("TCheckBox") + ClickLines("TCheckBox");
    EXPECT_EQ(LogOf(expected.size()), expected);
    EXPECT_EQ(MemoText(), "\u00f6");
}

// Pinyin takes the letters into its composition: they go down and up in the memo as they are
// typed, never later in the control that the focus moved to, and what it composed of them is
// committed to the memo before its exit.
TEST_F(InputMethodTest, KeysThatPinyinTakesAreHeardWhereTheyWereTyped)
{
    Engine("libpinyin");
    ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
    Form1->txtMemo->Editor()->clear();
    Keys({"n", "i"}, 100);
    const Lines typed = KeyLines("TMemo") + KeyLines("TMemo");
    EXPECT_EQ(LogOf(typed.size()), typed);
    Click(Form1->Button1);
    Keys({"Escape"}, 100);
    const Lines after = Exit("TMemo") + Enter("TButton") + ClickLines("TButton") + KeyLines("TButton");
    EXPECT_EQ(LogOf(typed.size() + 1 + after.size()), typed + Lines{"KEY PRESS [ ? ] in a TMemo"} + after);
    EXPECT_EQ(Form1->txtMemo->Editor()->toPlainText(), "\u4f60");
}

}  // namespace
