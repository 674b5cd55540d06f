// Loading a window shows each control's font and colour once, when loading ends, however often
// its layout changes them; a control that follows its parent's font shows it through its widget's
// parent. Once loaded, a change shows at once.

#include <QApplication>

#include <gtest/gtest.h>

#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

namespace {

// A panel that counts how often it shows its font and its colour on its widget.
class TCountingPanel : public TPanel {
    DECLARE_CLASS(TCountingPanel, TPanel)
public:
    using TPanel::TPanel;
    int FontsShown = 0;
    int ColorsShown = 0;

protected:
    void ApplyFont() override
    {
        ++FontsShown;
        TPanel::ApplyFont();
    }
    void ApplyColor() override
    {
        ++ColorsShown;
        TPanel::ApplyColor();
    }
};
DEFINE_CLASS(TCountingPanel)

class TLoadedLookForm : public TForm {
    DECLARE_CLASS(TLoadedLookForm, TForm)
public:
    using TForm::TForm;
    static void Publish(TPublishedTable& table)
    {
        TPublished<TLoadedLookForm>(table)
            .Field("Outer", &TLoadedLookForm::Outer)
            .Field("Inner", &TLoadedLookForm::Inner)
            .Field("Same", &TLoadedLookForm::Same);
    }
    TCountingPanel* Outer = nullptr;
    TCountingPanel* Inner = nullptr;
    TCountingPanel* Same = nullptr;  // in Outer's colour
};
DEFINE_CLASS(TLoadedLookForm)

class LoadedLook : public testing::Test {
protected:
    void SetUp() override { form.reset(CreateComponent<TLoadedLookForm>(nullptr)); }
    std::unique_ptr<TLoadedLookForm> form;
};

TEST_F(LoadedLook, EachControlShowsItsFontAndColourOnceWhenLoadingEnds)
{
    EXPECT_EQ(form->Outer->FontsShown, 1) << "five font properties, one font shown";
    EXPECT_EQ(form->Outer->ColorsShown, 1);
    EXPECT_EQ(form->Inner->FontsShown, 0) << "a control that follows its parent's font needs none of its own";
    EXPECT_EQ(form->Inner->ColorsShown, 1);
}

TEST_F(LoadedLook, TheWidgetsShowWhatTheLayoutSays)
{
    const QWidget* outer = form->Outer->Widget();
    const QWidget* inner = form->Inner->Widget();
    EXPECT_EQ(form->Widget()->font().pixelSize(), 13);
    EXPECT_EQ(outer->font().pixelSize(), 16);
    EXPECT_TRUE(outer->font().bold());
    EXPECT_EQ(inner->font(), outer->font());
    EXPECT_EQ(inner->palette().color(QPalette::WindowText), QColor(Qt::white))
        << "the text colour of the font followed";
    EXPECT_EQ(form->Widget()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(outer->palette().color(QPalette::Window), ToQColor(clBtnFace));
    EXPECT_EQ(inner->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(outer->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(LoadedLook, OnceLoadedAChangeShowsAtOnceAndReachesTheControlsThatFollow)
{
    form->Outer->Font()->SetHeight(-20);
    form->Outer->Font()->SetColor(clBlack);
    form->Inner->SetColor(clWhite);
    EXPECT_EQ(form->Outer->Widget()->font().pixelSize(), 20);
    EXPECT_EQ(form->Inner->Widget()->font().pixelSize(), 20);
    EXPECT_EQ(form->Inner->Widget()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(form->Inner->Widget()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(form->Inner->ParentFont());
}

// A control in its parent's colour shows it through its parent's widget, with no palette and no
// background of its own; once the parent shows another, it keeps its own.
TEST_F(LoadedLook, AControlInItsParentsColourShowsItThroughItsParentUntilTheParentChanges)
{
    QWidget* same = form->Same->Widget();
    EXPECT_EQ(form->Same->ColorsShown, 0);
    EXPECT_FALSE(same->autoFillBackground());
    EXPECT_EQ(same->palette().color(QPalette::Window), ToQColor(clBtnFace));

    form->Outer->SetColor(clWhite);
    EXPECT_EQ(form->Outer->Widget()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(same->palette().color(QPalette::Window), ToQColor(clBtnFace)) << "the colour of its own stays";
    EXPECT_TRUE(same->autoFillBackground());
    EXPECT_EQ(form->Inner->Widget()->palette().color(QPalette::Window), QColor(Qt::black));
}

// The font's colour is the text's while a control is enabled; a disabled control's text shows as
// the desktop shows disabled text, whatever the font's colour.
TEST_F(LoadedLook, ADisabledControlsTextIsTheDesktopsDisabledText)
{
    const QWidget* outer = form->Outer->Widget();
    const QPalette desktop = QApplication::palette(outer);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        EXPECT_EQ(outer->palette().color(QPalette::Active, role), QColor(Qt::white)) << role;
        EXPECT_EQ(outer->palette().color(QPalette::Inactive, role), QColor(Qt::white)) << role;
        EXPECT_EQ(outer->palette().color(QPalette::Disabled, role), desktop.color(QPalette::Disabled, role)) << role;
        EXPECT_NE(desktop.color(QPalette::Disabled, role), QColor(Qt::white)) << role;
    }
}

}  // namespace
