#pragma once
// Part of event delivery (see EventDelivery.h): the keys that the input method takes, heard in the
// order they were typed. This is the one part of delivery that knows the desktop's own events.

#include <memory>

class QAbstractNativeEventFilter;
class QCoreApplication;
class QKeyEvent;
class QMouseEvent;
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
// A click is delivered, to its window first, then to its widget: the keys typed before it that are
// still to be heard were typed where the focus is now, wherever the click moves it.
void ClickArriving(const QObject* receiver, const QMouseEvent& event);
// The characters that the input method composed as it let the key just delivered through: after
// the key's OnKeyDown, before its own character.
void HearPassedCharacters(TWinControl* control);
// A queued call (a signal from another thread or process) before and after it is handled: among
// them the answer of an input method of its own process to a key, where an answer that lets no
// key through means that the key was taken, and the characters that it composed.
void CallArriving(QObject* receiver);
void CallHandled(const QObject* receiver);
// Characters from the input method; true where they wait for their key's turn, or where they
// were heard already.
bool CharactersArrived(QObject* receiver, QInputMethodEvent& event);
// A key goes up in the control that did not hear it go down.
void HearUnseenPress(TWinControl* control, const QKeyEvent& release);

}  // namespace EventDelivery
