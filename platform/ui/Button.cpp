#include "platform/ui/Button.h"

#include <QPushButton>

DEFINE_CLASS(TButton)

namespace {

// Enter presses the button as delivery says (see EventDelivery), not as a dialog's default.
QPushButton* NewPushButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner, NewPushButton(NewWidgetParent()), TClickSource::Activated)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}
