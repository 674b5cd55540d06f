#include "platform/ui/Button.h"

#include <QKeyEvent>
#include <QPushButton>

DEFINE_CLASS(TButton)

namespace {

// Enter presses the button that has the focus, as Space does, at once rather than on the key's
// release; a held Enter presses it once.
class PushButton : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QPushButton::keyPressEvent(event);
        if (!event->isAutoRepeat()) click();
        event->accept();
    }
};

QPushButton* NewPushButton()
{
    auto* button = new PushButton;
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner, NewPushButton())
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}
