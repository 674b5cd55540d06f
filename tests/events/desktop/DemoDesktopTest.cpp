// The events window built in this process and shown on a real desktop, given real input through
// the X server: the log must hold, line by line, what each click, key and menu choice raised.
// The X tools block this thread while they run, so the input waits in the X server's queue until
// the tests process events again; each test then waits, within a bound, for the lines it expects,
// and a little longer, so that a line too many shows as well.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"

#include "events/Demo.h"
#include "events/desktop/EventsWindowTest.h"
#include "shell/MainForm.h"

using namespace desktop;

// Clicks as a hand gives them, on the desktop as it comes.
const WindowManagerClicks SharedDesktopClicks = WindowManagerClicks::FocusAndRaise;
const InputMethod SharedDesktopInputMethod = InputMethod::None;

namespace {

Lines Enter(const std::string& className) { return {"ENTER in a " + className}; }
Lines Exit(const std::string& className) { return {"EXIT from a " + className, " "}; }

// A left click on a control that has the focus; a memo's, a button's, a check box's and a radio
// button's all raise OnClick between the two.
Lines ClickLines(const std::string& className)
{
    return {"MOUSE DOWN in a " + className, "CLICK on a " + className, "MOUSE UP in a " + className};
}

Lines KeyLines(char typed, const std::string& className)
{
    return {"KEY DOWN in a " + className, "KEY PRESS [ " + std::string(1, typed) + " ] in a " + className,
            "KEY UP in a " + className, " "};
}

class DemoDesktop : public EventsWindowTest {
protected:
    void SetUp() override
    {
        EventsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(QApplication::focusWidget(), Form1->Memo1->Widget()) << "the log does not have the focus";
        ASSERT_EQ(Log(), Lines{}) << "opening the window logged something";
    }

    static void ClearLog() { Form1->Memo1->Lines()->Clear(); }

    // The log once it has at least `count` lines and then no more for a while, or once the
    // bound has passed.
    static Lines LogOf(std::size_t count)
    {
        // Running out of time is no failure here: the comparison that follows shows what came.
        (void)QTest::qWaitFor([count] { return Log().size() >= count; }, InputTimeoutMs);
        QTest::qWait(SettleMs);
        return Log();
    }

    // A real click at the point of the widget, left unless told: the pointer moves there on the
    // screen.
    void ClickAt(QWidget* widget, QPoint local, int button = 1) const
    {
        const QPoint at = widget->mapToGlobal(local);
        FSession->Query(
            {"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", std::to_string(button)});
    }

    void Click(TControl* control) const { ClickAt(control->Widget(), control->Widget()->rect().center()); }

    // Gives the button the focus with a click from the log, and forgets what that logged.
    void FocusButtonByClick() const
    {
        Click(Form1->Button1);
        ASSERT_EQ(LogOf(4), Enter("TButton") + ClickLines("TButton")) << "clicking the button";
        ClearLog();
    }

    // Gives the sample memo the focus with a click after its text, and forgets what that logged.
    void FocusMemoByClick() const
    {
        QPlainTextEdit* editor = Form1->txtMemo->Editor();
        QTextCursor end(editor->document());
        end.movePosition(QTextCursor::End);
        ClickAt(editor->viewport(), editor->cursorRect(end).center() + QPoint(20, 0));
        ASSERT_EQ(LogOf(4), Enter("TMemo") + ClickLines("TMemo")) << "clicking the memo";
        ClearLog();
    }

    static bool HasFocus(TWinControl* control) { return QApplication::focusWidget() == control->Widget(); }
};

TEST_F(DemoDesktop, ClickOnTheButtonFromTheLogEntersThenLogsDownClickAndUp)
{
    Click(Form1->Button1);
    EXPECT_EQ(LogOf(4), Enter("TButton") + ClickLines("TButton"));
    EXPECT_TRUE(HasFocus(Form1->Button1));
}

TEST_F(DemoDesktop, TypingInTheTextBoxLogsEachKeyAndPutsTheLettersAtTheCaret)
{
    QPlainTextEdit* editor = Form1->txtMemo->Editor();
    const QString before = editor->toPlainText();
    ASSERT_EQ(before, "This is a memo box.");
    // Inside the text rather than after it, so that the letters must go where the caret is.
    QTextCursor inside(editor->document());
    inside.setPosition(7);
    ClickAt(editor->viewport(), editor->cursorRect(inside).center());
    ASSERT_EQ(LogOf(4), Enter("TMemo") + ClickLines("TMemo"));
    ASSERT_TRUE(HasFocus(Form1->txtMemo));
    const int caret = editor->textCursor().position();
    ASSERT_GT(caret, 0);
    ASSERT_LT(caret, before.size());
    ClearLog();

    const std::string typed = "quo";
    FSession->Type(FWindow, typed);
    Lines expected;
    for (const char letter : typed) expected = expected + KeyLines(letter, "TMemo");
    EXPECT_EQ(LogOf(expected.size()), expected);
    EXPECT_EQ(editor->toPlainText(), QString(before).insert(caret, QString::fromStdString(typed)));
    EXPECT_EQ(editor->textCursor().position(), caret + int(typed.size()));
    EXPECT_EQ(Form1->Memo1->Lines()->Count(), int(expected.size())) << "a key went into the log's text";
}

// Tab moves the focus before it is released, so only its release reaches the control that it
// moved to, and the control that it left hears nothing of it but the exit.
TEST_F(DemoDesktop, TabMovesInTabOrderAndTheControlEnteredHearsOnlyTheKeyGoUp)
{
    struct Step {
        TWinControl* To;
        Lines Logged;
    };
    const Step steps[] = {
        {Form1->txtMemo, Enter("TMemo") + Lines({"KEY UP in a TMemo", " "})},
        {Form1->Button1, Exit("TMemo") + Enter("TButton") + Lines({"KEY UP in a TButton", " "})},
        {Form1->CheckBox1, Exit("TButton") + Enter("TCheckBox") + Lines({"KEY UP in a TCheckBox", " "})},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("Tab to " + step.To->Name().str());
        ClearLog();
        FSession->Key(FWindow, {"Tab"});
        EXPECT_EQ(LogOf(step.Logged.size()), step.Logged);
        EXPECT_TRUE(HasFocus(step.To));
    }
    EXPECT_EQ(Form1->txtMemo->Editor()->toPlainText(), "This is a memo box.") << "a Tab went into the text";
}

TEST_F(DemoDesktop, CheckBoxClickedTwiceLogsTwoClicksAndEndsUnchecked)
{
    ASSERT_FALSE(Form1->CheckBox1->Checked());
    Click(Form1->CheckBox1);
    ASSERT_EQ(LogOf(4), Enter("TCheckBox") + ClickLines("TCheckBox"));
    EXPECT_TRUE(Form1->CheckBox1->Checked());

    Click(Form1->CheckBox1);
    EXPECT_EQ(LogOf(7), Enter("TCheckBox") + ClickLines("TCheckBox") + ClickLines("TCheckBox"));
    EXPECT_FALSE(Form1->CheckBox1->Checked());
}

// From the button to each radio button in turn: the one that had the focus is exited first, and
// the one clicked becomes the only one checked.
TEST_F(DemoDesktop, ClickingRadioButtonsExitsTheLastControlAndChecksOnlyTheOneClicked)
{
    ASSERT_NO_FATAL_FAILURE(FocusButtonByClick());
    TRadioButton* radios[] = {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3};
    std::string previous = "TButton";
    for (TRadioButton* clicked : {Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton1}) {
        SCOPED_TRACE(clicked->Name().str());
        ClearLog();
        Click(clicked);
        EXPECT_EQ(LogOf(6), Exit(previous) + Enter("TRadioButton") + ClickLines("TRadioButton"));
        EXPECT_TRUE(HasFocus(clicked));
        for (TRadioButton* radio : radios) EXPECT_EQ(radio->Checked(), radio == clicked) << radio->Name().str();
        previous = "TRadioButton";
    }
}

// The menus, used with the real mouse while a sample control has the focus, so that a focus
// change on the way would be logged.
class DemoMenus : public DemoDesktop {
protected:
    void SetUp() override
    {
        DemoDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(FocusButtonByClick());
    }

    // Clicks the item's title on the menu bar and waits until its menu is open on the screen.
    QMenu* OpenByClick(TMenuItem* item) const
    {
        QMenuBar* bar = Form1->MainMenu1->MenuBar();
        ClickAt(bar, bar->actionGeometry(item->Action()).center());
        QMenu* menu = item->Action()->menu();
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, InputTimeoutMs))
            << "clicking " << item->Name().str() << " opened no menu";
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu)) << item->Name().str() << "'s menu is not on the screen";
        return menu;
    }

    static bool AwaitClosed(QMenu* menu)
    {
        return QTest::qWaitFor([menu] { return !menu->isVisible(); }, InputTimeoutMs);
    }
};

TEST_F(DemoMenus, EachChoiceUnderOtherMenuLogsOneClickOnAMenuItemAndKeepsTheFocus)
{
    for (TMenuItem* choice : {Form1->Menuchoice11, Form1->Menuchoice21}) {
        SCOPED_TRACE(choice->Name().str());
        QMenu* menu = OpenByClick(Form1->OtherMenu1);
        ClickAt(menu, menu->actionGeometry(choice->Action()).center());
        EXPECT_EQ(LogOf(1), Lines{"CLICK on a TMenuItem"});
        EXPECT_TRUE(AwaitClosed(menu)) << "choosing left the menu open";
        EXPECT_TRUE(HasFocus(Form1->Button1));
        ClearLog();
    }
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(DemoMenus, OpeningAndClosingAMenuLogsNothingAndKeepsTheFocus)
{
    QMenuBar* bar = Form1->MainMenu1->MenuBar();
    for (TMenuItem* top : {Form1->File1, Form1->OtherMenu1}) {
        SCOPED_TRACE(top->Name().str());
        QMenu* menu = OpenByClick(top);
        ClickAt(bar, bar->actionGeometry(top->Action()).center());
        EXPECT_TRUE(AwaitClosed(menu)) << "clicking the title again left the menu open";
        EXPECT_EQ(LogOf(0), Lines{});
        EXPECT_TRUE(HasFocus(Form1->Button1));
    }
    EXPECT_FALSE(Application->Terminated());
}

// The user selects the log's last two lines and goes to the memo box and back: the lines logged
// meanwhile stay out of the selection, so deleting it deletes those two lines alone.
TEST_F(DemoDesktop, LinesLoggedAfterASelectionAtTheLogsEndStayOutOfIt)
{
    const auto keys = [this](const std::vector<std::string>& pressed, std::size_t lines) {
        const std::size_t before = Log().size();
        FSession->Key(FWindow, pressed);
        return LogOf(before + lines);
    };
    keys({"Tab"}, 3);
    const Lines logged = keys({"shift+Tab"}, 3);
    ASSERT_TRUE(HasFocus(Form1->Memo1));
    QPlainTextEdit* log = Form1->Memo1->Editor();
    keys({"ctrl+End", "shift+Up", "shift+Home"}, 0);
    const QString selected = log->textCursor().selectedText();
    ASSERT_EQ(selected.toStdString(), "EXIT from a TMemo\u2029 ");

    keys({"Tab"}, 3);
    const Lines meanwhile = keys({"shift+Tab"}, 3);
    ASSERT_TRUE(HasFocus(Form1->Memo1));
    EXPECT_EQ(log->textCursor().selectedText().toStdString(), selected.toStdString());
    keys({"Delete"}, 0);
    EXPECT_EQ(Log(), Lines(logged.begin(), logged.end() - 2) + Lines{""} +
                         Lines(meanwhile.begin() + logged.size(), meanwhile.end()));
}

TEST_F(DemoDesktop, CtrlZAtStartLeavesTheMemoBoxText)
{
    QPlainTextEdit* editor = Form1->txtMemo->Editor();
    Click(Form1->txtMemo);
    ASSERT_EQ(LogOf(4), Enter("TMemo") + ClickLines("TMemo"));
    ClearLog();
    FSession->Key(FWindow, {"ctrl+z"});
    EXPECT_EQ(LogOf(7), Lines({"KEY DOWN in a TMemo", "KEY DOWN in a TMemo", "KEY PRESS [ \x1A ] in a TMemo",
                               "KEY UP in a TMemo", " ", "KEY UP in a TMemo", " "}));
    EXPECT_EQ(editor->toPlainText().toStdString(), "This is a memo box.");
}

TEST_F(DemoDesktop, EnterPressesTheFocusedButtonBeforeTheKeyGoesUp)
{
    ASSERT_NO_FATAL_FAILURE(FocusButtonByClick());
    FSession->Key(FWindow, {"Return"});
    EXPECT_EQ(LogOf(5), Lines({"KEY DOWN in a TButton", "KEY PRESS [ \r ] in a TButton", "CLICK on a TButton",
                               "KEY UP in a TButton", " "}));
    EXPECT_TRUE(HasFocus(Form1->Button1));
}

// The menu bar takes the keyboard from the button (Alt alone, an access key, a menu opened with
// the mouse) and gives it back: the button keeps its place as the window's active control, each
// key that went down in it goes up in it, and a click elsewhere then exits it first.
class DemoMenuBarKeyboard : public DemoMenus {
protected:
    QMenuBar* Bar() const { return Form1->MainMenu1->MenuBar(); }
    bool AwaitOpen(TMenuItem* item) const
    {
        QMenu* menu = item->Action()->menu();
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, InputTimeoutMs) &&
               QTest::qWaitForWindowExposed(menu);
    }
};

struct TMenuBarCase {
    const char* Name;
    std::vector<std::vector<std::string>> Keys;  // each after the one before has been taken in
    bool OpenFileByClick;
    Lines Logged;
};

TEST_F(DemoMenuBarKeyboard, AfterTheMenuBarHadTheKeyboardAClickElsewhereExitsTheButtonFirst)
{
    const Lines altDownAndUp = {"KEY DOWN in a TButton", "KEY UP in a TButton", " "};
    const TMenuBarCase cases[] = {
        {"Alt alone", {{"alt"}}, false, altDownAndUp},
        {"Alt+F, then Escape", {{"alt+f"}, {"Escape"}}, false, altDownAndUp},
        {"File opened with the mouse, then Escape", {{"Escape"}}, true, {}},
    };
    for (const TMenuBarCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!HasFocus(Form1->Button1)) {
            Click(Form1->Button1);
            ASSERT_EQ(LogOf(6), Exit("TCheckBox") + Enter("TButton") + ClickLines("TButton")) << "back to the button";
            ClearLog();
        }
        if (c.OpenFileByClick) OpenByClick(Form1->File1);
        for (const auto& keys : c.Keys) {
            FSession->Key(FWindow, keys);
            if (keys.front() == "alt+f") {
                EXPECT_TRUE(AwaitOpen(Form1->File1)) << "Alt+F opened no menu";
            }
            QTest::qWait(SettleMs);
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !Form1->File1->Action()->menu()->isVisible(); }, InputTimeoutMs));
        EXPECT_EQ(LogOf(c.Logged.size()), c.Logged) << "while the menu bar had the keyboard";
        ClearLog();
        Click(Form1->CheckBox1);
        EXPECT_EQ(LogOf(6), Exit("TButton") + Enter("TCheckBox") + ClickLines("TCheckBox")) << "then a click";
        EXPECT_TRUE(HasFocus(Form1->CheckBox1));
        ClearLog();
    }
}

TEST_F(DemoMenuBarKeyboard, AltAloneShowsTheFirstTitleHighlightedAndOneEscapeGivesTheKeysBack)
{
    const QRect title = Bar()->actionGeometry(Form1->File1->Action());
    const QImage plain = Bar()->grab(title).toImage();

    FSession->Key(FWindow, {"alt"});
    EXPECT_EQ(LogOf(3), (Lines{"KEY DOWN in a TButton", "KEY UP in a TButton", " "}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Bar()->activeAction() == Form1->File1->Action(); }, InputTimeoutMs))
        << "Alt alone did not give the menu bar the keyboard";
    EXPECT_NE(Bar()->grab(title).toImage(), plain) << "the menu bar's keyboard mode does not show";
    ClearLog();

    FSession->Key(FWindow, {"Escape"});
    EXPECT_TRUE(QTest::qWaitFor([this] { return HasFocus(Form1->Button1) && !Bar()->activeAction(); }, InputTimeoutMs))
        << "one Escape did not leave the menu bar";
    EXPECT_EQ(Bar()->grab(title).toImage(), plain) << "the title stays highlighted";
    FSession->Key(FWindow, {"x"});
    EXPECT_EQ(LogOf(4), KeyLines('x', "TButton")) << "the key after Escape did not reach the button alone";
}

struct TKeyboardLeavesCase {
    const char* Name;
    std::vector<std::string> Keys;  // given before another window takes the keyboard
    TMenuItem* Opened;              // the menu that they open, if any
};

// The window loses the keyboard to another window while a menu is open or the menu bar is in
// its keyboard mode: the menu closes, the menu bar leaves its keyboard mode, and once the window
// has the keyboard back its keys go to the control that had them, logged, and open no menu.
TEST_F(DemoMenuBarKeyboard, OnceTheWindowHasTheKeyboardBackItsKeysReachTheActiveControl)
{
    const TKeyboardLeavesCase cases[] = {
        {"Alt alone", {"alt"}, nullptr},
        {"Alt+M", {"alt+m"}, Form1->OtherMenu1},
    };
    QWidget other;
    other.setWindowTitle("Another window");
    other.resize(200, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    for (const TKeyboardLeavesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FSession->Key(FWindow, c.Keys);
        if (c.Opened) {
            EXPECT_TRUE(AwaitOpen(c.Opened)) << "the keys opened no menu";
        } else {
            EXPECT_TRUE(QTest::qWaitFor([this] { return Bar()->activeAction(); }, InputTimeoutMs))
                << "the menu bar did not take the keyboard";
        }
        QTest::qWait(SettleMs);
        FSession->Query({"xdotool", "windowactivate", "--sync", std::to_string(other.winId())});
        EXPECT_TRUE(QTest::qWaitFor([&other] { return other.isActiveWindow(); }, InputTimeoutMs));
        if (c.Opened) {
            EXPECT_TRUE(QTest::qWaitFor([&c] { return !c.Opened->Action()->menu()->isVisible(); }, InputTimeoutMs))
                << "the menu stayed open";
        }
        ClearLog();
        FSession->Key(FWindow, {"f", "x"});
        EXPECT_EQ(LogOf(8), KeyLines('f', "TButton") + KeyLines('x', "TButton"));
        EXPECT_FALSE(Form1->File1->Action()->menu()->isVisible()) << "the f opened File";
        EXPECT_TRUE(HasFocus(Form1->Button1));
        EXPECT_FALSE(Bar()->activeAction()) << "the menu bar kept its keyboard mode";
        ClearLog();
    }
}

}  // namespace

// Typing in the sample memo with the keyboard layout (and the key repeat) changed for the test,
// and put back after it.
class DemoKeyboardLayout : public DemoDesktop {
protected:
    void TearDown() override
    {
        if (FSession) {
            FSession->Query({"setxkbmap", "-layout", "us", "-option", ""});
            FSession->Query({"xset", "r", "on"});
        }
        DemoDesktop::TearDown();
    }

    // Sets the keymap (setxkbmap's arguments, the options cleared first) with the memo focused,
    // and returns once the window reads keys by it, with the memo and the log emptied. The X
    // server only tells the toolkit that the keymap changed, and the toolkit takes the new one
    // as it handles that: until then it reads a key by the keymap before. A probe shows which:
    // xdotool types "z" on the key that the keymap in the server has it on, and the US and German
    // layouts have y and z on each other's keys, so that the memo logs a "z" only by the new
    // keymap when the layout changes between them, as from each case to the next below. One
    // request changes the options with the layout, so the probe stands for both.
    void UseKeymap(const std::vector<std::string>& setxkbmapArguments) const
    {
        std::vector<std::string> command{"setxkbmap", "-option", ""};
        command.insert(command.end(), setxkbmapArguments.begin(), setxkbmapArguments.end());
        FSession->Query(command);
        const Lines byTheNewKeymap = KeyLines('z', "TMemo");
        Lines probed;
        for (int attempt = 0; attempt < KeymapProbes && probed != byTheNewKeymap; ++attempt) {
            Form1->txtMemo->Editor()->clear();
            ClearLog();
            FSession->Key(FWindow, {"z"});
            probed = LogOf(byTheNewKeymap.size());
        }
        ASSERT_EQ(probed, byTheNewKeymap) << "the window reads no key by the keymap that setxkbmap set";
        Form1->txtMemo->Editor()->clear();
        ClearLog();
    }

    // Each probe takes a pass of the toolkit's event loop or more; these are far more than the
    // toolkit needs to take a keymap.
    static constexpr int KeymapProbes = 20;
};

struct TComposedCase {
    const char* Name;
    std::vector<std::string> Layout;  // setxkbmap's arguments
    std::vector<std::string> Keys;    // between an "a" and a "b"
    const char* Composed;             // in UTF-8
    char Logged;                      // its code page 1252 byte
};

// The keys that only start a character (a dead key, the Compose key and the keys after it) go
// down and up with no character; the key that completes it goes down, gives the composed
// character and goes up, in the order the keys were typed, and the memo holds what was composed.
TEST_F(DemoKeyboardLayout, ComposedCharactersLogEachKeyAndTheCharacterInTypingOrder)
{
    const TComposedCase cases[] = {
        {"dead acute, e (German)", {"-layout", "de"}, {"dead_acute", "e"}, "\u00e9", '\xe9'},
        {"Compose, ', e (US)",
         {"-layout", "us", "-option", "compose:ralt"},
         {"Multi_key", "apostrophe", "e"},
         "\u00e9",
         '\xe9'},
        {"dead acute, c: outside the code page", {"-layout", "de"}, {"dead_acute", "c"}, "\u0107", '?'},
    };
    ASSERT_NO_FATAL_FAILURE(FocusMemoByClick());
    QPlainTextEdit* editor = Form1->txtMemo->Editor();
    for (const TComposedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(UseKeymap(c.Layout));

        std::vector<std::string> keys{"a"};
        keys.insert(keys.end(), c.Keys.begin(), c.Keys.end());
        keys.push_back("b");
        FSession->Key(FWindow, keys);
        Lines expected = KeyLines('a', "TMemo");
        for (std::size_t starting = 1; starting < c.Keys.size(); ++starting)
            expected = expected + Lines{"KEY DOWN in a TMemo", "KEY UP in a TMemo", " "};
        expected = expected + KeyLines(c.Logged, "TMemo") + KeyLines('b', "TMemo");
        EXPECT_EQ(LogOf(expected.size()), expected);
        EXPECT_EQ(editor->toPlainText(), "a" + QString::fromUtf8(c.Composed) + "b");
    }
}

// The key that completes a character gives it as it goes down, not only once it goes up. The
// key is held with the keyboard's repeat off, so that however long it is held it goes down once.
TEST_F(DemoKeyboardLayout, AHeldKeyThatCompletesACharacterTypesItBeforeItGoesUp)
{
    ASSERT_NO_FATAL_FAILURE(FocusMemoByClick());
    QPlainTextEdit* editor = Form1->txtMemo->Editor();
    FSession->Query({"xset", "r", "off"});
    ASSERT_NO_FATAL_FAILURE(UseKeymap({"-layout", "de"}));

    FSession->Key(FWindow, {"dead_acute"});
    FSession->Query({"xdotool", "keydown", "e"});
    const Lines down{"KEY DOWN in a TMemo", "KEY UP in a TMemo", " ", "KEY DOWN in a TMemo",
                     "KEY PRESS [ \xe9 ] in a TMemo"};
    EXPECT_EQ(LogOf(down.size()), down);
    EXPECT_EQ(editor->toPlainText(), "\u00e9");
    FSession->Query({"xdotool", "keyup", "e"});
    EXPECT_EQ(LogOf(down.size() + 2), down + Lines({"KEY UP in a TMemo", " "}));
}

struct TContextMenuCase {
    const char* Name;
    const char* Command;  // the menu's command to click, or none to close it with Escape
    std::function<void(QPlainTextEdit*)> Prepare;
    QString Text;      // the memo's text afterwards
    QString Selected;  // and its selection
};

// A right click in the memo opens the toolkit's context menu as the button goes down: the button
// still goes up in the memo, the menu itself logs nothing, its commands act on the memo, and the
// memo keeps the focus and its place as the window's active control.
TEST_F(DemoDesktop, RightClickInTheMemoLogsDownAndUpAndItsMenuActsOnTheMemoUnlogged)
{
    const QString memoText = "This is a memo box.";
    const TContextMenuCase cases[] = {
        {"closed with Escape", nullptr, [](QPlainTextEdit*) {}, memoText, ""},
        {"Select All", "Select All", [](QPlainTextEdit*) {}, memoText, memoText},
        {"Paste", "Paste", [](QPlainTextEdit*) { QGuiApplication::clipboard()->setText("pasted "); },
         "pasted " + memoText, ""},
        {"Undo", "Undo", [](QPlainTextEdit* editor) { editor->insertPlainText("typed "); }, memoText, ""},
    };
    ASSERT_NO_FATAL_FAILURE(FocusMemoByClick());
    QPlainTextEdit* editor = Form1->txtMemo->Editor();
    for (const TContextMenuCase& c : cases) {
        SCOPED_TRACE(c.Name);
        editor->setPlainText(memoText);
        editor->moveCursor(QTextCursor::Start);
        c.Prepare(editor);
        ClearLog();

        ClickAt(editor->viewport(), editor->cursorRect().center(), 3);
        EXPECT_EQ(LogOf(2), (Lines{"MOUSE DOWN in a TMemo", "MOUSE UP in a TMemo"})) << "the right click";
        // The toolkit deletes its context menu once it has closed.
        QPointer<QMenu> menu;
        ASSERT_TRUE(QTest::qWaitFor(
            [&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, InputTimeoutMs))
            << "no context menu opened";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        ClearLog();
        if (c.Command) {
            QAction* command = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().remove('&').startsWith(c.Command)) command = action;
            ASSERT_NE(command, nullptr) << "the context menu has no " << c.Command;
            ClickAt(menu, menu->actionGeometry(command).center());
        } else {
            FSession->Key(FWindow, {"Escape"});
        }
        EXPECT_TRUE(QTest::qWaitFor([&menu] { return !menu || !menu->isVisible(); }, InputTimeoutMs))
            << "the menu stays open";
        EXPECT_EQ(LogOf(0), Lines{}) << "using the context menu";
        EXPECT_EQ(editor->toPlainText(), c.Text);
        EXPECT_EQ(editor->textCursor().selectedText(), c.Selected);
        EXPECT_TRUE(HasFocus(Form1->txtMemo));
        EXPECT_EQ(Form1->ActiveControl(), Form1->txtMemo);
    }
}

// The arrow keys move the focus among the panel's controls in tab order, tab stops or not,
// wrapping at the end: the key goes down in the control it leaves and up in the one it reaches,
// and a radio button reached becomes the group's checked one, its click after its ENTER. The
// memo keeps the arrows for its caret.
TEST_F(DemoDesktop, ArrowKeysMoveThroughThePanelAndCheckTheRadioButtonReached)
{
    struct Step {
        const char* Key;
        TWinControl* To;
    };
    const Step steps[] = {
        {"Down", Form1->CheckBox1},    {"Left", Form1->Button1},       {"Right", Form1->CheckBox1},
        {"Down", Form1->RadioButton1}, {"Right", Form1->RadioButton2}, {"Down", Form1->RadioButton3},
        {"Up", Form1->RadioButton2},   {"Down", Form1->RadioButton3},  {"Down", Form1->txtMemo},
        {"Up", Form1->txtMemo},
    };
    ASSERT_NO_FATAL_FAILURE(FocusButtonByClick());
    TRadioButton* radios[] = {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3};
    TRadioButton* checked = nullptr;
    TWinControl* from = Form1->Button1;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.Key) + " from " + from->Name().str() + " to " + step.To->Name().str());
        const std::string left = AnsiString(from->ClassName()).str(), reached = AnsiString(step.To->ClassName()).str();
        Lines expected{"KEY DOWN in a " + left};
        if (step.To != from) expected = expected + Exit(left) + Enter(reached);
        if (auto* radio = dynamic_cast<TRadioButton*>(step.To)) {
            expected.push_back("CLICK on a TRadioButton");
            checked = radio;
        }
        expected = expected + Lines{"KEY UP in a " + reached, " "};
        ClearLog();
        FSession->Key(FWindow, {step.Key});
        EXPECT_EQ(LogOf(expected.size()), expected);
        EXPECT_TRUE(HasFocus(step.To));
        for (TRadioButton* radio : radios) EXPECT_EQ(radio->Checked(), radio == checked) << radio->Name().str();
        EXPECT_FALSE(Form1->CheckBox1->Checked()) << "an arrow toggled the check box";
        from = step.To;
    }
}
