#include "RadioButton.h"

DEFINE_CLASS(TRadioButton)

void TRadioButton::RegisterProperties(TPropertyTable& table)
{
    TProperties<TRadioButton>(table)
        .String("Caption", &TRadioButton::SetCaption)
        .Boolean("Checked", &TRadioButton::SetChecked)
        .Enum("Alignment", &TRadioButton::SetAlignment, LeftRightIdents);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner), FButton(new QRadioButton)
{
    SetWidth(113);
    SetHeight(17);
    AttachWidget(FButton, TClickSource::Checked);
    SetParentColor(true);
    // The group's checked button is its one tab stop; the others follow it in and out.
    QObject::connect(FButton, &QAbstractButton::toggled, FButton, [this](bool checked) { SetTabStop(checked); });
    SetTabStop(false);
}

void TRadioButton::SetChecked(bool value)
{
    // The toolkit keeps a group's checked button checked; clearing it is a no-op, as for the user.
    FButton->setChecked(value);
}

void TRadioButton::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    FButton->setLayoutDirection(value == TLeftRight::taRightJustify ? Qt::LeftToRight : Qt::RightToLeft);
}

void TRadioButton::ApplyCaption() { FButton->setText(ToQString(Caption())); }
