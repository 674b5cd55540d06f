// Keys: every sample control logs KEY DOWN, KEY PRESS with the key's character, and KEY UP; the
// controls go on as if no handler were bound, so the memo box is typed into and Space presses the
// button and toggles the check box.

#include <QApplication>
#include <QInputMethodEvent>
#include <QTextCursor>

#include <string>
#include <vector>

#include "DemoFixture.h"

namespace {

Lines KeyLines(const std::string& character, const std::string& className)
{
    return {"KEY DOWN in a " + className, "KEY PRESS [ " + character + " ] in a " + className,
            "KEY UP in a " + className, " "};
}

class MemoBoxKeys : public DemoWindow {
protected:
    void SetUp() override
    {
        DemoWindow::SetUp();
        if (HasFatalFailure()) return;
        FocusByClick(Form1->txtMemo);
        Form1->txtMemo->Editor()->moveCursor(QTextCursor::End);
    }

    static std::string Text() { return Form1->txtMemo->Editor()->toPlainText().toStdString(); }
};

struct TypedKey {
    Qt::Key Key;
    std::string Character;  // as the log shows it
    std::string Text;       // the memo box's text afterwards
};

TEST_F(MemoBoxKeys, EachKeyIsLoggedWithItsCharacterAndStillTyped)
{
    const TypedKey keys[] = {
        {Qt::Key_Q, "q", "This is a memo box.q"},       {Qt::Key_7, "7", "This is a memo box.q7"},
        {Qt::Key_Space, " ", "This is a memo box.q7 "}, {Qt::Key_Return, "\r", "This is a memo box.q7 \n"},
        {Qt::Key_Z, "z", "This is a memo box.q7 \nz"},
    };
    for (const TypedKey& key : keys) {
        SCOPED_TRACE("key '" + key.Character + "'");
        ClearLog();
        PressKey(key.Key);
        EXPECT_EQ(Log(), KeyLines(key.Character, "TMemo"));
        EXPECT_EQ(Text(), key.Text);
        EXPECT_EQ(FocusedControl(), Form1->txtMemo);
    }
}

TEST_F(MemoBoxKeys, EnterStartsANewLineOfTheMemoBoxLines)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_H, Qt::Key_I, Qt::Key_Return}) PressKey(key);
    EXPECT_EQ(Form1->txtMemo->Lines()->Count(), 2) << "the empty line after the last break is none";
    EXPECT_EQ(Form1->txtMemo->Lines()->Get(0).str(), "This is a memo box.");
    EXPECT_EQ(Form1->txtMemo->Lines()->Get(1).str(), "hi");
    EXPECT_EQ(Log(),
              KeyLines("\r", "TMemo") + KeyLines("h", "TMemo") + KeyLines("i", "TMemo") + KeyLines("\r", "TMemo"));
}

// Characters that an input method gives with no key (chosen in its own window) are key presses
// of no key, each in code page 1252, and the memo box holds them as given.
TEST_F(MemoBoxKeys, CharactersFromAnInputMethodAloneAreKeyPressesAndTyped)
{
    const struct {
        const char* Given;  // in UTF-8
        Lines Logged;
    } cases[] = {
        {"\u00e9", {"KEY PRESS [ \xe9 ] in a TMemo"}},
        {"\u0107", {"KEY PRESS [ ? ] in a TMemo"}},
        {"\u00e0\u00fc", {"KEY PRESS [ \xe0 ] in a TMemo", "KEY PRESS [ \xfc ] in a TMemo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Given);
        const QString before = Form1->txtMemo->Editor()->toPlainText();
        ClearLog();
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf8(c.Given));
        QApplication::sendEvent(Form1->txtMemo->Editor(), &composed);
        EXPECT_EQ(Log(), c.Logged);
        EXPECT_EQ(Form1->txtMemo->Editor()->toPlainText(), before + QString::fromUtf8(c.Given));
    }
}

class SampleKeys : public DemoWindow, public testing::WithParamInterface<SampleControl> {};

TEST_P(SampleKeys, ALetterKeyIsLoggedDownPressAndUpInTheControlWithTheFocus)
{
    FocusFromProgram(Control(GetParam().Name));
    PressKey(Qt::Key_K);
    EXPECT_EQ(Log(), KeyLines("k", GetParam().ClassName));
    EXPECT_EQ(NameOf(FocusedControl()), GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(DemoWindow, SampleKeys, testing::ValuesIn(SampleControls()), ControlParamName);

// Space is the keyboard's click: the control acts on the release, after its KEY UP is logged.
TEST_F(DemoWindow, SpacePressesTheButtonTogglesTheCheckBoxAndChecksARadioButton)
{
    FocusFromProgram(Form1->Button1);
    PressKey(Qt::Key_Space);
    EXPECT_EQ(Log(), KeyLines(" ", "TButton") + Lines{"CLICK on a TButton"});

    FocusFromProgram(Form1->CheckBox1);
    PressKey(Qt::Key_Space);
    EXPECT_TRUE(Form1->CheckBox1->Checked());
    EXPECT_EQ(Log(), KeyLines(" ", "TCheckBox") + Lines{"CLICK on a TCheckBox"});
    ClearLog();
    PressKey(Qt::Key_Space);
    EXPECT_FALSE(Form1->CheckBox1->Checked());
    EXPECT_EQ(Log(), KeyLines(" ", "TCheckBox") + Lines{"CLICK on a TCheckBox"});

    FocusFromProgram(Form1->RadioButton2);
    PressKey(Qt::Key_Space);
    EXPECT_TRUE(Form1->RadioButton2->Checked());
    EXPECT_EQ(Log(), KeyLines(" ", "TRadioButton") + Lines{"CLICK on a TRadioButton"});
    ClearLog();
    PressKey(Qt::Key_Space);
    EXPECT_EQ(Log(), KeyLines(" ", "TRadioButton")) << "the radio button was checked already";
}

}  // namespace
