#pragma once
// Part of event delivery (see EventDelivery.h): the keys that the input method takes, heard in the
// order they were typed. This is the one part of delivery that knows the desktop's own events.

class QKeyEvent;
class QObject;
class QInputMethodEvent;
class TWinControl;

namespace EventDelivery {

// The toolkit delivers a key (also for a shortcut check): the keys that the input method took
// before it are heard first.
void CatchUp(const QKeyEvent& event);
// Characters from the input method; true where they wait for their key's turn.
bool CharactersArrived(QObject* receiver, QInputMethodEvent& event);
// A key goes up in the control that did not hear it go down.
void HearUnseenPress(TWinControl* control);

}  // namespace EventDelivery
