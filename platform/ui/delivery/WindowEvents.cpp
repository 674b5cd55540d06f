#include "platform/ui/delivery/WindowEvents.h"

#include <QEvent>

#include "platform/ui/Form.h"
#include "platform/ui/delivery/EventFiring.h"
#include "platform/ui/delivery/FocusDelivery.h"
#include "platform/ui/delivery/InputLinks.h"

namespace EventDelivery {

void ClientResized(QObject* receiver)
{
    TWinControl* control = ClientOf(receiver);
    ForComponent(control, [control] { control->AlignControls(); });
}

// Closing asks the window; moves, resizes and changes of state keep its bounds and WindowState;
// the keyboard leaving it and coming back is the focus's affair.
void WindowChanged(QObject* receiver, QEvent* event)
{
    TCustomForm* form = FormOf(receiver);
    if (!form) return;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: ForComponent(form, [form] { form->WindowGeometryChanged(); }); break;
    case QEvent::WindowStateChange: ForComponent(form, [form] { form->WindowStateChanged(); }); break;
    case QEvent::Close: ForComponent(form, [form, event] { event->setAccepted(form->CloseRequested()); }); break;
    case QEvent::WindowDeactivate: ForComponent(form, [] { KeyboardLeft(); }); break;
    case QEvent::WindowActivate: ForComponent(form, [form] { KeyboardBack(form); }); break;
    default: break;
    }
}

}  // namespace EventDelivery
