/*
 * Gives each test a new events window and drives it with Qt mouse and key events, then reads the
 * outcome from the lines in Memo1 and from Qt's focus widget. The helpers reach the window through
 * the global Form1, so they work only between SetUp and TearDown. Those that set the focus clear
 * the log last, so that a following Log() holds only what later input caused.
 */
#include "DemoFixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <stdexcept>

#include "platform/app/Application.h"

#include "shell/MainForm.h"

void DemoWindow::SetUp()
{
    Application = new TApplication(nullptr);
    Application->CreateForm(TForm1Class, &Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    // Qt reports a focus widget only while a window is active, and PressKey and FocusedControl
    // both rely on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Widget())) << "the events window never became active";
}

void DemoWindow::TearDown()
{
    delete Application;
    Application = nullptr;
    // Cleared so that the next SetUp's check cannot pass on this test's pointer.
    Form1 = nullptr;
}

Lines DemoWindow::Log()
{
    Lines lines;
    for (const AnsiString& line : Form1->Memo1->Lines()->ToVector()) lines.push_back(line.str());
    return lines;
}

void DemoWindow::ClearLog() { Form1->Memo1->Lines()->Clear(); }

QWidget* DemoWindow::MouseTarget(TControl* control)
{
    // A text editor of this kind takes mouse events on its viewport.
    if (auto* memo = dynamic_cast<TMemo*>(control)) return memo->Editor()->viewport();
    return control->Widget();
}

void DemoWindow::Click(TControl* control)
{
    QWidget* target = MouseTarget(control);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}

void DemoWindow::FocusByClick(TControl* control)
{
    Click(control);
    ClearLog();
}

void DemoWindow::FocusFromProgram(TWinControl* control)
{
    control->SetFocus();
    ClearLog();
}

void DemoWindow::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr) << "no widget has the focus to take the key";
    QTest::keyPress(before, key, modifiers);
    // Read again because the press may move the focus: Tab on Button1 sends its release to
    // CheckBox1. A failed assertion leaves only this function, and the test goes on.
    QWidget* after = QApplication::focusWidget();
    ASSERT_NE(after, nullptr) << "the focus was lost while the key was down";
    QTest::keyRelease(after, key, modifiers);
}

TWinControl* DemoWindow::FocusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    for (int i = 0; focus && i < Form1->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TWinControl*>(Form1->Components(i)); control && control->Widget() == focus)
            return control;
    return nullptr;
}

TWinControl* DemoWindow::Control(const std::string& name)
{
    auto* control = dynamic_cast<TWinControl*>(Form1->FindComponent(AnsiString(name)));
    // Also thrown when the name belongs to a component that is no TWinControl.
    if (!control) throw std::logic_error("the events window has no control named " + name);
    return control;
}

std::string NameOf(const TComponent* component) { return component ? component->Name().str() : "nothing"; }

Lines operator+(Lines first, const Lines& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::vector<SampleControl>& SampleControls()
{
    static const std::vector<SampleControl> samples = {
        {"txtMemo", "TMemo"},
        {"Button1", "TButton"},
        {"CheckBox1", "TCheckBox"},
        {"RadioButton1", "TRadioButton"},
        {"RadioButton2", "TRadioButton"},
        {"RadioButton3", "TRadioButton"},
    };
    return samples;
}

void PrintTo(const SampleControl& control, std::ostream* out) { *out << control.Name; }

// Test names need to be unique and made of letters and digits, so the sample names must be too.
std::string ControlParamName(const testing::TestParamInfo<SampleControl>& info) { return info.param.Name; }
