#include "platform/ui/ButtonControl.h"

DEFINE_CLASS(TButtonControl)

void TButtonControl::RegisterProperties(TPropertyTable& table)
{
    TProperties<TButtonControl>(table).String("Caption", &TButtonControl::SetCaption);
}

TButtonControl::TButtonControl(TComponent* AOwner, QAbstractButton* button) : TWinControl(AOwner)
{
    AttachWidget(button);
}

void TButtonControl::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    Button()->setLayoutDirection(value == TLeftRight::taRightJustify ? Qt::LeftToRight : Qt::RightToLeft);
}

void TButtonControl::ApplyCaption() { Button()->setText(ToQString(Caption())); }
