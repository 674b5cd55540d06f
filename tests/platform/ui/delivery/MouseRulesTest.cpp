// The mouse as delivery reports it: MOUSE DOWN before the control handles the press, MOUSE UP
// after it handled the release, so that the click that the release fires comes between them; a
// button goes up in the control that heard it go down, wherever the toolkit sends the release.

#include <QPlainTextEdit>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <string>

#include "DeliveryFixture.h"

namespace {

TEST_F(Delivery, AClickOnAControlEntersItThenGoesDownClicksAndGoesUp)
{
    Click(Window->Button1, {5, 6});
    EXPECT_EQ(Window->Noted, (Notes{"EXIT Memo1", "ENTER Button1", "MOUSE DOWN Button1 at 5,6", "CLICK Button1",
                                    "MOUSE UP Button1 at 5,6"}));
}

TEST_F(Delivery, AClickOnTheControlWithTheFocusChangesNoFocus)
{
    Click(Window->Memo1, {7, 8});
    EXPECT_EQ(Window->Noted, (Notes{"MOUSE DOWN Memo1 at 7,8", "CLICK Memo1", "MOUSE UP Memo1 at 7,8"}));
}

TEST_F(Delivery, AButtonGoesUpInTheControlThatHeardItGoDownAtThePointInItsCoordinates)
{
    // Pressed on the button, released over the second memo's text: the button hears the
    // release, where it was in the button's coordinates, and no click.
    QWidget* button = Window->Button1->Widget();
    QWidget* text = Window->Memo2->Editor()->viewport();
    const QPoint released = button->mapFromGlobal(text->mapToGlobal(QPoint(9, 9)));
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, {5, 6});
    QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, {9, 9});
    EXPECT_EQ(Window->Noted,
              (Notes{"EXIT Memo1", "ENTER Button1", "MOUSE DOWN Button1 at 5,6",
                     "MOUSE UP Button1 at " + std::to_string(released.x()) + "," + std::to_string(released.y())}));
    EXPECT_GT(released.y(), 100) << "the release was over the memo, below the button";
}

}  // namespace
