// Tab order: Tab and Shift+Tab move the focus through the log and the panel's controls, wrap
// round, never stop on the panel, and stop on a radio button only while it is checked. The window
// takes the Tab key itself; its release reaches the control that got the focus.

#include <string>
#include <vector>

#include "DemoFixture.h"

namespace {

struct Step {
    bool Forward;         // Tab, or Shift+Tab
    std::string FocusTo;  // the control that has the focus afterwards
    Lines Logged;         // every line that the step appends
};

class TabOrder : public DemoWindow {
protected:
    void Walk(const std::vector<Step>& steps)
    {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + (step.Forward ? "Tab" : "Shift+Tab") + " to " +
                         step.FocusTo);
            ClearLog();
            step.Forward ? Tab() : ShiftTab();
            EXPECT_EQ(NameOf(FocusedControl()), step.FocusTo);
            EXPECT_EQ(Log(), step.Logged);
        }
    }
};

TEST_F(TabOrder, TabVisitsTheMemoBoxTheButtonAndTheCheckBoxThenWrapsToTheLog)
{
    Walk({
        {true, "txtMemo", {"ENTER in a TMemo", "KEY UP in a TMemo", " "}},
        {true, "Button1", {"EXIT from a TMemo", " ", "ENTER in a TButton", "KEY UP in a TButton", " "}},
        {true, "CheckBox1", {"EXIT from a TButton", " ", "ENTER in a TCheckBox", "KEY UP in a TCheckBox", " "}},
        {true, "Memo1", {"EXIT from a TCheckBox", " "}},
        {true, "txtMemo", {"ENTER in a TMemo", "KEY UP in a TMemo", " "}},
    });
    EXPECT_EQ(Form1->txtMemo->Editor()->toPlainText().toStdString(), "This is a memo box.")
        << "Tab reached the memo box and was typed into it";
}

// Shift goes down in the control that has the focus and comes up in the one that got it; the Tab
// between them raises nothing but the focus change and its own release.
TEST_F(TabOrder, ShiftTabGoesBackwardsAndWrapsFromTheLogToTheLastStop)
{
    Walk({
        {false, "CheckBox1", {"ENTER in a TCheckBox", "KEY UP in a TCheckBox", " ", "KEY UP in a TCheckBox", " "}},
        {false,
         "Button1",
         {"KEY DOWN in a TCheckBox", "EXIT from a TCheckBox", " ", "ENTER in a TButton", "KEY UP in a TButton", " ",
          "KEY UP in a TButton", " "}},
        {false,
         "txtMemo",
         {"KEY DOWN in a TButton", "EXIT from a TButton", " ", "ENTER in a TMemo", "KEY UP in a TMemo", " ",
          "KEY UP in a TMemo", " "}},
        {false, "Memo1", {"KEY DOWN in a TMemo", "EXIT from a TMemo", " "}},
    });
}

// Which radio buttons the user clicks, and the one that is then a tab stop.
struct RadioCase {
    std::vector<std::string> Clicked;
    std::string Stop;
};

void PrintTo(const RadioCase& c, std::ostream* out)
{
    *out << "clicked";
    for (const std::string& name : c.Clicked) *out << ' ' << name;
    *out << ", stop " << c.Stop;
}

class RadioTabStop : public TabOrder, public testing::WithParamInterface<RadioCase> {};

TEST_P(RadioTabStop, OnlyTheCheckedRadioButtonIsVisitedAfterTheCheckBox)
{
    for (const std::string& name : GetParam().Clicked) Click(Control(name));
    Click(Form1->Memo1);
    ASSERT_EQ(FocusedControl(), Form1->Memo1);
    const std::string stop = GetParam().Stop;
    Walk({
        {true, "txtMemo", {"ENTER in a TMemo", "KEY UP in a TMemo", " "}},
        {true, "Button1", {"EXIT from a TMemo", " ", "ENTER in a TButton", "KEY UP in a TButton", " "}},
        {true, "CheckBox1", {"EXIT from a TButton", " ", "ENTER in a TCheckBox", "KEY UP in a TCheckBox", " "}},
        {true, stop, {"EXIT from a TCheckBox", " ", "ENTER in a TRadioButton", "KEY UP in a TRadioButton", " "}},
        {true, "Memo1", {"EXIT from a TRadioButton", " "}},
        {false, stop, {"ENTER in a TRadioButton", "KEY UP in a TRadioButton", " ", "KEY UP in a TRadioButton", " "}},
        {false,
         "CheckBox1",
         {"KEY DOWN in a TRadioButton", "EXIT from a TRadioButton", " ", "ENTER in a TCheckBox",
          "KEY UP in a TCheckBox", " ", "KEY UP in a TCheckBox", " "}},
    });
}

INSTANTIATE_TEST_SUITE_P(DemoWindow, RadioTabStop,
                         testing::Values(RadioCase{{"RadioButton1"}, "RadioButton1"},
                                         RadioCase{{"RadioButton2"}, "RadioButton2"},
                                         RadioCase{{"RadioButton3"}, "RadioButton3"},
                                         RadioCase{{"RadioButton1", "RadioButton3"}, "RadioButton3"},
                                         RadioCase{{"RadioButton3", "RadioButton2"}, "RadioButton2"}));

}  // namespace
