// The two memos as the user edits them: a selection in the log keeps to the text selected while
// lines are logged, it shows only while its memo has the focus, and nothing that the program put
// in a memo can be undone.

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "DemoFixture.h"

namespace {

QImage Shown(TMemo* memo) { return memo->Editor()->viewport()->grab().toImage(); }

bool Holds(const QImage& image, QColor color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb()) return true;
    return false;
}

class DemoMemos : public DemoWindow, public testing::WithParamInterface<const char*> {
protected:
    TMemo* Memo() const { return static_cast<TMemo*>(Control(GetParam())); }
};

// Without the focus a hidden selection looks like none; with it, it shows in the highlight. The
// text is set once the focus has moved, since moving it may log lines.
TEST_P(DemoMemos, TheSelectionShowsOnlyWhileTheMemoHasTheFocusUnlessHideSelectionIsFalse)
{
    TMemo* memo = Memo();
    ASSERT_TRUE(memo->HideSelection());
    QPlainTextEdit* editor = memo->Editor();
    (memo == Form1->Memo1 ? static_cast<TWinControl*>(Form1->Button1) : Form1->Memo1)->SetFocus();
    editor->setPlainText("some text to select");
    const QImage unselected = Shown(memo);
    editor->selectAll();
    EXPECT_TRUE(Shown(memo) == unselected) << "the selection shows without the focus";
    memo->SetHideSelection(false);
    EXPECT_FALSE(Shown(memo) == unselected) << "HideSelection is False, yet the selection is hidden";

    memo->SetHideSelection(true);
    memo->SetFocus();
    const QColor highlight = QApplication::palette(editor).color(QPalette::Active, QPalette::Highlight);
    EXPECT_TRUE(Holds(Shown(memo), highlight)) << "the selection does not show with the focus";

    // A pop-up menu takes the keys for a while; the memo keeps the focus.
    QMenu menu;
    menu.addAction("Copy");
    menu.popup(editor->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_TRUE(Holds(Shown(memo), highlight)) << "the selection is hidden while a menu is open";
    menu.close();
}

INSTANTIATE_TEST_SUITE_P(DemoWindow, DemoMemos, testing::Values("Memo1", "txtMemo"),
                         [](const auto& info) { return std::string(info.param); });

// The user selects the log's last line, leaves the log and comes back: the lines logged meanwhile
// stay out of the selection, so deleting it deletes that line alone.
TEST_F(DemoWindow, LinesLoggedAfterASelectionAtTheLogsEndStayOutOfIt)
{
    Form1->Menuchoice11->Click();
    ASSERT_EQ(Log(), Lines{"CLICK on a TMenuItem"});
    PressKey(Qt::Key_End, Qt::ControlModifier);
    PressKey(Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_EQ(Form1->Memo1->Editor()->textCursor().selectedText().toStdString(), "CLICK on a TMenuItem");

    Tab();
    ShiftTab();
    ASSERT_EQ(FocusedControl(), Form1->Memo1);
    const Lines logged = Log();
    ASSERT_GT(logged.size(), 1u) << "leaving the log and coming back logged nothing";
    EXPECT_EQ(Form1->Memo1->Editor()->textCursor().selectedText().toStdString(), "CLICK on a TMenuItem");

    PressKey(Qt::Key_Delete);
    EXPECT_EQ(Log(), Lines{""} + Lines(logged.begin() + 1, logged.end()))
        << "deleting the selection took more than its line";
}

// Neither the text that the layout gave the memo box nor the lines logged are the user's edits.
TEST_F(DemoWindow, CtrlZUndoesNeitherTheTextFromTheLayoutNorLoggedLines)
{
    QPlainTextEdit* editor = Form1->txtMemo->Editor();
    FocusByClick(Form1->txtMemo);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText().toStdString(), "This is a memo box.");

    Form1->Memo1->SetFocus();
    const Lines logged = Log();
    ASSERT_FALSE(logged.empty());
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Log(), logged);
}

}  // namespace
