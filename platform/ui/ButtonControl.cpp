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

TButtonControl::TButtonControl(TComponent* AOwner, QAbstractButton* button, TClickSource clicks)
    : TWinControl(AOwner), FButton(button)
{
    AttachWidget(button, clicks);
}

void TButtonControl::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    FButton->setLayoutDirection(value == TLeftRight::taRightJustify ? Qt::LeftToRight : Qt::RightToLeft);
}

void TButtonControl::ApplyCaption() { FButton->setText(ToQString(Caption())); }
