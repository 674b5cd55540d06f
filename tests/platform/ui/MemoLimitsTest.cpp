// A memo's MaxLength and WantReturns: what the user types, pastes or composes stops at the
// limit, what the program puts in does not; without WantReturns, Enter goes to the window. And no
// text is dragged out of a memo or dropped into it.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"

namespace {

// A shown window with one memo that has the focus and the caret at the end of `text`.
class MemoLimits : public testing::Test {
public:
    void Start(const QString& text, int maxLength)
    {
        Memo->SetParent(Window.get());
        Memo->SetMaxLength(maxLength);
        Window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window->Widget()));
        Memo->SetFocus();
        Editor()->setPlainText(text);
        Editor()->moveCursor(QTextCursor::End);
    }
    QPlainTextEdit* Editor() const { return Memo->Editor(); }
    std::string Text() const { return Editor()->toPlainText().toStdString(); }
    void Type(const char* keys) const { QTest::keyClicks(Editor(), keys); }
    void Paste(const QString& text) const
    {
        QApplication::clipboard()->setText(text);
        Editor()->paste();
    }
    void Compose(const QString& text) const
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(Editor(), &event);
    }

    std::unique_ptr<TForm> Window{new TForm(nullptr)};
    TMemo* Memo = new TMemo(Window.get());
};

TEST_F(MemoLimits, TypingPastingAndComposingStopAtMaxLength)
{
    struct Case {
        const char* Name;
        const char* Text;
        int MaxLength;
        std::function<void(MemoLimits&)> Give;
        const char* After;
    };
    const Case cases[] = {
        {"typing", "ab", 4, [](MemoLimits& m) { m.Type("cdef"); }, "abcd"},
        {"typing, no limit", "ab", 0, [](MemoLimits& m) { m.Type("cdef"); }, "abcdef"},
        {"Enter counts two", "ab", 4,
         [](MemoLimits& m) {
             QTest::keyClick(m.Editor(), Qt::Key_Return);
             m.Type("c");
         },
         "ab\n"},
        {"Enter past the limit", "abc", 4, [](MemoLimits& m) { QTest::keyClick(m.Editor(), Qt::Key_Return); }, "abc"},
        {"pasting is cut", "ab", 4, [](MemoLimits& m) { m.Paste("cdef"); }, "abcd"},
        {"the selection pasted over is room", "abcd", 4,
         [](MemoLimits& m) {
             m.Editor()->selectAll();
             m.Paste("wxyz!");
         },
         "wxyz"},
        {"composed characters are cut", "abc", 4, [](MemoLimits& m) { m.Compose("\u00e9\u00e8"); }, "abc\u00e9"},
        {"deleting still works at the limit", "abcd", 4,
         [](MemoLimits& m) {
             QTest::keyClick(m.Editor(), Qt::Key_Backspace);
             m.Type("xy");
         },
         "abcx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Text, c.MaxLength);
        c.Give(*this);
        EXPECT_EQ(Text(), c.After);
    }
}

TEST_F(MemoLimits, WhatTheProgramPutsInIsNotLimited)
{
    Start("", 3);
    Memo->Lines()->Add("a line longer than three");
    Memo->SetLines({"one", "two"});
    Memo->Lines()->Add("three");
    QCoreApplication::processEvents();
    EXPECT_EQ(Memo->Lines()->Count(), 3);
    EXPECT_EQ(Memo->Lines()->Get(2).str(), "three");
}

// The window hears the Enter that the memo does not take, and the memo's text stays.
TEST_F(MemoLimits, WithoutWantReturnsEnterGoesToTheWindow)
{
    Start("ab", 0);
    Memo->SetWantReturns(false);
    int heard = 0;
    struct Listener : QObject {
        int* Heard;
        explicit Listener(int* heard) : Heard(heard) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) ++*Heard;
            return false;
        }
    } listener(&heard);
    Window->Widget()->installEventFilter(&listener);
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(heard, 1) << "the window did not hear the Enter";
    Memo->SetWantReturns(true);
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(Text(), "ab\n") << "with WantReturns, Enter starts a line";
}

// The toolkit would drag the selected text away; a press in the selection and a move select text
// from the press instead, and nothing is dropped in from outside.
TEST_F(MemoLimits, APressInTheSelectionAndAMoveSelectAsElsewhereAndNothingIsDropped)
{
    Start("This is a memo box.", 0);
    Editor()->selectAll();
    QWidget* area = Editor()->viewport();
    QTextCursor at(Editor()->document());
    at.setPosition(5);
    const QPoint from = Editor()->cursorRect(at).center();
    at.setPosition(9);
    const QPoint to = Editor()->cursorRect(at).center();
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    EXPECT_EQ(Editor()->textCursor().selectedText().toStdString(), "is a");
    EXPECT_EQ(Text(), "This is a memo box.");
    EXPECT_FALSE(Editor()->acceptDrops());
    EXPECT_FALSE(area->acceptDrops());
}

}  // namespace
