/*
 * Wraps a Qt push button as a control whose click comes from the button's activation.
 */
#include "Button.h"

DEFINE_CLASS(TButton)

void TButton::RegisterProperties(TPropertyTable& table)
{
    TProperties<TButton>(table)
        .String("Caption", &TButton::SetCaption)
        .Boolean("Default", &TButton::SetDefault)
        .Boolean("Cancel", &TButton::SetCancel);
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner), FButton(new QPushButton)
{
    // Qt would otherwise let an auto-default button in a dialog answer the Enter key by itself.
    FButton->setAutoDefault(false);
    SetWidth(75);
    SetHeight(25);
    AttachWidget(FButton, TClickSource::Activated);
    SetTabStop(true);
}

void TButton::ApplyCaption() { FButton->setText(ToQString(Caption())); }
