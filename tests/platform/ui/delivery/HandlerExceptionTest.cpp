// An Exception that a handler raises is shown by the application's host, and the program goes
// on: the rest of the event is delivered, and so are the events after it.

#include "DeliveryFixture.h"

namespace {

TEST_F(Delivery, AnExceptionFromAClickHandlerIsShownAndTheEventGoesOn)
{
    Window->RaiseAfter = "CLICK Button1";
    Click(Window->Button1, {5, 6});
    EXPECT_EQ(Host.Shown, Notes{"CLICK Button1 failed"});
    EXPECT_EQ(Host.Abandoned, 0);
    EXPECT_EQ(Window->Noted, (Notes{"EXIT Memo1", "ENTER Button1", "MOUSE DOWN Button1 at 5,6", "CLICK Button1",
                                    "MOUSE UP Button1 at 5,6"}));

    Window->Noted.clear();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Window->Noted, (Notes{"EXIT Button1", "ENTER Memo1", "KEY UP Memo1 9"}));
}

TEST_F(Delivery, AnExceptionFromAKeyHandlerIsShownAndTheKeyGoesUp)
{
    Window->RaiseAfter = "KEY DOWN Memo1 65";
    PressKey(Qt::Key_A);
    EXPECT_EQ(Host.Shown, Notes{"KEY DOWN Memo1 65 failed"});
    ASSERT_FALSE(Window->Noted.empty());
    EXPECT_EQ(Window->Noted.front(), "KEY DOWN Memo1 65");
    EXPECT_EQ(Window->Noted.back(), "KEY UP Memo1 65");
}

TEST_F(Delivery, AnExceptionFromAnEnterHandlerIsShownAndTheFocusStaysMoved)
{
    Window->RaiseAfter = "ENTER Memo2";
    Window->Memo2->SetFocus();
    EXPECT_EQ(Host.Shown, Notes{"ENTER Memo2 failed"});
    EXPECT_EQ(Window->ActiveControl(), Window->Memo2);
    Window->Memo1->SetFocus();
    EXPECT_EQ(Window->Noted, (Notes{"EXIT Memo1", "ENTER Memo2", "EXIT Memo2", "ENTER Memo1"}));
}

}  // namespace
