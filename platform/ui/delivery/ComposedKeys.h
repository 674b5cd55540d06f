#pragma once
// Part of event delivery (see EventDelivery.h): the keys that the input method takes, heard in the
// order they were typed. This is the one part of delivery that knows the desktop's own events.

#include <memory>

class QAbstractNativeEventFilter;
class QCoreApplication;
class QKeyEvent;
class QObject;
class QInputMethodEvent;
class TWinControl;

namespace EventDelivery {

struct TComposing;

// Notes the keys as the desktop reports them, into the delivery's own record, so that keys that
// the input method takes are heard too; the watch stands as long as the event delivery that made it.
std::unique_ptr<QAbstractNativeEventFilter> WatchNativeKeys(QCoreApplication& application, TComposing& composing);

// The toolkit delivers a key (also for a shortcut check): the keys that the input method took
// before it are heard first.
void CatchUp(const QKeyEvent& event);
// Characters from the input method; true where they wait for their key's turn.
bool CharactersArrived(QObject* receiver, QInputMethodEvent& event);
// A key goes up in the control that did not hear it go down.
void HearUnseenPress(TWinControl* control);

}  // namespace EventDelivery
