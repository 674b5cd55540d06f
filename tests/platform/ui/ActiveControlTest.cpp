// The window's record of its active control: ENTER and EXIT come from its changes alone, and a
// control that goes while it is the active one leaves no trace in it.

#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/components/RecordingWindow.h"

namespace {

class ActiveControl : public testing::Test {
protected:
    void SetUp() override
    {
        Window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window->Widget()));
        Window->Memo1->SetFocus();
        ASSERT_EQ(Window->ActiveControl(), Window->Memo1);
        Window->Noted.clear();
    }
    std::unique_ptr<TRecordingWindow> Window{new TRecordingWindow(nullptr)};
};

TEST_F(ActiveControl, FocusThatGoesElsewhereAndComesBackChangesNothing)
{
    QWidget elsewhere(Window->Widget());  // a widget of no control, as the menu bar is
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    elsewhere.show();
    elsewhere.setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(elsewhere.hasFocus());
    EXPECT_EQ(Window->ActiveControl(), Window->Memo1);
    Window->Memo1->SetFocus();
    EXPECT_EQ(Window->Noted, std::vector<std::string>{});

    elsewhere.setFocus(Qt::PopupFocusReason);
    Window->Memo2->SetFocus();
    EXPECT_EQ(Window->Noted, (std::vector<std::string>{"EXIT Memo1", "ENTER Memo2"}));
}

TEST_F(ActiveControl, AControlThatGoesWhileActiveIsNotExitedLater)
{
    delete Window->Memo1;
    EXPECT_EQ(Window->ActiveControl(), nullptr);
    Window->Memo2->SetFocus();
    EXPECT_EQ(Window->Noted, std::vector<std::string>{"ENTER Memo2"});
}

}  // namespace
