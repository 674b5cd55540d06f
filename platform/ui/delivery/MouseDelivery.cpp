#include "platform/ui/delivery/MouseDelivery.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/Keys.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/delivery/DeliveryState.h"
#include "platform/ui/delivery/EventFiring.h"
#include "platform/ui/delivery/InputLinks.h"

namespace EventDelivery {
namespace {

TMouseButton ButtonOf(Qt::MouseButton button)
{
    if (button == Qt::RightButton) return TMouseButton::mbRight;
    if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

// The event's point in the control's widget: the receiver is that widget, one inside it, or
// another window altogether (a pop-up menu that took the mouse).
QPoint PointIn(TControl* control, QObject* receiver, const QMouseEvent& event)
{
    QWidget* target = control->Widget();
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!target || !widget || widget == target) return event.position().toPoint();
    if (target->isAncestorOf(widget)) return widget->mapTo(target, event.position().toPoint());
    return target->mapFromGlobal(event.globalPosition()).toPoint();
}

void MouseEvent(TControl* control, QObject* receiver, const QMouseEvent& event, const TMouseEvent& handler,
                bool pressed)
{
    const QPoint at = PointIn(control, receiver, event);
    // Like the buttons held, the button that changes counts as down on a press, up on a release.
    Qt::MouseButtons buttons = event.buttons();
    buttons = pressed ? (buttons | event.button()) : (buttons & ~event.button());
    TShiftState shift = ShiftStateOf(event.modifiers(), buttons);
    if (event.type() == QEvent::MouseButtonDblClick) shift << TShiftFlag::ssDouble;
    Fire(control, handler, ButtonOf(event.button()), shift, Integer(at.x()), Integer(at.y()));
}

// A press moves the focus to the control before the control hears of the press, so that a click
// on a control without the focus comes after its focus change.
void FocusOnPress(TControl* control)
{
    auto* win = dynamic_cast<TWinControl*>(control);
    QWidget* widget = control->Widget();
    if (win && win->TakesFocus() && win->CanFocus() && !widget->hasFocus() && (widget->focusPolicy() & Qt::ClickFocus))
        widget->setFocus(Qt::MouseFocusReason);
}

}  // namespace

void MousePressed(QObject* receiver, const QMouseEvent& event)
{
    TControl* control = ControlOf(receiver);
    if (!control) return;
    FocusOnPress(control);
    State().ButtonsDown[event.button()] = control->Widget();
    MouseEvent(control, receiver, event, control->OnMouseDown, true);
}

// A button goes up in the control that heard it go down, wherever the toolkit delivers the
// release: also in a pop-up menu that the press opened. One that went down elsewhere goes up
// unheard.
void MouseReleased(QObject* receiver, const QMouseEvent& event)
{
    auto pressed = State().ButtonsDown.extract(event.button());
    TControl* control = pressed ? ControlOf(pressed.mapped()) : nullptr;
    if (!control) return;
    auto* widget = qobject_cast<QWidget*>(receiver);
    bool inside = ControlOf(receiver) == control && widget && widget->rect().contains(event.position().toPoint());
    if (event.button() == Qt::LeftButton && inside && control->ClickSource() == TClickSource::Release)
        Fire(control, control->OnClick);
    MouseEvent(control, receiver, event, control->OnMouseUp, false);
}

}  // namespace EventDelivery
