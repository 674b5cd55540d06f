/*
 * Wraps a Qt check box as a control and gives its caption, state and alignment to layouts. The
 * state lives in the Qt box alone: State reads it back from there, and Checked and SetChecked go
 * through State and SetState, so there is no copy to keep in step. The alignment is also kept in a
 * field.
 */
#include "CheckBox.h"

DEFINE_CLASS(TCheckBox)

const TIdent LeftRightIdents[2] = {
    {"taLeftJustify", int(TLeftRight::taLeftJustify)},
    {"taRightJustify", int(TLeftRight::taRightJustify)},
};

namespace {

// The names that a layout may give for State, each with its enum value.
const TIdent StateIdents[] = {
    {"cbUnchecked", int(TCheckBoxState::cbUnchecked)},
    {"cbChecked", int(TCheckBoxState::cbChecked)},
    {"cbGrayed", int(TCheckBoxState::cbGrayed)},
};

}  // namespace

void TCheckBox::RegisterProperties(TPropertyTable& table)
{
    TProperties<TCheckBox>(table)
        .String("Caption", &TCheckBox::SetCaption)
        .Enum("State", &TCheckBox::SetState, StateIdents)
        .Boolean("Checked", &TCheckBox::SetChecked)
        .Boolean("AllowGrayed", &TCheckBox::SetAllowGrayed)
        .Enum("Alignment", &TCheckBox::SetAlignment, LeftRightIdents);
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner), FBox(new QCheckBox)
{
    SetWidth(97);
    SetHeight(17);
    AttachWidget(FBox, TClickSource::Toggled);
    SetParentColor(true);
    SetTabStop(true);
}

TCheckBoxState TCheckBox::State() const
{
    switch (FBox->checkState()) {
    case Qt::Checked: return TCheckBoxState::cbChecked;
    case Qt::PartiallyChecked: return TCheckBoxState::cbGrayed;
    default: return TCheckBoxState::cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState value)
{
    // Graying the box also turns AllowGrayed on, and a later change to checked or unchecked leaves
    // it on.
    if (value == TCheckBoxState::cbGrayed) FBox->setTristate(true);
    FBox->setCheckState(value == TCheckBoxState::cbChecked  ? Qt::Checked
                        : value == TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
}

void TCheckBox::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    // The value names the caption's side: taRightJustify puts the caption right of the box, which
    // is Qt's left-to-right direction.
    FBox->setLayoutDirection(value == TLeftRight::taRightJustify ? Qt::LeftToRight : Qt::RightToLeft);
}

void TCheckBox::ApplyCaption() { FBox->setText(ToQString(Caption())); }
