/*
 * Sends each toolkit event, by its type, to the delivery function that handles it, partly ahead of
 * the toolkit's own handling and partly behind it. Before records a desktop event as in delivery
 * and asks Take, whose true result keeps the event from the toolkit; After drops the record and
 * runs what needs the toolkit to have finished. Both work on the state that the object owns, which
 * the free functions reach through Current.
 */
#include "platform/ui/delivery/EventDelivery.h"

#include <QAbstractNativeEventFilter>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

#include "platform/ui/delivery/ComposedKeys.h"
#include "platform/ui/delivery/DeliveryState.h"
#include "platform/ui/delivery/FocusDelivery.h"
#include "platform/ui/delivery/Hints.h"
#include "platform/ui/delivery/KeyDelivery.h"
#include "platform/ui/delivery/MenuKeys.h"
#include "platform/ui/delivery/MouseDelivery.h"
#include "platform/ui/delivery/SendInstead.h"
#include "platform/ui/delivery/WindowEvents.h"

namespace {

// The head of a chain linked through FPrevious, null while no delivery lives.
TEventDelivery* Current = nullptr;

}  // namespace

namespace EventDelivery {

TDeliveryState* CurrentState() { return Current ? &Current->State() : nullptr; }

}  // namespace EventDelivery

using namespace EventDelivery;

// FState is declared ahead of FPrevious, so the state exists before the exchange makes this object
// the current one.
TEventDelivery::TEventDelivery(QCoreApplication& application)
    : FState(std::make_unique<TDeliveryState>()), FPrevious(std::exchange(Current, this))
{
    FNativeKeys = WatchNativeKeys(application, FState->Composing);
}

TEventDelivery::~TEventDelivery()
{
    // The filter was given a reference into FState, so it goes first, while this delivery is still
    // current.
    FNativeKeys.reset();
    // Deliveries must end in the reverse order of their making: with A and then B made, B's end
    // makes A current again.
    Current = FPrevious;
}

bool TEventDelivery::Before(QObject* receiver, QEvent* event)
{
    // Noted while the toolkit delivers it, until After or until delivery takes it here; by the
    // event itself, as a handler that hands it on may clear its mark.
    auto& inDelivery = FState->Composing.DesktopEventsInDelivery;
    if (event->spontaneous()) inDelivery.push_back(event);
    const bool taken = Take(receiver, event);
    // After a taken event the record is dropped here. The comparison protects an outer event: if a
    // click's handling sends a non-spontaneous event that is taken, the list still ends with the
    // click.
    if (taken && !inDelivery.empty() && inDelivery.back() == event) inDelivery.pop_back();
    return taken;
}

bool TEventDelivery::Take(QObject* receiver, QEvent* event)
{
    // False lets the toolkit handle the substitute event as it stands.
    if (SendingInstead()) return false;
    switch (event->type()) {
    case QEvent::ToolTip: return HintRequested(receiver, *static_cast<QHelpEvent*>(event));
    case QEvent::FocusIn: FocusArrived(receiver, *static_cast<QFocusEvent*>(event)); return false;
    case QEvent::MouseButtonPress:
        // Runs before MousePressed so that keys still waiting are heard ahead of the click.
        ClickArriving(receiver, *static_cast<QMouseEvent*>(event));
        MousePressed(receiver, *static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseButtonDblClick: MousePressed(receiver, *static_cast<QMouseEvent*>(event)); return false;
    // Qt sends this before the KeyPress of the same key, so CatchUp can run twice for one key.
    case QEvent::ShortcutOverride: CatchUp(*static_cast<QKeyEvent*>(event)); return false;
    case QEvent::KeyPress:
        CatchUp(*static_cast<QKeyEvent*>(event));
        return KeyPressed(receiver, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        CatchUp(*static_cast<QKeyEvent*>(event));
        return KeyReleased(receiver, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: return CharactersArrived(receiver, *static_cast<QInputMethodEvent*>(event));
    case QEvent::ContextMenu: return KeyboardMenuRequested(receiver, *static_cast<QContextMenuEvent*>(event));
    case QEvent::MetaCall: CallArriving(receiver); return false;
    default: return false;
    }
}

void TEventDelivery::After(QObject* receiver, QEvent* event)
{
    auto& inDelivery = FState->Composing.DesktopEventsInDelivery;
    if (!inDelivery.empty() && inDelivery.back() == event) inDelivery.pop_back();
    switch (event->type()) {
    case QEvent::MouseButtonRelease: MouseReleased(receiver, *static_cast<QMouseEvent*>(event)); break;
    case QEvent::MetaCall: CallHandled(receiver); break;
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
