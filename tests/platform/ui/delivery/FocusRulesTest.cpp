// The focus as delivery reports it: the control that the focus arrives at is entered and the one
// before it exited, one pair at a time, whatever way the focus moves; Tab moves it and reaches no
// control; where the focus goes meanwhile outside the controls changes nothing.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "DeliveryFixture.h"

namespace {

TEST_F(Delivery, EachControlThatTheFocusLeavesIsExitedBeforeTheNextIsEntered)
{
    Window->Memo2->SetFocus();
    Window->Button1->SetFocus();
    Click(Window->Memo1, {5, 5});
    EXPECT_EQ(Window->Noted, (Notes{"EXIT Memo1", "ENTER Memo2", "EXIT Memo2", "ENTER Button1", "EXIT Button1",
                                    "ENTER Memo1", "MOUSE DOWN Memo1 at 5,5", "CLICK Memo1", "MOUSE UP Memo1 at 5,5"}));
    EXPECT_EQ(Window->ActiveControl(), Window->Memo1);
}

TEST_F(Delivery, TabMovesTheFocusInTabOrderAndOnlyItsReleaseReachesAControl)
{
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Window->Noted, (Notes{"EXIT Memo1", "ENTER Memo2", "KEY UP Memo2 9"}));
    EXPECT_EQ(Window->ActiveControl(), Window->Memo2);

    Window->Noted.clear();
    PressKey(Qt::Key_Tab);  // round to the first in tab order
    EXPECT_EQ(Window->Noted, (Notes{"EXIT Memo2", "ENTER Button1", "KEY UP Button1 9"}));

    Window->Noted.clear();
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);  // Shift goes down before, and up after
    EXPECT_EQ(Window->Noted,
              (Notes{"KEY DOWN Button1 16", "EXIT Button1", "ENTER Memo2", "KEY UP Memo2 9", "KEY UP Memo2 16"}));
}

TEST_F(Delivery, AnotherWindowTakingTheKeyboardAndGivingItBackChangesNothing)
{
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Window->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window->Widget()));
    EXPECT_EQ(Window->Noted, Notes{});
    EXPECT_EQ(Window->ActiveControl(), Window->Memo1);

    PressKey(Qt::Key_A);  // the keys go to the active control again
    EXPECT_EQ(Window->Noted, (Notes{"KEY DOWN Memo1 65", "KEY PRESS Memo1 a", "KEY UP Memo1 65"}));
}

TEST_F(Delivery, AControlFreedWhileActiveIsNeitherExitedNorEnteredAgain)
{
    delete Window->Memo1;
    Window->Memo1 = nullptr;
    Window->Memo2->SetFocus();
    EXPECT_EQ(Window->Noted, Notes{"ENTER Memo2"});
}

}  // namespace
