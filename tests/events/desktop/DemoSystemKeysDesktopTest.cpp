// Keys and a drag that a real desktop gives beyond plain typing: characters composed in every
// kind of control, the keys that open menus, Alt and Ctrl with other keys, and the drag of
// selected memo text. Each test reads the log line by line, as the desktop tests beside it do.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/Demo.h"
#include "events/desktop/EventsWindowTest.h"

namespace {

// A key that goes down and up in the control, with the character it gives, if any.
Lines KeyLines(const std::string& className, const char* character = nullptr)
{
    Lines lines{"KEY DOWN in a " + className};
    if (character) lines.push_back("KEY PRESS [ " + std::string(character) + " ] in a " + className);
    return lines + Lines{"KEY UP in a " + className, " "};
}

// A key held with one modifier key: the modifier goes down first and up last.
Lines HeldLines(const std::string& className, const char* character = nullptr)
{
    return Lines{"KEY DOWN in a " + className} + KeyLines(className, character) +
           Lines{"KEY UP in a " + className, " "};
}

class DemoSystemKeys : public EventsWindowTest {
protected:
    void SetUp() override
    {
        EventsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(Log(), Lines{}) << "opening the window logged something";
    }
    void TearDown() override
    {
        if (FSession) FSession->Query({"setxkbmap", "-layout", "us", "-option", ""});
        EventsWindowTest::TearDown();
    }

    static void ClearLog() { Form1->Memo1->Lines()->Clear(); }
    static Lines LogOf(std::size_t count)
    {
        (void)QTest::qWaitFor([count] { return Log().size() >= count; }, InputTimeoutMs);
        QTest::qWait(SettleMs);
        return Log();
    }
    // Gives the control the focus from the program, and forgets what that logged.
    static void Focus(TWinControl* control)
    {
        control->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->Focused(); }, InputTimeoutMs));
        QTest::qWait(SettleMs);
        ClearLog();
    }
    static QString MemoText() { return Form1->txtMemo->Editor()->toPlainText(); }
    void Key(const std::vector<std::string>& keys) const { FSession->Key(FWindow, keys); }
    void Pointer(const std::vector<std::string>& command) const
    {
        std::vector<std::string> query{"xdotool"};
        query.insert(query.end(), command.begin(), command.end());
        FSession->Query(query);
    }
    static std::vector<std::string> At(QWidget* widget, QPoint local)
    {
        const QPoint at = widget->mapToGlobal(local);
        return {"mousemove", std::to_string(at.x()), std::to_string(at.y())};
    }
};

// The desktop composes for whatever control has the focus: a dead key and the key after it give
// the composed character in each kind of control, key by key as in the memo.
TEST_F(DemoSystemKeys, EachKindOfControlHearsTheCharacterComposedForIt)
{
    FSession->Query({"setxkbmap", "-option", "", "-layout", "de"});
    for (TWinControl* control : {static_cast<TWinControl*>(Form1->Button1), static_cast<TWinControl*>(Form1->CheckBox1),
                                 static_cast<TWinControl*>(Form1->RadioButton2)}) {
        const std::string className = AnsiString(control->ClassName()).str();
        SCOPED_TRACE(className);
        ASSERT_NO_FATAL_FAILURE(Focus(control));
        Key({"dead_acute", "e"});
        const Lines expected = KeyLines(className) + KeyLines(className, "\xe9");
        EXPECT_EQ(LogOf(expected.size()), expected);
    }
}

struct TMenuKeyCase {
    const char* Name;
    std::vector<std::string> Keys;
    Lines Logged;
    bool ContextMenu;  // else the menu bar takes the keyboard
};

// The Menu key and Shift+F10 open the memo's context menu, F10 gives the menu bar the keyboard;
// each key goes down and up in the memo, and Escape then gives the keys back to it.
TEST_F(DemoSystemKeys, TheMenuKeyShiftF10AndF10GoDownAndUpInTheMemoAndOpenTheirMenus)
{
    const TMenuKeyCase cases[] = {
        {"Menu", {"Menu"}, KeyLines("TMemo"), true},
        {"Shift+F10", {"shift+F10"}, HeldLines("TMemo"), true},
        {"F10", {"F10"}, KeyLines("TMemo"), false},
    };
    QMenuBar* bar = Form1->MainMenu1->MenuBar();
    for (const TMenuKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
        Key(c.Keys);
        EXPECT_EQ(LogOf(c.Logged.size()), c.Logged);
        if (c.ContextMenu) {
            EXPECT_TRUE(
                QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, InputTimeoutMs))
                << "no context menu opened";
        } else {
            EXPECT_TRUE(
                QTest::qWaitFor([bar] { return bar->activeAction() == Form1->File1->Action(); }, InputTimeoutMs))
                << "the menu bar did not take the keyboard";
        }
        Key({"Escape"});
        EXPECT_TRUE(QTest::qWaitFor(
            [bar] { return !QApplication::activePopupWidget() && !bar->activeAction() && Form1->txtMemo->Focused(); },
            InputTimeoutMs))
            << "Escape did not give the keys back to the memo";
        ClearLog();
        Key({"x"});
        EXPECT_EQ(LogOf(4), KeyLines("TMemo", "x")) << "the key after Escape";
    }
}

struct THeldKeyCase {
    const char* Name;
    std::string Keys;
    Lines Logged;
    TMenuItem* Opens;  // the menu that the key opens, if any
};

// Alt with a letter that is no access key goes down and up and types nothing; one that is opens
// its menu. Ctrl with Return and Backspace gives line feed and delete.
TEST_F(DemoSystemKeys, AltAndCtrlWithAKeyInTheMemo)
{
    const THeldKeyCase cases[] = {
        {"Alt+B", "alt+b", HeldLines("TMemo"), nullptr},
        {"Alt+M", "alt+m", KeyLines("TMemo"), Form1->OtherMenu1},
        {"Ctrl+Return", "ctrl+Return", HeldLines("TMemo", "\n"), nullptr},
        {"Ctrl+Backspace", "ctrl+BackSpace", HeldLines("TMemo", "\x7f"), nullptr},
    };
    for (const THeldKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
        Form1->txtMemo->Editor()->setPlainText("memo");
        Form1->txtMemo->Editor()->moveCursor(QTextCursor::End);
        Key({c.Keys});
        if (c.Opens) {
            QMenu* menu = c.Opens->Action()->menu();
            EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, InputTimeoutMs)) << "no menu opened";
            Key({"Escape"});
            EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, InputTimeoutMs));
        }
        EXPECT_EQ(LogOf(c.Logged.size()), c.Logged);
        if (c.Keys.starts_with("alt")) {
            EXPECT_EQ(MemoText().toStdString(), "memo") << "the key typed something";
        }
    }
}

// The user selects all of the memo's text, presses inside the selection, moves onto the button and
// lets go: that selects, as a press elsewhere does; no text moves, and the next click and key are
// heard as usual.
TEST_F(DemoSystemKeys, DraggingSelectedMemoTextSelectsMovesNothingAndWedgesNothing)
{
    QPlainTextEdit* editor = Form1->txtMemo->Editor();
    ASSERT_NO_FATAL_FAILURE(Focus(Form1->txtMemo));
    const QString text = MemoText();
    editor->selectAll();
    QTextCursor inside(editor->document());
    inside.setPosition(5);
    QWidget* button = Form1->Button1->Widget();
    std::vector<std::string> drag = At(editor->viewport(), editor->cursorRect(inside).center());
    for (const char* step : {"mousedown", "1"}) drag.push_back(step);
    for (int i = 1; i <= 4; ++i) {
        const std::vector<std::string> step = At(button, button->rect().center() * i / 4);
        drag.insert(drag.end(), step.begin(), step.end());
        drag.insert(drag.end(), {"sleep", "0.05"});
    }
    drag.insert(drag.end(), {"mouseup", "1"});
    Pointer(drag);
    EXPECT_EQ(LogOf(2), (Lines{"MOUSE DOWN in a TMemo", "MOUSE UP in a TMemo"}));
    EXPECT_EQ(MemoText(), text) << "the text moved";
    EXPECT_FALSE(QApplication::activePopupWidget()) << "something holds the pointer";
    ClearLog();

    Pointer(At(button, button->rect().center()) + std::vector<std::string>{"click", "1"});
    EXPECT_EQ(LogOf(6), (Lines{"EXIT from a TMemo", " ", "ENTER in a TButton", "MOUSE DOWN in a TButton",
                               "CLICK on a TButton", "MOUSE UP in a TButton"}));
    ClearLog();
    Key({"x"});
    EXPECT_EQ(LogOf(4), KeyLines("TButton", "x"));
    EXPECT_EQ(MemoText(), text);
}

}  // namespace
