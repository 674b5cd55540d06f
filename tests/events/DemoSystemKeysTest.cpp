// Keys held with Ctrl or Alt in the sample controls: Ctrl gives the desktop's control characters
// and no others; a key held with Alt is a system key, which goes down and up but gives no
// character and types nothing.

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>
#include <vector>

#include "DemoFixture.h"

namespace {

// The lines of a key pressed with `held` modifier keys down around it: each goes down first and
// up last, and the key's own KEY PRESS shows where it gives a character.
Lines HeldKeyLines(int held, const std::string* character, const std::string& className)
{
    Lines lines(std::size_t(held), "KEY DOWN in a " + className);
    lines.push_back("KEY DOWN in a " + className);
    if (character) lines.push_back("KEY PRESS [ " + *character + " ] in a " + className);
    for (int i = 0; i <= held; ++i) lines = lines + Lines{"KEY UP in a " + className, " "};
    return lines;
}

struct TCtrlCase {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;  // besides Ctrl
    const char* Character;            // as the log holds it, or none
};

TEST_F(DemoWindow, CtrlGivesTheDesktopsControlCharactersAndNoOthers)
{
    const TCtrlCase cases[] = {
        {Qt::Key_A, {}, "\x01"},
        {Qt::Key_M, {}, "\x0D"},
        {Qt::Key_Z, {}, "\x1A"},
        {Qt::Key_BracketLeft, {}, "\x1B"},
        {Qt::Key_Backslash, {}, "\x1C"},
        {Qt::Key_BracketRight, {}, "\x1D"},
        {Qt::Key_AsciiCircum, Qt::ShiftModifier, "\x1E"},
        {Qt::Key_Minus, {}, "\x1F"},
        {Qt::Key_Underscore, Qt::ShiftModifier, "\x1F"},
        {Qt::Key_Return, {}, "\n"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\n"},
        {Qt::Key_Backspace, {}, "\x7F"},
        {Qt::Key_Space, {}, " "},
        {Qt::Key_1, {}, nullptr},
        {Qt::Key_Period, {}, nullptr},
        {Qt::Key_Escape, {}, nullptr},
    };
    FocusByClick(Form1->txtMemo);
    for (const TCtrlCase& c : cases) {
        SCOPED_TRACE("Ctrl with key " + std::to_string(int(c.Key)));
        ClearLog();
        PressKey(c.Key, c.Modifiers | Qt::ControlModifier);
        const int held = (c.Modifiers & Qt::ShiftModifier) ? 2 : 1;
        const std::string character = c.Character ? c.Character : "";
        EXPECT_EQ(Log(), HeldKeyLines(held, c.Character ? &character : nullptr, "TMemo"));
    }
}

// Alt+B is no access key of the menus: it goes down and up in the control, with no KEY PRESS, and
// the memo box's text stays as it was.
TEST_F(DemoWindow, AltWithALetterIsASystemKeyThatTypesNothing)
{
    for (TWinControl* control : {Control("txtMemo"), Control("Button1"), Control("CheckBox1")}) {
        SCOPED_TRACE(NameOf(control));
        FocusByClick(control);
        Form1->txtMemo->Editor()->moveCursor(QTextCursor::End);
        PressKey(Qt::Key_B, Qt::AltModifier);
        EXPECT_EQ(Log(), HeldKeyLines(1, nullptr, AnsiString(control->ClassName()).str()));
        EXPECT_EQ(Form1->txtMemo->Editor()->toPlainText().toStdString(), "This is a memo box.");
        ClearLog();
    }
}

// F10 alone gives the menu bar the keyboard as Alt alone does, its first title highlighted, and
// goes down and up in the control.
TEST_F(DemoWindow, F10AloneGivesTheMenuBarTheKeyboard)
{
    FocusByClick(Form1->txtMemo);
    PressKey(Qt::Key_F10);
    QMenuBar* bar = Form1->MainMenu1->MenuBar();
    EXPECT_EQ(bar->activeAction(), Form1->File1->Action());
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_EQ(Log(), (Lines{"KEY DOWN in a TMemo", "KEY UP in a TMemo", " "}));
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(FocusedControl(), Form1->txtMemo);
    EXPECT_EQ(bar->activeAction(), nullptr);
}

}  // namespace
