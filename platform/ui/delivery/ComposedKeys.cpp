#include "platform/ui/delivery/ComposedKeys.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
#include "platform/ui/delivery/SendInstead.h"

// On X11 the input method sees each key before the toolkit queues it for delivery. A key that
// only starts a character (a dead key, Compose and the keys after it) it keeps; for the key that
// completes one it sends the character at once, ahead of the keys still queued before it. So the
// keys are noted as the X server reports them, and each key that the input method took is heard
// in its place: when the toolkit delivers a key reported after it, or once the toolkit has
// delivered all that it queued.
//
// On Wayland the toolkit composes by itself from the keys that the compositor gives it, and
// delivers no press of a key that it composes with, only the release. So a release of a key that
// was not heard going down is such a key's: the key that completed a character goes down with its
// characters, as they arrive; one that only started a character goes down just before it goes up.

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

TWinControl* FocusedControl() { return WinControlOf(QApplication::focusWidget()); }

TShiftState ModifiersHeld() { return ShiftStateOf(QApplication::keyboardModifiers()); }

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

// A key that the input method took goes down in the control that has the focus, giving the
// characters that it completed, and goes up where it went down.
void HearTaken(TNativeKey& key)
{
    TWinControl* control = FocusedControl();
    Word code = VK_PROCESSKEY;
    if (!key.Press) {
        TWinControl* heardIn = nullptr;
        if (TakeKeyDown(PhysicalKey(key.Code), heardIn) && heardIn) {
            TWinControl* up = control ? control : heardIn;
            Fire(up, up->OnKeyUp, code, ModifiersHeld());
        }
        return;
    }
    NoteKeyDown(PhysicalKey(key.Code), control);
    if (control) Fire(control, control->OnKeyDown, code, ModifiersHeld());
    if (!key.Composed || !key.ComposedFor) return;
    if (code == 0) return;  // the handler stopped the key, characters and all
    if (control) SetCharacters(*key.Composed, PressedCharacters(control, key.Composed->commitString()));
    SendInstead(key.ComposedFor, key.Composed.get());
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
        std::find_if(unheard.rbegin(), unheard.rend(), [](const TNativeKey& key) { return bool(key.Composed); });
    if (last == unheard.rend()) return;
    for (TNativeKey& key : TakeUnheard(std::size_t(unheard.rend() - last))) HearTaken(key);
}

// Where presses are taken unseen, the characters arrive as the key that completes them goes
// down: that key goes down now and gives them.
bool ComposedUnseen(TWinControl* control, QInputMethodEvent& event)
{
    Word key = VK_PROCESSKEY;
    NoteKeyDown(ComposingKey, control);
    Fire(control, control->OnKeyDown, key, ModifiersHeld());
    if (key == 0) return true;  // the handler stopped the key, characters and all
    SetCharacters(event, PressedCharacters(control, event.commitString()));
    return false;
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
        FComposing.Unheard.push_back({key->detail, key->time, kind == XCB_KEY_PRESS, nullptr, nullptr});
        return false;
    }

private:
    TComposing& FComposing;  // of the delivery that made the watch, which outlives it
};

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
    auto& last = State().Composing.LastDelivered;
    if (last && SameKey(*last, event)) return;
    const auto& unheard = State().Composing.Unheard;
    auto delivered =
        std::find_if(unheard.begin(), unheard.end(), [&](const TNativeKey& key) { return SameKey(key, event); });
    if (delivered == unheard.end()) return;
    std::vector<TNativeKey> taken = TakeUnheard(std::size_t(delivered - unheard.begin()) + 1);
    last = TNativeKey{taken.back().Code, taken.back().Time, taken.back().Press, nullptr, nullptr};
    taken.pop_back();
    for (TNativeKey& key : taken) HearTaken(key);
}

// Those the input method composed as it took a key wait for the key's turn; others (chosen in the
// input method's own window) are key presses of no key.
bool CharactersArrived(QObject* receiver, QInputMethodEvent& event)
{
    TWinControl* control = WinControlOf(receiver);
    if (!control || event.commitString().isEmpty()) return false;
    if (State().Composing.PressesTakenUnseen) return ComposedUnseen(control, event);
    auto& unheard = State().Composing.Unheard;
    if (unheard.empty() || !unheard.back().Press || unheard.back().Composed) {
        SetCharacters(event, PressedCharacters(control, event.commitString()));
        return false;
    }
    unheard.back().Composed.reset(event.clone());
    unheard.back().ComposedFor = receiver;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (CurrentState()) Guard(HearComposed);
    });
    return true;
}

void HearUnseenPress(TWinControl* control)
{
    if (!State().Composing.PressesTakenUnseen || !InputMethodAccepted()) return;
    TWinControl* completed = nullptr;
    if (TakeKeyDown(ComposingKey, completed)) return;
    Word key = VK_PROCESSKEY;
    Fire(control, control->OnKeyDown, key, ModifiersHeld());
}

}  // namespace EventDelivery
