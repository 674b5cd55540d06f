// Keys as delivery reports them: KEY DOWN, then KEY PRESS when the key gives a character, then
// KEY UP; a key goes up in the control that has the focus when it is released; Ctrl with a letter
// gives its control code.

#include <QTest>

#include "DeliveryFixture.h"

namespace {

TEST_F(Delivery, AKeyThatGivesACharacterGoesDownIsPressedAndGoesUp)
{
    PressKey(Qt::Key_A);
    EXPECT_EQ(Window->Noted, (Notes{"KEY DOWN Memo1 65", "KEY PRESS Memo1 a", "KEY UP Memo1 65"}));
    EXPECT_EQ(Window->Memo1->Lines()->Get(0).str(), "a");
}

TEST_F(Delivery, AKeyWithoutACharacterGoesDownAndUpOnly)
{
    PressKey(Qt::Key_F5);
    EXPECT_EQ(Window->Noted, (Notes{"KEY DOWN Memo1 116", "KEY UP Memo1 116"}));
}

TEST_F(Delivery, CtrlWithALetterGivesItsControlCode)
{
    PressKey(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Window->Noted, (Notes{"KEY DOWN Memo1 17", "KEY DOWN Memo1 66", "KEY PRESS Memo1 \x02", "KEY UP Memo1 66",
                                    "KEY UP Memo1 17"}));
}

TEST_F(Delivery, AKeyGoesUpInTheControlThatHasTheFocusWhenItIsReleased)
{
    QTest::keyPress(Window->Memo1->Widget(), Qt::Key_A);
    Window->Memo2->SetFocus();
    QTest::keyRelease(Window->Memo2->Widget(), Qt::Key_A);
    EXPECT_EQ(Window->Noted,
              (Notes{"KEY DOWN Memo1 65", "KEY PRESS Memo1 a", "EXIT Memo1", "ENTER Memo2", "KEY UP Memo2 65"}));
}

}  // namespace
