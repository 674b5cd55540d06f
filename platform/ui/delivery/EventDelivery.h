#pragma once
// Event delivery: the one place where the toolkit's events become the platform's events. The Qt
// application makes one TEventDelivery and passes every event through Before and After, around
// the toolkit's own handling; each is dispatched once, by its type, to the part that owns it.
//
// The parts, from the bottom:
//   EventFiring      how an event property fires (Fire, Guard), and when (Deliverable)
//   Registration     what controls, menus and windows link (their widgets, viewports, client
//                    areas, buttons' and menu commands' signals); InputLinks holds the links
//   SendInstead      an event that delivery sends in place of another is not delivered again
//   DeliveryState    everything that delivery remembers between events, owned by TEventDelivery
//   FocusDelivery    ENTER and EXIT, the window's active control, the keyboard leaving and back
//   MouseDelivery    MOUSE DOWN and UP
//   KeyDelivery      KEY DOWN, PRESS and UP; Tab, arrows, system keys, Ctrl's characters, Enter
//   HeldKeys         which control heard each key go down
//   MenuKeys         the Menu key, Shift+F10 and F10
//   ComposedKeys     dead keys, Compose and input methods; the one part that knows the desktop's
//                    own events (X11's keys, Wayland's composing)
//   PendingAnswers   a click waits for the input method's answers to the keys typed before it
//   Hints            pop-up hints
//   WindowEvents     closing, moving, resizing and state changes of a window; client areas
//
// What holds whatever the toolkit does:
//   - every ENTER is followed by its EXIT before the next ENTER, in the window's own record of its
//     active control; where else the focus goes meanwhile (the menu bar, a menu, another window)
//     changes nothing;
//   - every MOUSE DOWN heard in a control has its MOUSE UP there, with the click between them;
//   - the keys, one model for plain keys, dead keys, Compose and input methods:
//     - every physical key goes down (again for each repeat) in the control that had the focus when
//       it went down, and up where the keyboard is when it comes up: in the control that has the
//       focus then, or in the window's active control while something else holds the keyboard; one
//       that went down elsewhere goes up unheard, and one let go in another window is not heard;
//     - keys that reach the program together are heard in the order typed, and a modifier held over
//       a key goes down before it, also within a dead-key or Compose sequence;
//     - every character that the desktop commits, whoever composed it, is exactly one KEY PRESS, in
//       the control that receives it, in the order typed, and a memo holds exactly the characters
//       committed to it;
//     - keys that an input method takes are heard where and when they were typed (as it answers
//       for them), never later in another control: a click waits a while for the answers to the
//       keys typed before it;
//     - a composition still open when the focus moves is committed to the control that had it,
//       before its EXIT, and heard there once; the same characters that the input method commits
//       afterwards, with no key typed since, to another control are not heard (nor typed) again;
//     - a Tab that moves the focus is heard only going up, in the control it reached; system keys
//       and access keys as KeyDelivery and MenuKeys say;
//   - nothing is delivered to a component that is loading or being destroyed, and nothing reaches
//     one that has gone;
//   - an Exception that a handler raises is shown by the application object, and the program goes
//     on; an event that delivery sends in place of another is not delivered again.
// Each part's header states its own rules.

#include <memory>

class QAbstractNativeEventFilter;
class QCoreApplication;
class QEvent;
class QObject;

namespace EventDelivery {
struct TDeliveryState;
}

class TEventDelivery {
public:
    // Delivers the application's events from now on, starting afresh: the delivery before it, if
    // any, takes over again when this one goes.
    explicit TEventDelivery(QCoreApplication& application);
    ~TEventDelivery();
    TEventDelivery(const TEventDelivery&) = delete;
    TEventDelivery& operator=(const TEventDelivery&) = delete;

    // Around the toolkit's handling of each event. Before returns true when the event is used up.
    bool Before(QObject* receiver, QEvent* event);
    void After(QObject* receiver, QEvent* event);

    // What it has heard so far.
    EventDelivery::TDeliveryState& State() const { return *FState; }

private:
    // What delivery does before the toolkit handles the event.
    bool Take(QObject* receiver, QEvent* event);

    std::unique_ptr<EventDelivery::TDeliveryState> FState;
    TEventDelivery* FPrevious;
    std::unique_ptr<QAbstractNativeEventFilter> FNativeKeys;
};
