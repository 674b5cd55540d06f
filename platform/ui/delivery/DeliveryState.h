#pragma once
// Everything that event delivery remembers between events, in one object: the event delivery
// that the application makes owns it (EventDelivery.h), and a delivery made afresh (in a test,
// say) starts with none of what an earlier one heard.

#include <QPointer>
#include <QString>
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QContextMenuEvent;
class QInputMethodEvent;
class QObject;
class QWidget;
class TControl;

class QEvent;

namespace EventDelivery {

// Which control the input of each toolkit object is, and which control's aligned children each
// client area places (InputLinks.h).
struct TInputLinks {
    struct TLink {
        TControl* Input = nullptr;     // the control whose input the object's is
        TControl* ClientOf = nullptr;  // the control whose aligned children the object places
    };
    std::unordered_map<const QObject*, TLink> Links;
    // The objects linked to each control, so that a control that goes forgets them without a
    // search through every link: freeing many controls stays as cheap as making them.
    std::unordered_map<const TControl*, std::vector<const QObject*>> Linked;
};

// A key going down or up as the X server reported it, before the input method saw it; the
// characters that the input method composed when it took the key, and the object they were for
// (ComposedKeys.h).
struct TNativeKey {
    std::uint32_t Code = 0;  // the X key code, the toolkit's native scan code
    std::uint32_t Time = 0;
    bool Press = false;
    // Where the key was typed, once a click after it has moved the focus; until then, the focus.
    bool Pinned = false;
    QPointer<QWidget> TypedIn;
    bool Answered = false;  // by an input method of its own process, which did not let it through
    // What the input method sent while it composed for the key (characters, and the changes of
    // its composition that came after them), in their order.
    std::vector<std::unique_ptr<QInputMethodEvent>> Composed;
    QPointer<QObject> ComposedFor;
};

// Characters committed with no key of their own (the toolkit's commit as the focus moves), and
// how many keys had gone down by then; and the input method's calls not answered by then, for
// keys that went down before it (Wayland: an answer stands for a key typed).
struct TKeylessCommit {
    QString Text;
    QPointer<QObject> For;
    std::uint64_t PressesBefore = 0;
    std::vector<const QObject*> CallsBefore;
};

struct TComposing {
    // The keys that the X server reported and the toolkit has not delivered yet, in their order.
    std::deque<TNativeKey> Unheard;
    // The key last delivered, which the toolkit may deliver again to another receiver, with the
    // characters that the input method composed as it let the key through.
    std::optional<TNativeKey> LastDelivered;
    // The input method answers each key later (it runs in a process of its own), and whether
    // the answer being handled let its key through.
    bool Answers = false;
    const QObject* Answering = nullptr;
    // The queued calls being handled, innermost last, and whether each is a signal of another
    // process.
    struct TCall {
        const QObject* Receiver = nullptr;
        bool FromOtherProcess = false;
    };
    std::vector<TCall> Calls;
    bool DeliveredWithAnswer = false;
    std::uint64_t Presses = 0;  // keys gone down while the input method could take them
    std::optional<TKeylessCommit> LastKeyless;
    // The toolkit composes from keys that it takes unseen (Wayland).
    bool PressesTakenUnseen = false;
    // What an input method of its own process sent ahead of its answer to a key that the desktop
    // reports only through that answer (Wayland), waiting for the key.
    TNativeKey AheadOfAnswer;
    // The modifiers whose keys the toolkit delivered going down, and those whose keys it took
    // unseen, heard going down as they were found held (Wayland).
    Qt::KeyboardModifiers HeardModifiers;
    Qt::KeyboardModifiers UnseenModifiers;
    // The desktop's events (key, mouse, paint, window) that the toolkit is delivering, one inside
    // another.
    std::vector<const QEvent*> DesktopEventsInDelivery;
    // The answers to keys typed before a click, which the click waits for (PendingAnswers.h); while
    // one is handled, the toolkit delivers what it lets through at once, and whether it did so
    // before.
    std::vector<const QObject*> AwaitedAnswers;
    // The answers handled already, until the input method's module frees them.
    std::vector<QPointer<QObject>> ArrivedAnswers;
    std::optional<Qt::KeyboardModifiers> HeldAtClick;  // the modifiers held down as the click came
    bool DeliveringAnswer = false;
    bool WasSynchronous = false;
};

// The context menu that waits for its key to go down, and the widget it is for (MenuKeys.h).
struct THeldMenu {
    std::unique_ptr<QContextMenuEvent> Event;
    QPointer<QObject> For;
};

struct TDeliveryState {
    TInputLinks Input;
    // The keys held down, by the physical key, each with the widget of the control that heard it
    // go down, or none where it went elsewhere (HeldKeys.h). A key keeps its entry once it has gone
    // up, marked so, for its next press: no entry is made and freed again for each key typed.
    struct THeldKey {
        bool Down = false;
        QPointer<QWidget> HeardIn;
    };
    std::unordered_map<std::uint64_t, THeldKey> KeysDown;
    // The mouse buttons held down, each with the widget of the control that heard it go down
    // (MouseDelivery.h).
    std::unordered_map<int, QPointer<QWidget>> ButtonsDown;
    TComposing Composing;
    THeldMenu HeldMenu;
    // Events that delivery sends in place of others, on their way (SendInstead.h).
    int SendingInstead = 0;
};

// The state of the event delivery made last that still lives, or null where there is none (a
// build tool's plain Qt application, say). Parts that run only as delivery dispatches an event
// use State(); what may run without one (registration, signals, timers) asks CurrentState().
TDeliveryState* CurrentState();
inline TDeliveryState& State() { return *CurrentState(); }

}  // namespace EventDelivery
