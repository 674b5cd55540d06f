#include "platform/ui/ButtonControl.h"

DEFINE_CLASS(TButtonControl)

const TIdent TButtonControl::AlignmentIdents[2] = {
    {"taLeftJustify", int(TLeftRight::taLeftJustify)},
    {"taRightJustify", int(TLeftRight::taRightJustify)},
};

void TButtonControl::RegisterProperties(TPropertyTable& table)
{
    TProperties<TButtonControl>(table).String("Caption", &TButtonControl::SetCaption);
}

TButtonControl::TButtonControl(TComponent* AOwner, QAbstractButton* button) : TWinControl(AOwner)
{
    // The desktop composes characters for whatever control has the focus: a button hears them
    // as key presses, although it puts them nowhere.
    button->setAttribute(Qt::WA_InputMethodEnabled);
    AttachWidget(button);
}

void TButtonControl::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    Button()->setLayoutDirection(value == TLeftRight::taRightJustify ? Qt::LeftToRight : Qt::RightToLeft);
}

void TButtonControl::ApplyCaption() { Button()->setText(ToQString(Caption())); }
