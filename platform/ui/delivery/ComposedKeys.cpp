#include "platform/ui/delivery/ComposedKeys.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Keys.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/delivery/DeliveryState.h"
#include "platform/ui/delivery/EventFiring.h"
#include "platform/ui/delivery/HeldKeys.h"
#include "platform/ui/delivery/InputLinks.h"
#include "platform/ui/delivery/PendingAnswers.h"
#include "platform/ui/delivery/SendInstead.h"

// On X11 the input method sees each key before the toolkit queues it for delivery. A key that
// only starts a character (a dead key, Compose and the keys after it) it keeps; for the key that
// completes one it sends the character at once, ahead of the keys still queued before it. So the
// keys are noted as the X server reports them, with the control that had the focus, and each key
// that the input method took is heard in its place, in that control: when the toolkit delivers a
// key reported after it, or once the toolkit has delivered all that it queued.
//
// An input method of its own process (ibus, fcitx5) answers each key later, in the order the keys
// were typed, and sends what a key composed just before its answer: so the characters that arrive
// are the oldest unanswered key's, and an answer that lets no key through means that the key was
// taken, which is heard at once, where it was typed. When the focus moves, the toolkit commits
// what is still being composed to the control that had it; the input method may commit the same
// again to the control that has the focus by then, which is not heard (nor typed) twice.
//
// On Wayland the toolkit composes by itself from the keys that the compositor gives it, and
// delivers no press of a key that it composes with, only the release. So a release of a key that
// was not heard going down is such a key's: the key that completed a character goes down with its
// characters, as they arrive; one that only started a character goes down just before it goes up.
// The toolkit composes as it reads the keys, and hands the characters over at once, while it
// queues every other key for delivery: the keys queued before them are delivered first, so that
// keys read together (typed fast, or while the program was busy) keep their order. A modifier
// pressed while a character is being composed is taken unseen too: it goes down, found held by
// the key after it, just before that key, and goes up as it is let go.
//
// An input method of its own process on Wayland sees each key before the toolkit does, and the
// toolkit delivers only what it lets through, once it has answered: so the characters that it
// sends ahead of an answer wait for it. Where the answer lets the key through, they are heard
// after the key's KEY DOWN, before its own character; where it took the key, they are heard as
// that key goes down. What the toolkit commits as the focus moves is no key's, as on X11, and the
// same characters that the input method commits again, with no key answered since, are not heard.

namespace EventDelivery {
namespace {

// The key that completed a character where its press was taken unseen: it is held down under
// this code, as the toolkit cannot tell which key it was.
constexpr std::uint64_t ComposingKey = std::uint64_t(1) << 33;

bool SameKey(const TNativeKey& native, const QKeyEvent& event)
{
    const bool press = event.type() != QEvent::KeyRelease;  // a shortcut check is about a press
    return native.Press == press && native.Code == event.nativeScanCode() && native.Time == event.timestamp();
}

TShiftState ModifiersHeld() { return ShiftStateOf(QApplication::keyboardModifiers()); }

// The modifiers that the desktop holds down now, its keys' presses heard or not; as a click came,
// while the answers it waits for are delivered: keys typed since may have reached the program.
Qt::KeyboardModifiers ModifiersHeldNow()
{
    const auto& atClick = State().Composing.HeldAtClick;
    return atClick ? *atClick : QGuiApplication::queryKeyboardModifiers();
}

// The modifier that a modifier key holds; none for another key.
Qt::KeyboardModifiers ModifierOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

// Notes the modifier keys that the toolkit delivers going down and up (Wayland).
void NoteModifierKey(TComposing& composing, const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifier = ModifierOf(event.key());
    if (event.type() == QEvent::KeyRelease) composing.HeardModifiers &= ~modifier;
    else composing.HeardModifiers |= modifier;
}

// The modifiers held (`held`) whose keys went down unseen go down now, in the control, before the
// key that found them held.
void HearUnseenModifiers(TWinControl* control, Qt::KeyboardModifiers held)
{
    TComposing& composing = State().Composing;
    for (const int qtKey : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}) {
        const Qt::KeyboardModifiers modifier = ModifierOf(qtKey);
        if (!(held & modifier) || ((composing.HeardModifiers | composing.UnseenModifiers) & modifier)) continue;
        composing.UnseenModifiers |= modifier;
        Word key = VirtualKeyOf(qtKey);
        Fire(control, control->OnKeyDown, key, ModifiersHeld());
    }
}

// The characters as the control's OnKeyPress leaves them, one at a time: a handler that sets Key
// to 0 drops the character, one that changes it gives another.
QString PressedCharacters(TWinControl* control, const QString& text)
{
    QString kept;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString typed = text.mid(at, length);
        at += length;
        Char character = FromQString(typed)[0];
        const Char given = character;
        Fire(control, control->OnKeyPress, character);
        if (character == given) kept += typed;
        else if (character != 0) kept += ToQString(AnsiString(character));
    }
    return kept;
}

void SetCharacters(QInputMethodEvent& event, const QString& text)
{
    event.setCommitString(text, event.replacementStart(), event.replacementLength());
}

// The characters that the input method composed as it took or passed the key, as the control's
// OnKeyPress leaves them.
void HearCharacters(TWinControl* control, TNativeKey& key)
{
    std::vector<std::unique_ptr<QInputMethodEvent>> composed = std::move(key.Composed);
    key.Composed.clear();
    if (!key.ComposedFor) return;
    for (const std::unique_ptr<QInputMethodEvent>& event : composed) {
        if (control && !event->commitString().isEmpty())
            SetCharacters(*event, PressedCharacters(control, event->commitString()));
        SendInstead(key.ComposedFor, event.get());
    }
}

// A key that the input method took goes down in the control that had the focus as it was typed,
// giving the characters that it completed, and goes up where the focus was as it came up.
void HearTaken(TNativeKey& key)
{
    TWinControl* control = WinControlOf(key.Pinned ? key.TypedIn.data() : QApplication::focusWidget());
    Word code = VK_PROCESSKEY;
    if (!key.Press) {
        TWinControl* heardIn = nullptr;
        if (TakeKeyDown(PhysicalKey(key.Code), heardIn) && heardIn) {
            TWinControl* up = control ? control : heardIn;
            Fire(up, up->OnKeyUp, code, ModifiersHeld());
        }
        HearCharacters(control, key);
        return;
    }
    NoteKeyDown(PhysicalKey(key.Code), control);
    if (control) Fire(control, control->OnKeyDown, code, ModifiersHeld());
    if (code == 0) return;  // the handler stopped the key, characters and all
    HearCharacters(control, key);
}

// Takes the first `count` of the keys not yet heard, in their order.
std::vector<TNativeKey> TakeUnheard(std::size_t count)
{
    auto& unheard = State().Composing.Unheard;
    std::vector<TNativeKey> taken(std::make_move_iterator(unheard.begin()),
                                  std::make_move_iterator(unheard.begin() + std::ptrdiff_t(count)));
    unheard.erase(unheard.begin(), unheard.begin() + std::ptrdiff_t(count));
    return taken;
}

// Once the toolkit has delivered what it queued, the composed characters waiting are heard.
void HearComposed()
{
    const auto& unheard = State().Composing.Unheard;
    auto last =
        std::find_if(unheard.rbegin(), unheard.rend(), [](const TNativeKey& key) { return !key.Composed.empty(); });
    if (last == unheard.rend()) return;
    for (TNativeKey& key : TakeUnheard(std::size_t(unheard.rend() - last))) HearTaken(key);
}

// The keys that the input method answered without letting them through were taken. A key that
// the module lets through waits in the toolkit's queue of the desktop's events, which this call,
// posted as the answer was handled, may overtake: what waits there is delivered first, so that
// a key let through is heard as it arrives, once, and not as taken. While one of the desktop's
// events is being delivered (a click waiting for the answers), the queue holds what comes after
// it, and stays.
void HearAnswered()
{
    if (State().Composing.DesktopEventsInDelivery.empty()) QWindowSystemInterface::flushWindowSystemEvents();
    const auto& unheard = State().Composing.Unheard;
    auto taken = std::find_if(unheard.begin(), unheard.end(), [](const TNativeKey& key) { return !key.Answered; });
    for (TNativeKey& key : TakeUnheard(std::size_t(taken - unheard.begin()))) HearTaken(key);
}

// The key that completed characters, its press taken unseen, goes down now, after the modifiers
// held over it; false where the handler stopped it, characters and all.
bool ComposingKeyDown(TWinControl* control)
{
    HearUnseenModifiers(control, ModifiersHeldNow());
    Word key = VK_PROCESSKEY;
    NoteKeyDown(ComposingKey, control);
    Fire(control, control->OnKeyDown, key, ModifiersHeld());
    return key != 0;
}

// Where presses are taken unseen, the characters arrive as the key that completes them goes
// down: that key goes down now and gives them.
bool ComposedUnseen(TWinControl* control, QInputMethodEvent& event)
{
    if (!ComposingKeyDown(control)) return true;
    SetCharacters(event, PressedCharacters(control, event.commitString()));
    return false;
}

// The answer of an input method of its own process to a key: the toolkit's module receives it as
// the call's reply, in an object of its own.
bool IsInputMethodAnswer(const QObject* receiver)
{
    if (!receiver->inherits("QDBusPendingCallWatcher")) return false;
    for (const QObject* owner = receiver->parent(); owner; owner = owner->parent())
        if (owner->inherits("QPlatformInputContext")) return true;
    return false;
}

// The same characters committed again, with no key typed since, to another control: the input
// method's own commit of what the toolkit committed as the focus moved.
bool IsCommittedAgain(const QObject* receiver, const QString& text)
{
    const std::optional<TKeylessCommit>& keyless = State().Composing.LastKeyless;
    return keyless && keyless->Text == text && keyless->PressesBefore == State().Composing.Presses &&
           keyless->For != receiver;
}

// An answer to a call made before the toolkit's last commit of its own: as a click waits for
// answers, keys typed meanwhile may reach the input method before the focus moves.
bool AsksForEarlierKey(const QObject* answer)
{
    std::optional<TKeylessCommit>& keyless = State().Composing.LastKeyless;
    if (!keyless) return false;
    auto& before = keyless->CallsBefore;
    const auto found = std::find(before.begin(), before.end(), answer);
    if (found == before.end()) return false;
    before.erase(found);
    return true;
}

// Characters that the toolkit commits with no key of their own, as the focus moves.
void HearKeyless(QObject* receiver, TWinControl* control, QInputMethodEvent& event)
{
    TComposing& composing = State().Composing;
    composing.LastKeyless = TKeylessCommit{event.commitString(), receiver, composing.Presses, {}};
    if (composing.PressesTakenUnseen) composing.LastKeyless->CallsBefore = UnhandledCalls();
    SetCharacters(event, PressedCharacters(control, event.commitString()));
}

// An input method of its own process on Wayland: what it sends waits for its answer, after the
// characters that wait already.
bool ArrivedAheadOfAnswer(QObject* receiver, TWinControl* control, QInputMethodEvent& event)
{
    TComposing& composing = State().Composing;
    const bool characters = !event.commitString().isEmpty();
    if (characters && IsCommittedAgain(receiver, event.commitString())) return true;
    TNativeKey& ahead = composing.AheadOfAnswer;
    const bool fromInputMethod = !composing.Calls.empty() && composing.Calls.back().FromOtherProcess;
    if (fromInputMethod && (characters || (!ahead.Composed.empty() && ahead.ComposedFor == receiver))) {
        ahead.Composed.emplace_back(event.clone());
        ahead.ComposedFor = receiver;
        return true;
    }
    if (characters) HearKeyless(receiver, control, event);
    return false;
}

// The characters that wait for a key that the input method took: it goes down with them.
void HearTakenAhead()
{
    TNativeKey& ahead = State().Composing.AheadOfAnswer;
    if (ahead.Composed.empty()) return;
    TWinControl* control = WinControlOf(ahead.ComposedFor.data());
    if (control && !ComposingKeyDown(control)) ahead.Composed.clear();
    HearCharacters(control, ahead);
}

// The answer has been handled: the key that it lets through is delivered now, unless it was
// delivered already, and hears what came ahead of the answer; where no key came, the answer took it.
void HearAheadOfAnswer(bool keyDelivered)
{
    if (State().Composing.AheadOfAnswer.Composed.empty()) return;
    if (!keyDelivered) QWindowSystemInterface::flushWindowSystemEvents();
    HearTakenAhead();
}

// The input method takes keys only while the focus is where it could put composed text.
bool InputMethodAccepted()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
}

// Notes each key as the X server reports it, before the input method sees it, while the input
// method could take it.
class NativeKeyWatch : public QAbstractNativeEventFilter {
public:
    explicit NativeKeyWatch(TComposing& composing) : FComposing(composing) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7F;  // without the bit that marks a sent event
        if ((kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) || !InputMethodAccepted()) return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        if (kind == XCB_KEY_PRESS) ++FComposing.Presses;
        TNativeKey& noted = FComposing.Unheard.emplace_back();
        noted.Code = key->detail;
        noted.Time = key->time;
        noted.Press = kind == XCB_KEY_PRESS;
        return false;
    }

private:
    TComposing& FComposing;  // of the delivery that made the watch, which outlives it
};

// The key that the toolkit delivers, among those not heard yet: the one that the X server reported
// at its time; else, as a module that passes an answered key on may give it another time, an
// answered one of the same key, or the key that the answer being handled stands for (the oldest
// not answered yet), which the toolkit delivers at once while a click waits for the answers.
std::deque<TNativeKey>::const_iterator DeliveredKey(const QKeyEvent& event)
{
    const TComposing& composing = State().Composing;
    const auto& unheard = composing.Unheard;
    auto found =
        std::find_if(unheard.begin(), unheard.end(), [&](const TNativeKey& key) { return SameKey(key, event); });
    if (found != unheard.end()) return found;
    const auto sameKey = [&](const TNativeKey& key) {
        return key.Code == event.nativeScanCode() && key.Press == (event.type() != QEvent::KeyRelease);
    };
    found = std::find_if(unheard.begin(), unheard.end(),
                         [&](const TNativeKey& key) { return key.Answered && sameKey(key); });
    if (found != unheard.end() || !composing.Answering) return found;
    found = std::find_if(unheard.begin(), unheard.end(), [](const TNativeKey& key) { return !key.Answered; });
    return found != unheard.end() && sameKey(*found) ? found : unheard.end();
}

}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> WatchNativeKeys(QCoreApplication& application, TComposing& composing)
{
    composing.PressesTakenUnseen = QGuiApplication::platformName().startsWith("wayland");
    auto watch = std::make_unique<NativeKeyWatch>(composing);
    application.installNativeEventFilter(watch.get());
    return watch;
}

void CatchUp(const QKeyEvent& event)
{
    // Keys typed fast enough share their time, so a key that the toolkit delivers more than once
    // (to the window, then to the widget; a press's shortcut checks, then the press) must match
    // once: again, it would match the next press or release of the same key.
    if (State().Composing.PressesTakenUnseen && event.type() != QEvent::ShortcutOverride)
        NoteModifierKey(State().Composing, event);
    auto& last = State().Composing.LastDelivered;
    if (last && SameKey(*last, event)) return;
    const auto& unheard = State().Composing.Unheard;
    const auto delivered = DeliveredKey(event);
    if (delivered == unheard.end()) return;
    // The keys before it, mostly none (an empty list takes no room), then the key itself.
    std::vector<TNativeKey> taken = TakeUnheard(std::size_t(delivered - unheard.begin()));
    last = std::move(State().Composing.Unheard.front());
    State().Composing.Unheard.pop_front();

    State().Composing.DeliveredWithAnswer = true;
    for (TNativeKey& key : taken) HearTaken(key);
    // Characters sent just after a key's answer came with the next key, here a release, which
    // gives no character of its own: they are heard before it, in the control with the focus.
    if (!last->Press && !last->Composed.empty()) HearCharacters(WinControlOf(QApplication::focusWidget()), *last);
}

// The keys that the X server reported before the click, which the input method has not answered:
// unknown on Wayland, where the desktop reports no key before the input method answers it.
std::optional<std::size_t> KeysTypedBefore(const QMouseEvent& click)
{
    if (State().Composing.PressesTakenUnseen) return std::nullopt;
    const auto& unheard = State().Composing.Unheard;
    return std::size_t(std::count_if(unheard.begin(), unheard.end(), [&](const TNativeKey& key) {
        return !key.Answered && key.Time <= click.timestamp();
    }));
}

void ClickArriving(const QObject* receiver, const QMouseEvent& event)
{
    if (!event.spontaneous()) return;
    // Once for the click, as its window gets it.
    if (receiver->isWindowType()) DeliverPendingAnswers(KeysTypedBefore(event));
    for (TNativeKey& key : State().Composing.Unheard)
        if (!key.Pinned && key.Time <= event.timestamp()) {
            key.Pinned = true;
            key.TypedIn = QApplication::focusWidget();
        }
}

void HearPassedCharacters(TWinControl* control)
{
    if (State().Composing.PressesTakenUnseen) return HearCharacters(control, State().Composing.AheadOfAnswer);
    if (auto& last = State().Composing.LastDelivered) HearCharacters(control, *last);
}

void CallArriving(QObject* receiver)
{
    TComposing& composing = State().Composing;
    // A signal of another process, as the input method sends what it composed.
    composing.Calls.push_back({receiver, receiver->inherits("QDBusAbstractInterface")});
    if (!IsInputMethodAnswer(receiver)) return;
    composing.Answers = true;
    composing.Answering = receiver;
    AnswerArriving(receiver);
    // The desktop reports no keys here: an answer stands for a key typed, one typed before the
    // toolkit's last commit of its own where it was asked for before it.
    if (composing.PressesTakenUnseen && !AsksForEarlierKey(receiver)) ++composing.Presses;
    composing.DeliveredWithAnswer = false;
}

// The receiver may be gone by now: it is only compared with the one that arrived.
void CallHandled(const QObject* receiver)
{
    TComposing& composing = State().Composing;
    if (!composing.Calls.empty() && composing.Calls.back().Receiver == receiver) composing.Calls.pop_back();
    if (receiver != composing.Answering) return;
    composing.Answering = nullptr;
    const bool delivered = AnswerHandled();
    if (composing.PressesTakenUnseen) return HearAheadOfAnswer(delivered);
    if (composing.DeliveredWithAnswer) return;
    // A module may pass the key on through the toolkit's queue rather than at once: once that has
    // been delivered, a key still unheard was taken.
    auto& unheard = composing.Unheard;
    auto answered = std::find_if(unheard.begin(), unheard.end(), [](const TNativeKey& key) { return !key.Answered; });
    if (answered == unheard.end()) return;
    answered->Answered = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (CurrentState()) Guard(HearAnswered);
    });
}

// Those the input method composed as it took a key wait for the key's turn; others (chosen in the
// input method's own window, or committed as the focus moves) are key presses of no key.
bool CharactersArrived(QObject* receiver, QInputMethodEvent& event)
{
    TWinControl* control = WinControlOf(receiver);
    if (!control) return false;
    TComposing& composing = State().Composing;
    const bool characters = !event.commitString().isEmpty();
    if (composing.PressesTakenUnseen) {
        if (!characters) return composing.Answers && ArrivedAheadOfAnswer(receiver, control, event);
        // The keys read before the one that completed the characters go first; characters that
        // the toolkit commits as it delivers one of the desktop's events (the focus moving) are
        // that event's, in their place already.
        if (composing.DesktopEventsInDelivery.empty()) {
            const QPointer<QObject> alive(receiver);
            QWindowSystemInterface::flushWindowSystemEvents();
            control = alive ? WinControlOf(receiver) : nullptr;
        }
        if (!control) return true;
        return composing.Answers ? ArrivedAheadOfAnswer(receiver, control, event) : ComposedUnseen(control, event);
    }
    if (characters && IsCommittedAgain(receiver, event.commitString())) return true;
    auto& unheard = composing.Unheard;
    // What waits for a key's turn holds back all that comes after it, so that the composition
    // changes in its order.
    auto waiting = std::find_if(unheard.rbegin(), unheard.rend(), [&](const TNativeKey& key) {
                       return !key.Composed.empty() && key.ComposedFor == receiver;
                   }).base();
    // The answering input method composes for the oldest key that it has not answered yet, and
    // sends its characters as a signal from its process; the toolkit's own commit (as the focus
    // moves, or a click in the text) comes otherwise and is no key's.
    auto key = composing.Answers ? std::find_if(unheard.begin(), unheard.end(),
                                                [](const TNativeKey& native) { return !native.Answered; })
                                 : std::prev(unheard.end(), unheard.empty() ? 0 : 1);
    const bool keyless = composing.Answers && (composing.Calls.empty() || !composing.Calls.back().FromOtherProcess);
    if (!characters || keyless || key == unheard.end() || (!composing.Answers && !key->Press) ||
        (!key->Composed.empty() && key->ComposedFor != receiver))
        key = unheard.end();
    if (waiting != unheard.begin() && (key == unheard.end() || key < waiting)) key = std::prev(waiting);
    if (key == unheard.end()) {
        if (characters) HearKeyless(receiver, control, event);
        return false;
    }
    key->Composed.emplace_back(event.clone());
    key->ComposedFor = receiver;
    if (!composing.Answers)
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            if (CurrentState()) Guard(HearComposed);
        });
    return true;
}

void HearUnseenPress(TWinControl* control, const QKeyEvent& release)
{
    TComposing& composing = State().Composing;
    if (!composing.PressesTakenUnseen || !InputMethodAccepted()) return;
    // Characters that the input method sent after its answer to the key that it took: that key
    // goes down with them, before this one goes up.
    HearTakenAhead();
    const Qt::KeyboardModifiers own = ModifierOf(release.key());
    if (composing.UnseenModifiers & own) {
        composing.UnseenModifiers &= ~own;
        return;
    }
    TWinControl* completed = nullptr;
    if (TakeKeyDown(ComposingKey, completed)) return;
    HearUnseenModifiers(control, release.modifiers() & ~own);
    Word key = VK_PROCESSKEY;
    Fire(control, control->OnKeyDown, key, ModifiersHeld());
}

}  // namespace EventDelivery
