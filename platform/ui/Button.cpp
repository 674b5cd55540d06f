#include "platform/ui/Button.h"

#include <QPushButton>

DEFINE_CLASS(TButton)

namespace {

// Enter presses the button as delivery says (see EventDelivery), not as a dialog's default.
QPushButton* NewPushButton()
{
    auto* button = new QPushButton;
    button->setAutoDefault(false);
    return button;
}

}  // namespace

void TButton::RegisterProperties(TPropertyTable& table)
{
    TProperties<TButton>(table).Boolean("Default", &TButton::SetDefault).Boolean("Cancel", &TButton::SetCancel);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner, NewPushButton())
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}
