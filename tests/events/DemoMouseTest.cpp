// The mouse: a click on a control without the focus changes the focus first (EXIT, then ENTER),
// then logs MOUSE DOWN, the control's CLICK where it has one, and MOUSE UP. What makes a click
// differs by kind: a memo's is a left press and release inside it, a button's a press, a check
// box's each change of state, a radio button's becoming checked.

#include <QTest>

#include <string>
#include <vector>

#include "DemoFixture.h"

namespace {

// The lines of a click on a control that already has the focus.
Lines ClickLines(const std::string& className, bool clicks = true)
{
    Lines lines = {"MOUSE DOWN in a " + className};
    // Without clicks only the down and up lines remain, as for a radio button that is checked
    // already.
    if (clicks) lines.push_back("CLICK on a " + className);
    lines.push_back("MOUSE UP in a " + className);
    return lines;
}

// The blank line belongs to the exit and must be counted: going from one sample control to another
// by a click gives 2 lines of exit, 1 of entry and 3 of the click, 6 in all.
Lines Exit(const std::string& className) { return {"EXIT from a " + className, " "}; }
Lines Enter(const std::string& className) { return {"ENTER in a " + className}; }

class SampleClick : public DemoWindow, public testing::WithParamInterface<SampleControl> {};

TEST_P(SampleClick, FromTheLogEntersThenLogsDownClickAndUp)
{
    Click(Control(GetParam().Name));
    // No exit comes first, because the focus starts on the log and leaving the log is not logged.
    EXPECT_EQ(Log(), Enter(GetParam().ClassName) + ClickLines(GetParam().ClassName));
    EXPECT_EQ(NameOf(FocusedControl()), GetParam().Name);
}

TEST_P(SampleClick, ClickingTheLogAfterwardsLogsOnlyTheExit)
{
    FocusByClick(Control(GetParam().Name));
    Click(Form1->Memo1);
    // Memo1 has no handlers bound, so neither its entry nor the click on it adds a line. The
    // comparison also relies on FocusByClick leaving the log empty.
    EXPECT_EQ(Log(), Exit(GetParam().ClassName));
    EXPECT_EQ(FocusedControl(), Form1->Memo1);
}

INSTANTIATE_TEST_SUITE_P(DemoWindow, SampleClick, testing::ValuesIn(SampleControls()), ControlParamName);

TEST_F(DemoWindow, ClickingFromControlToControlExitsEachBeforeEnteringTheNext)
{
    // The step between two radio buttons shows that focus moves are logged even where both ends
    // have the same class. Each radio button is still unchecked when its turn comes, so each click
    // on the way has its CLICK line.
    const std::vector<SampleControl> path = {
        {"txtMemo", "TMemo"},
        {"Button1", "TButton"},
        {"CheckBox1", "TCheckBox"},
        {"RadioButton2", "TRadioButton"},
        {"RadioButton1", "TRadioButton"},
        {"Button1", "TButton"},
        {"txtMemo", "TMemo"},
    };
    FocusByClick(Control(path.front().Name));
    // Starts at 1 because the first control is only where the path begins: 7 entries make 6 moves.
    for (std::size_t i = 1; i < path.size(); ++i) {
        SCOPED_TRACE("from " + path[i - 1].Name + " to " + path[i].Name);
        ClearLog();
        Click(Control(path[i].Name));
        EXPECT_EQ(Log(), Exit(path[i - 1].ClassName) + Enter(path[i].ClassName) + ClickLines(path[i].ClassName));
        EXPECT_EQ(NameOf(FocusedControl()), path[i].Name);
    }
}

TEST_F(DemoWindow, AClickOnTheControlWithTheFocusChangesNoFocus)
{
    for (const SampleControl& sample : {SampleControl{"txtMemo", "TMemo"}, SampleControl{"Button1", "TButton"}}) {
        SCOPED_TRACE(sample.Name);
        FocusByClick(Control(sample.Name));
        Click(Control(sample.Name));
        EXPECT_EQ(Log(), ClickLines(sample.ClassName));
    }
}

TEST_F(DemoWindow, ClicksOnTheLogAndOnThePanelBetweenControlsLogNothing)
{
    Click(Form1->Memo1);
    EXPECT_EQ(Log(), Lines{}) << "the log already had the focus";

    FocusByClick(Form1->Button1);
    // Inside the panel, which is 177 high, but clear of its controls: they begin at x 12 or
    // further right, and the lowest, txtMemo, ends at y 169.
    QTest::mouseClick(Form1->Panel1->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 170));
    EXPECT_EQ(Log(), Lines{}) << "the panel is no control that takes the focus";
    EXPECT_EQ(FocusedControl(), Form1->Button1);
}

TEST_F(DemoWindow, TheCheckBoxClicksOnEachChangeOfState)
{
    Click(Form1->CheckBox1);
    EXPECT_TRUE(Form1->CheckBox1->Checked());
    EXPECT_EQ(Log(), Enter("TCheckBox") + ClickLines("TCheckBox"));

    ClearLog();
    Click(Form1->CheckBox1);
    EXPECT_FALSE(Form1->CheckBox1->Checked());
    EXPECT_EQ(Log(), ClickLines("TCheckBox"));
}

TEST_F(DemoWindow, CheckingARadioButtonClearsTheCheckedOneWithoutAClickForIt)
{
    Click(Form1->RadioButton1);
    ASSERT_TRUE(Form1->RadioButton1->Checked());

    ClearLog();
    Click(Form1->RadioButton2);
    // Holds a single CLICK line. The log names only the class, so a click for the button that was
    // cleared would show up as a second such line.
    EXPECT_EQ(Log(), Exit("TRadioButton") + Enter("TRadioButton") + ClickLines("TRadioButton"));
    EXPECT_FALSE(Form1->RadioButton1->Checked());
    EXPECT_TRUE(Form1->RadioButton2->Checked());
    EXPECT_FALSE(Form1->RadioButton3->Checked());

    ClearLog();
    Click(Form1->RadioButton2);
    EXPECT_EQ(Log(), ClickLines("TRadioButton", false)) << "the radio button was checked already";
    EXPECT_TRUE(Form1->RadioButton2->Checked());
}

// Presses that are no click: a release outside the control, or another button than the left.
struct NoClick {
    std::string Name;
    std::string ClassName;
    Qt::MouseButton Button;
    // A left press released inside would be a click, so the rows pair left with outside and right
    // with inside.
    bool ReleasedInside;
};

// googletest finds this overload through the type's namespace and prints a parameter as "Button1
// left outside" instead of its bytes.
void PrintTo(const NoClick& c, std::ostream* out)
{
    *out << c.Name << (c.Button == Qt::LeftButton ? " left" : " right") << (c.ReleasedInside ? " inside" : " outside");
}

class PressWithoutClick : public DemoWindow, public testing::WithParamInterface<NoClick> {};

TEST_P(PressWithoutClick, LogsDownAndUpButNoClickAndChangesNoState)
{
    const NoClick& c = GetParam();
    QWidget* target = MouseTarget(Control(c.Name));
    const QPoint inside = target->rect().center();
    // In the target's own coordinates, 20 pixels past its right and bottom edges: (109, 61) for a
    // target of 89 by 41.
    const QPoint outside(target->width() + 20, target->height() + 20);
    QTest::mousePress(target, c.Button, Qt::NoModifier, inside);
    // The release goes to the same widget even when the point is outside, as Qt delivers it while
    // the button is held down.
    QTest::mouseRelease(target, c.Button, Qt::NoModifier, c.ReleasedInside ? inside : outside);
    // The entry is expected for the right button too: either button moves the focus.
    EXPECT_EQ(Log(), Enter(c.ClassName) + ClickLines(c.ClassName, false));
    // Both are checked for each row, so a press on one control that changed the state of another
    // would fail too.
    EXPECT_FALSE(Form1->CheckBox1->Checked());
    EXPECT_FALSE(Form1->RadioButton1->Checked());
}

// With no naming function the eight tests are numbered from 0 to 7 in this order; the text from
// PrintTo tells which one ran.
INSTANTIATE_TEST_SUITE_P(DemoWindow, PressWithoutClick,
                         testing::Values(NoClick{"txtMemo", "TMemo", Qt::LeftButton, false},
                                         NoClick{"txtMemo", "TMemo", Qt::RightButton, true},
                                         NoClick{"Button1", "TButton", Qt::LeftButton, false},
                                         NoClick{"Button1", "TButton", Qt::RightButton, true},
                                         NoClick{"CheckBox1", "TCheckBox", Qt::LeftButton, false},
                                         NoClick{"CheckBox1", "TCheckBox", Qt::RightButton, true},
                                         NoClick{"RadioButton1", "TRadioButton", Qt::LeftButton, false},
                                         NoClick{"RadioButton1", "TRadioButton", Qt::RightButton, true}));

}  // namespace
