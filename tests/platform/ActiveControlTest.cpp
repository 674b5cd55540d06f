// The window's record of its active control: ENTER and EXIT come from its changes alone, and a
// control that goes while it is the active one leaves no trace in it.

#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"

namespace {

// A window of three memos that note, by name, each one entered and exited.
class TNotingForm : public TForm {
    DECLARE_CLASS(TNotingForm, TForm)
public:
    explicit TNotingForm(TComponent* AOwner) : TForm(AOwner)
    {
        for (int i = 0; i < 3; ++i) {
            TMemo* memo = new TMemo(this);
            memo->SetName("Memo" + AnsiString(std::to_string(i + 1)));
            memo->SetParent(this);
            memo->SetTop(100 * i);
            memo->OnEnter = TNotifyEvent(this, &TNotingForm::Entered);
            memo->OnExit = TNotifyEvent(this, &TNotingForm::Exited);
            Memos.push_back(memo);
        }
    }
    void Entered(TObject* sender) { Noted.push_back("enter " + Name(sender)); }
    void Exited(TObject* sender) { Noted.push_back("exit " + Name(sender)); }

    std::vector<TMemo*> Memos;
    std::vector<std::string> Noted;

private:
    static std::string Name(TObject* sender) { return static_cast<TComponent*>(sender)->Name().str(); }
};
DEFINE_CLASS(TNotingForm)

class ActiveControl : public testing::Test {
protected:
    void SetUp() override
    {
        Window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window->Widget()));
        Window->Memos[0]->SetFocus();
        ASSERT_EQ(Window->ActiveControl(), Window->Memos[0]);
        Window->Noted.clear();
    }
    std::unique_ptr<TNotingForm> Window{new TNotingForm(nullptr)};
};

TEST_F(ActiveControl, FocusThatGoesElsewhereAndComesBackChangesNothing)
{
    QWidget elsewhere(Window->Widget());  // a widget of no control, as the menu bar is
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    elsewhere.show();
    elsewhere.setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(elsewhere.hasFocus());
    EXPECT_EQ(Window->ActiveControl(), Window->Memos[0]);
    Window->Memos[0]->SetFocus();
    EXPECT_EQ(Window->Noted, std::vector<std::string>{});

    elsewhere.setFocus(Qt::PopupFocusReason);
    Window->Memos[1]->SetFocus();
    EXPECT_EQ(Window->Noted, (std::vector<std::string>{"exit Memo1", "enter Memo2"}));
}

TEST_F(ActiveControl, AControlThatGoesWhileActiveIsNotExitedLater)
{
    delete Window->Memos[0];
    EXPECT_EQ(Window->ActiveControl(), nullptr);
    Window->Memos[1]->SetFocus();
    EXPECT_EQ(Window->Noted, std::vector<std::string>{"enter Memo2"});
}

}  // namespace
