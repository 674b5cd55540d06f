// The menus and the end of the program: the two choices under Other Menu log a click on a menu
// item; opening a menu alone logs nothing and leaves the focus where it was; File > Exit and
// closing the window end the program and log nothing.

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>

#include "platform/app/Application.h"

#include "DemoFixture.h"

namespace {

// The menu that the item opens, shown where the menu bar shows it.
QMenu* OpenMenuOf(TMenuItem* item)
{
    QMenu* menu = item->Action()->menu();
    QMenuBar* bar = Form1->MainMenu1->MenuBar();
    menu->popup(bar->mapToGlobal(bar->actionGeometry(item->Action()).bottomLeft()));
    return menu;
}

struct Choice {
    const char* Name;
    std::function<TMenuItem*()> Item;
    Qt::Key AccessKey;  // the underlined character of its caption
};

const Choice Choices[] = {
    {"Menu choice 1", [] { return Form1->Menuchoice11; }, Qt::Key_1},
    {"Menu choice 2", [] { return Form1->Menuchoice21; }, Qt::Key_2},
};

TEST_F(DemoWindow, EachMenuChoiceLogsAClickOnAMenuItem)
{
    for (const Choice& choice : Choices) {
        SCOPED_TRACE(choice.Name);
        ClearLog();
        choice.Item()->Click();
        EXPECT_EQ(Log(), Lines{"CLICK on a TMenuItem"});
    }
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(DemoWindow, EachMenuChoiceChosenByItsAccessKeyInTheOpenMenuLogsOneClick)
{
    FocusByClick(Form1->Button1);
    for (const Choice& choice : Choices) {
        SCOPED_TRACE(choice.Name);
        ClearLog();
        QMenu* menu = OpenMenuOf(Form1->OtherMenu1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, choice.AccessKey);
        EXPECT_FALSE(menu->isVisible()) << "choosing closes the menu";
        EXPECT_EQ(Log(), Lines{"CLICK on a TMenuItem"});
        EXPECT_EQ(FocusedControl(), Form1->Button1);
    }
}

// The focus is on a sample control, so that an exit or an entry on the way would be logged.
TEST_F(DemoWindow, OpeningAndClosingAMenuLogsNothingAndKeepsTheFocus)
{
    FocusByClick(Form1->Button1);
    for (TMenuItem* top : {Form1->File1, Form1->OtherMenu1}) {
        SCOPED_TRACE(NameOf(top));
        QMenu* menu = OpenMenuOf(top);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());

        Form1->MainMenu1->MenuBar()->setActiveAction(top->Action());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << "the menu bar opened no menu";
        menu->close();

        EXPECT_EQ(Log(), Lines{});
        EXPECT_EQ(FocusedControl(), Form1->Button1);
    }
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(DemoWindow, FileExitEndsTheProgramAndLogsNothing)
{
    FocusByClick(Form1->Button1);
    Form1->Exut1->Click();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(DemoWindow, ClosingTheWindowEndsTheProgramAndLogsNothing)
{
    FocusByClick(Form1->Button1);
    Form1->Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->Widget()->isVisible());
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(DemoWindow, TheCloseEventOfTheWindowEndsTheProgramAndLogsNothing)
{
    FocusByClick(Form1->Button1);
    QCloseEvent close;
    QApplication::sendEvent(Form1->Widget(), &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Log(), Lines{});
}

}  // namespace
