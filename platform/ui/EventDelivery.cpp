/*
 * Routes each toolkit event by its type to the part of delivery that handles it, and keeps the
 * links that tell those parts which control an object belongs to. Attach and its companions make
 * the links, and Detach removes them. Before runs ahead of the toolkit's handling and can use an
 * event up by returning true; After runs behind it and can only react. Guard keeps exceptions from
 * unwinding into the toolkit.
 */
#include "platform/ui/EventDelivery.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
#include <exception>

#include "platform/core/Exceptions.h"

#include "platform/ui/ClickWiring.h"
#include "platform/ui/ComposedKeys.h"
#include "platform/ui/DeliveryLinks.h"
#include "platform/ui/FocusDelivery.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Host.h"
#include "platform/ui/KeyDelivery.h"
#include "platform/ui/MenuKeys.h"
#include "platform/ui/MouseDelivery.h"
#include "platform/ui/Substitution.h"
#include "platform/ui/WindowEvents.h"

namespace EventDelivery {

void Attach(TControl* control, QWidget* widget)
{
    LinkInput(control, widget);
    // The cast gives null for a widget that is not a button, so such a widget gets its input link
    // but no click signals here.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) ConnectClicks(button);
}

void AddInputObject(TControl* control, QObject* object) { LinkInput(control, object); }

void AttachClientArea(TWinControl* control, QWidget* client) { LinkClientArea(control, client); }

void Detach(TControl* control)
{
    // The links go first, so that an event caused by the form's own clean-up no longer finds this
    // control.
    Unlink(control);
    if (TCustomForm* form = GetParentForm(control)) form->ControlGoing(control);
}

bool Before(QObject* receiver, QEvent* event)
{
    // The substitute event goes straight to the toolkit; handling it here would fire the same
    // handlers twice.
    if (Substitution::Active()) return false;
    switch (event->type()) {
    case QEvent::ToolTip: return HintRequested(receiver, *static_cast<QHelpEvent*>(event));
    case QEvent::FocusIn: FocusArrived(receiver, *static_cast<QFocusEvent*>(event)); return false;
    case QEvent::MouseButtonPress:
        ClickArriving(*static_cast<QMouseEvent*>(event));
        MousePressed(receiver, *static_cast<QMouseEvent*>(event));
        return false;
    // Qt sends the second press of a double click as this type instead of MouseButtonPress, so
    // without this case that press would go unheard.
    case QEvent::MouseButtonDblClick: MousePressed(receiver, *static_cast<QMouseEvent*>(event)); return false;
    // Qt sends this ahead of the KeyPress for the same key, so CatchUp can meet one key twice.
    case QEvent::ShortcutOverride: CatchUp(*static_cast<QKeyEvent*>(event)); return false;
    case QEvent::KeyPress:
        CatchUp(*static_cast<QKeyEvent*>(event));
        return KeyPressed(receiver, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        CatchUp(*static_cast<QKeyEvent*>(event));
        return KeyReleased(receiver, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: return CharactersArrived(receiver, *static_cast<QInputMethodEvent*>(event));
    case QEvent::ContextMenu: return KeyboardMenuRequested(receiver, *static_cast<QContextMenuEvent*>(event));
    // Queued calls arrive as MetaCall; AnswerHandled in After closes the bracket opened here.
    case QEvent::MetaCall: AnswerArriving(receiver); return false;
    default: return false;
    }
}

void After(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: MouseReleased(receiver, *static_cast<QMouseEvent*>(event)); break;
    case QEvent::MetaCall: AnswerHandled(receiver); break;
    case QEvent::FocusOut: WindowLostKeyboard(receiver); break;
    case QEvent::Resize:
        ClientResized(receiver);
        WindowChanged(receiver, event);
        break;
    case QEvent::Move:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: WindowChanged(receiver, event); break;
    case QEvent::Close:
        MenuClosed(receiver);
        WindowChanged(receiver, event);
        break;
    default: break;
    }
}

void Guard(const std::function<void()>& code)
{
    try {
        code();
    } catch (const Exception& e) {
        // With no host, the message goes to the error stream and Guard returns normally.
        if (THost* host = THost::Current()) host->HandleException(e);
        else std::fprintf(stderr, "%s\n", e.Message().c_str());
    } catch (...) {
        // Nothing may unwind through the toolkit: the exception leaves Run instead.
        if (THost* host = THost::Current()) host->AbandonRun(std::current_exception());
        else std::terminate();
    }
}

}  // namespace EventDelivery
