// What assistive technology is told of the events window while it runs: a panel is named by its
// caption alone, and a control's hint is its description only while the hint is shown for it.

#include <QAccessible>

#include <gtest/gtest.h>

#include "DemoFixture.h"

namespace {

QString AccessibleText(TControl* control, QAccessible::Text text)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control->Widget());
    return accessible ? accessible->text(text) : "(no interface)";
}

std::string Name(TControl* control) { return AccessibleText(control, QAccessible::Name).toStdString(); }
std::string Description(TControl* control) { return AccessibleText(control, QAccessible::Description).toStdString(); }

// A panel without a caption shows no name, so it has none: a screen reader passes over it as
// layout instead of announcing "Panel1" whenever the focus enters a control on it.
TEST_F(DemoWindow, APanelIsAGroupingNamedByItsCaptionAlone)
{
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(Form1->Panel1->Widget());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->role(), QAccessible::Grouping);
    EXPECT_EQ(Name(Form1->Panel1), "");
    Form1->Panel1->SetCaption("&Samples");
    EXPECT_EQ(Name(Form1->Panel1), "Samples");
    Form1->Panel1->SetCaption("");
    EXPECT_EQ(Name(Form1->Panel1), "");
}

// The memos show no caption: the window names them for what they are, as the README does, and a
// control that shows no caption and is given no name is named by its component name.
TEST_F(DemoWindow, ControlsWithoutACaptionAreNamedForWhatTheyAreOrByTheirComponentName)
{
    EXPECT_EQ(Name(Form1->Memo1), "Log");
    EXPECT_EQ(Name(Form1->txtMemo), "Memo box");
    EXPECT_EQ(Name(Form1->Button1), "Button");
    Form1->Memo1->SetAccessibleName("");
    EXPECT_EQ(Name(Form1->Memo1), "Memo1");
    Form1->Memo1->SetAccessibleName("Log");
    EXPECT_EQ(Name(Form1->Memo1), "Log");
}

// The layout stores hints on the window, the memo box and the button, and shows none of them.
TEST_F(DemoWindow, NoControlIsDescribedByAHintThatIsNotShown)
{
    for (TControl* control : std::initializer_list<TControl*>{Form1, Form1->Memo1, Form1->Panel1, Form1->txtMemo,
                                                              Form1->Button1, Form1->CheckBox1, Form1->RadioButton1})
        EXPECT_EQ(Description(control), "") << control->Name().str();
}

TEST_F(DemoWindow, AHintDescribesItsControlWhileItIsShown)
{
    Form1->Button1->SetShowHint(true);
    EXPECT_EQ(Description(Form1->Button1), Form1->Button1->Hint().str());
    Form1->Button1->SetHint("Press me");
    EXPECT_EQ(Description(Form1->Button1), "Press me");
    Form1->Button1->SetShowHint(false);
    EXPECT_EQ(Description(Form1->Button1), "");
}

// The check box takes the panel's ShowHint; the memo box, which stores its own, keeps it.
TEST_F(DemoWindow, AControlThatTakesItsParentsShowHintIsDescribedAsItsParentSays)
{
    Form1->CheckBox1->SetHint("Tick it");
    EXPECT_EQ(Description(Form1->CheckBox1), "");
    Form1->Panel1->SetShowHint(true);
    EXPECT_EQ(Description(Form1->CheckBox1), "Tick it");
    EXPECT_EQ(Description(Form1->txtMemo), "");
    Form1->Panel1->SetShowHint(false);
    EXPECT_EQ(Description(Form1->CheckBox1), "");
}

}  // namespace
