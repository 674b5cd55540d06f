// A window whose layout was made at another resolution than the display's is scaled on reading.

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"

namespace {

// Publishes one button, so that the test can follow scaling from the form down to a control that
// its layout places.
class TScaledForm : public TForm {
    DECLARE_CLASS(TScaledForm, TForm)
public:
    using TForm::TForm;
    static void Publish(TPublishedTable& table)
    {
        TPublished<TScaledForm>(table).Field("Button1", &TScaledForm::Button1);
    }
    // Null until reading the layout fills it through the published name; the test uses it
    // unchecked.
    TButton* Button1 = nullptr;
};
DEFINE_CLASS(TScaledForm)

TEST(Scaling, PositionsSizesAndFontsScaleByTheDisplaysResolutionOverTheLayouts)
{
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    // Multiplies before dividing, as whole numbers: at 96 dots per inch 15 becomes 30, and at 72
    // it becomes 22, the half cut off.
    auto scaled = [dpi](int stored) { return stored * dpi / 48; };
    TScaledForm* form = CreateComponent<TScaledForm>(nullptr);
    EXPECT_EQ(form->Width(), scaled(200));
    EXPECT_EQ(form->Height(), scaled(100));
    EXPECT_EQ(form->Font()->Height(), scaled(-11));
    EXPECT_EQ(form->PixelsPerInch(), dpi);
    TButton* button = form->Button1;
    EXPECT_EQ(button->Left(), scaled(10));
    EXPECT_EQ(button->Top(), scaled(20));
    EXPECT_EQ(button->Width(), scaled(30));
    EXPECT_EQ(button->Height(), scaled(15));
    // The button's height is scaled once from its own -8, not from the form's -11.
    EXPECT_EQ(button->Font()->Height(), scaled(-8));
    EXPECT_EQ(button->Widget()->geometry(), QRect(scaled(10), scaled(20), scaled(30), scaled(15)));
    // The form was created with a null owner, so the test deletes it.
    delete form;
}

}  // namespace
