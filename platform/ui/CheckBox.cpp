/*
 * Keeps the check box's state in the toolkit's widget alone: State reads it from there and
 * SetState writes it there, so a user's tick and a value from a layout meet in one place.
 */
#include "platform/ui/CheckBox.h"

DEFINE_CLASS(TCheckBox)

void TCheckBox::RegisterProperties(TPropertyTable& table)
{
    TProperties<TCheckBox>(table)
        .Enum("State", &TCheckBox::SetState)
        .Boolean("Checked", &TCheckBox::SetChecked)
        .Boolean("AllowGrayed", &TCheckBox::SetAllowGrayed)
        .Enum<TLeftRight>("Alignment", &TCheckBox::SetAlignment);
}

TCheckBox::TCheckBox(TComponent* AOwner)
    : TButtonControl(AOwner, new QCheckBox(NewWidgetParent()), TClickSource::Toggled)
{
    SetBounds(0, 0, 97, 17);
    // The face around the box and behind the caption is the control's Color, not a button face.
    Button()->setBackgroundRole(QPalette::Window);
    // The colour itself is taken later, when SetParent calls ParentColorChanged.
    SetParentColor(true);
    SetTabStop(true);
}

TCheckBoxState TCheckBox::State() const
{
    switch (Box()->checkState()) {
    case Qt::Checked: return TCheckBoxState::cbChecked;
    case Qt::PartiallyChecked: return TCheckBoxState::cbGrayed;
    default: return TCheckBoxState::cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState value)
{
    // Graying turns AllowGrayed on, and a later cbChecked or cbUnchecked leaves it on.
    if (value == TCheckBoxState::cbGrayed) Box()->setTristate(true);
    // Going from unchecked to checked here emits toggled, so OnClick can fire for code as for the
    // user.
    Box()->setCheckState(value == TCheckBoxState::cbChecked  ? Qt::Checked
                         : value == TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
}
