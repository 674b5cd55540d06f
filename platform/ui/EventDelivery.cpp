#include "platform/ui/EventDelivery.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

#include "platform/ui/ButtonControl.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Host.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WinControl.h"

namespace EventDelivery {
namespace {

// A key going down or up as the X server reported it, before the input method saw it; the
// characters that the input method composed when it took the key, and the object they were for.
struct NativeKey {
    std::uint32_t Code = 0;  // the X key code, the toolkit's native scan code
    std::uint32_t Time = 0;
    bool Press = false;
    std::unique_ptr<QInputMethodEvent> Composed;
    QPointer<QObject> ComposedFor;
};

struct Registry {
    std::unordered_map<const QObject*, TControl*> Input;      // objects whose input is the control's
    std::unordered_map<const QObject*, TWinControl*> Client;  // client areas that align controls
    // Every object that a control has entered above, so that it leaves without a search.
    std::unordered_map<const TControl*, std::vector<const QObject*>> Entries;
    // Each window's active control: the one that has the focus, or had it last while a menu or
    // another window holds the keyboard.
    std::unordered_map<const TControl*, TWinControl*> Active;
    // The keys held down, each with the control that heard it go down, or none where the press
    // went elsewhere (to the menu bar or a menu).
    std::unordered_map<std::uint64_t, TWinControl*> KeysDown;
    // The keys that the X server reported and the toolkit has not delivered yet, in their order.
    std::deque<NativeKey> Unheard;
    // The key last delivered, which the toolkit may deliver again to another receiver.
    std::optional<NativeKey> LastDelivered;
    // The mouse buttons held down, each with the control that heard it go down.
    std::unordered_map<int, TControl*> ButtonsDown;
    bool Substituting = false;  // a changed key is on its way to the control
    // The toolkit composes characters itself from keys that the desktop gives it unwatched
    // (Wayland), taking the presses unseen.
    bool PressesTakenUnseen = false;
};

// Where the keys are not watched, the key that completed a character was heard going down with
// its characters, before the toolkit could tell which key it was: it is held down as this one.
constexpr std::uint64_t ComposingKey = std::uint64_t(1) << 33;

Registry& State()
{
    static Registry registry;
    return registry;
}

TControl* ControlOf(const QObject* object)
{
    auto found = State().Input.find(object);
    return found == State().Input.end() ? nullptr : found->second;
}

TWinControl* WinControlOf(const QObject* object) { return dynamic_cast<TWinControl*>(ControlOf(object)); }

// The window whose own widget the object is.
TCustomForm* FormOf(const QObject* object)
{
    auto* form = dynamic_cast<TCustomForm*>(ControlOf(object));
    return form && form->Widget() == object ? form : nullptr;
}

// The control at the top of the control's parents: its window.
const TControl* WindowOf(const TControl* control)
{
    while (control->Parent()) control = control->Parent();
    return control;
}

bool Deliverable(const TComponent* component) { return component && !component->Loading() && !component->Destroying(); }

template <class Closure, class... Args> void Fire(TComponent* sender, const Closure& event, Args&&... args)
{
    if (!event || !Deliverable(sender)) return;
    Closure handler = event;  // a handler may rebind the property that called it
    Guard([&] { handler(sender, std::forward<Args>(args)...); });
}

// Runs the window's part of one of its own events.
void ForWindow(TCustomForm* form, const std::function<void()>& step)
{
    if (Deliverable(form)) Guard(step);
}

// -- focus -------------------------------------------------------------------------------

// The focus arriving at a control changes its window's active control: the one that had it is
// exited and the new one entered. Where else the focus goes meanwhile (a menu, the menu bar,
// another window) changes nothing, so the control that gets it back hears nothing.
void FocusArrived(QObject* receiver, const QFocusEvent& event)
{
    TWinControl* control = WinControlOf(receiver);
    if (!control || receiver != control->Widget()) return;
    TWinControl*& active = State().Active[WindowOf(control)];
    if (active == control) return;
    TWinControl* left = std::exchange(active, control);
    // The first control of a window, focused as the window opens, is no move between controls.
    if (!left && event.reason() == Qt::ActiveWindowFocusReason) return;
    if (left) Fire(left, left->OnExit);
    Fire(control, control->OnEnter);
}

// -- mouse -------------------------------------------------------------------------------

TMouseButton ButtonOf(Qt::MouseButton button)
{
    if (button == Qt::RightButton) return TMouseButton::mbRight;
    if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

// The event's point in the control's widget: the receiver is that widget, one inside it, or
// another window altogether (a pop-up menu that took the mouse).
QPoint PointIn(TControl* control, QObject* receiver, const QMouseEvent& event)
{
    QWidget* target = control->Widget();
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!target || !widget || widget == target) return event.position().toPoint();
    if (target->isAncestorOf(widget)) return widget->mapTo(target, event.position().toPoint());
    return target->mapFromGlobal(event.globalPosition()).toPoint();
}

void MouseEvent(TControl* control, QObject* receiver, const QMouseEvent& event, const TMouseEvent& handler,
                bool pressed)
{
    const QPoint at = PointIn(control, receiver, event);
    // Like the buttons held, the button that changes counts as down on a press, up on a release.
    Qt::MouseButtons buttons = event.buttons();
    buttons = pressed ? (buttons | event.button()) : (buttons & ~event.button());
    TShiftState shift = ShiftStateOf(event.modifiers(), buttons);
    if (event.type() == QEvent::MouseButtonDblClick) shift << TShiftFlag::ssDouble;
    Fire(control, handler, ButtonOf(event.button()), shift, Integer(at.x()), Integer(at.y()));
}

// A press moves the focus to the control before the control hears of the press, so that a click
// on a control without the focus comes after its focus change.
void FocusOnPress(TControl* control)
{
    auto* win = dynamic_cast<TWinControl*>(control);
    QWidget* widget = control->Widget();
    if (win && win->TakesFocus() && win->CanFocus() && !widget->hasFocus() && (widget->focusPolicy() & Qt::ClickFocus))
        widget->setFocus(Qt::MouseFocusReason);
}

void MousePressed(QObject* receiver, const QMouseEvent& event)
{
    TControl* control = ControlOf(receiver);
    if (!control) return;
    FocusOnPress(control);
    State().ButtonsDown[event.button()] = control;
    MouseEvent(control, receiver, event, control->OnMouseDown, true);
}

// A button goes up in the control that heard it go down, wherever the toolkit delivers the
// release: also in a pop-up menu that the press opened. One that went down elsewhere goes up
// unheard.
void MouseReleased(QObject* receiver, const QMouseEvent& event)
{
    auto pressed = State().ButtonsDown.extract(event.button());
    if (!pressed) return;
    TControl* control = pressed.mapped();
    auto* widget = qobject_cast<QWidget*>(receiver);
    bool inside = ControlOf(receiver) == control && widget && widget->rect().contains(event.position().toPoint());
    if (event.button() == Qt::LeftButton && inside && control->ClickSource() == TClickSource::Release)
        Fire(control, control->OnClick);
    MouseEvent(control, receiver, event, control->OnMouseUp, false);
}

// -- keys --------------------------------------------------------------------------------

bool IsNavigationKey(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

std::uint64_t PhysicalKey(std::uint32_t scanCode) { return std::uint64_t(1) << 32 | scanCode; }

// Among buttons (push buttons, check boxes, radio buttons) the arrow keys move the focus to the
// previous or next control of their parent; other controls keep them (a memo for its caret).
bool MovesAmongControls(const TWinControl* control, Word key, const QKeyEvent& event)
{
    const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
    return arrow && !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
           dynamic_cast<const TButtonControl*>(control);
}

// The physical key, where the platform tells it, so that a key goes up as the key that went
// down whatever the modifiers made of it meanwhile.
std::uint64_t KeyCode(const QKeyEvent& event)
{
    if (event.nativeScanCode()) return PhysicalKey(event.nativeScanCode());
    return std::uint32_t(event.key());
}

// Hands the control the key as a handler changed it, instead of the one that arrived.
void Substitute(QObject* receiver, const QKeyEvent& event, int key, const QString& text)
{
    QKeyEvent changed(event.type(), key, event.modifiers(), text, event.isAutoRepeat());
    State().Substituting = true;
    QCoreApplication::sendEvent(receiver, &changed);
    State().Substituting = false;
}

bool KeyPressed(QObject* receiver, const QKeyEvent& event)
{
    // A window gets each key before its widget with the focus does: the widget's copy counts.
    if (!receiver->isWidgetType()) return false;
    TWinControl* control = WinControlOf(receiver);
    if (!control) {
        if (!event.isAutoRepeat()) State().KeysDown[KeyCode(event)] = nullptr;
        return false;
    }
    if (IsNavigationKey(event)) {
        // Heard going down, so that it goes up in the control that the focus moved to.
        if (!event.isAutoRepeat()) State().KeysDown[KeyCode(event)] = control;
        if (TCustomForm* form = GetParentForm(control))
            form->SelectNext(control, event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier));
        return true;
    }
    const Word original = VirtualKeyOf(event.key());
    Word key = original;
    State().KeysDown[KeyCode(event)] = control;
    Fire(control, control->OnKeyDown, key, ShiftStateOf(event.modifiers()));
    if (key == 0 && original != 0) return true;
    if (MovesAmongControls(control, key, event)) {
        if (TCustomForm* form = GetParentForm(control))
            form->SelectNeighbour(control, key == VK_DOWN || key == VK_RIGHT);
        return true;
    }
    int qtKey = key == original ? event.key() : QtKeyOf(key);

    Char character = 0;
    QString text = event.text();
    if (KeyCharacter(event, character)) {
        const Char typed = character;
        Fire(control, control->OnKeyPress, character);
        if (character == 0) text.clear();
        else if (character != typed) text = ToQString(AnsiString(character));
    }
    if (qtKey == event.key() && text == event.text()) return false;
    if (qtKey != 0 || !text.isEmpty()) Substitute(receiver, event, qtKey, text);
    return true;
}

bool InputMethodAccepted();

// Where the keys are not watched as the desktop reports them (Wayland), the toolkit's own
// composing takes the press of each key that it composes with before anything hears it, and lets
// the release through. A release of a key that was not heard going down is such a key's: the key
// that completed a character went down with its characters; one that only started a character
// goes down now, just before it goes up.
void HearUnseenPress(TWinControl* control)
{
    if (!State().PressesTakenUnseen || !InputMethodAccepted()) return;
    if (State().KeysDown.erase(ComposingKey)) return;
    Word key = VK_PROCESSKEY;
    Fire(control, control->OnKeyDown, key, ShiftStateOf(QApplication::keyboardModifiers()));
}

Word FiredKeyUp(TWinControl* control, const QKeyEvent& event)
{
    Word key = VirtualKeyOf(event.key());
    Fire(control, control->OnKeyUp, key, ShiftStateOf(event.modifiers()));
    return key;
}

// A key that went down in a control goes up in the control that has the focus then, or in its
// window's active control while something else holds the keyboard (the menu bar takes it as Alt
// alone goes up). A key that went down elsewhere goes up unheard.
bool KeyReleased(QObject* receiver, const QKeyEvent& event)
{
    // A held key goes up once, when it is let go.
    if (!receiver->isWidgetType() || event.isAutoRepeat()) return false;
    auto pressed = State().KeysDown.extract(KeyCode(event));
    if (pressed && !pressed.mapped()) return false;
    TWinControl* control = WinControlOf(receiver);
    if (!pressed && control) HearUnseenPress(control);
    if (!control) {
        // What holds the keyboard goes on with the key as it came.
        if (pressed) {
            TWinControl* active = ActiveControl(WindowOf(pressed.mapped()));
            FiredKeyUp(active ? active : pressed.mapped(), event);
        }
        return false;
    }
    const Word original = VirtualKeyOf(event.key());
    const Word key = FiredKeyUp(control, event);
    if (key == original) return false;
    if (int qtKey = QtKeyOf(key)) Substitute(receiver, event, qtKey, event.text());
    return true;
}

// -- keys that the input method takes ----------------------------------------------------
//
// On X11 the input method sees each key before the toolkit queues it for delivery. A key that
// only starts a character (a dead key, Compose and the keys after it) it keeps; for the key that
// completes one it sends the character at once, ahead of the keys still queued before it. So the
// keys are noted as the X server reports them, and each key that the input method took is heard
// in its place: when the toolkit delivers a key reported after it, or once the toolkit has
// delivered all that it queued.

bool SameKey(const NativeKey& native, const QKeyEvent& event)
{
    const bool press = event.type() != QEvent::KeyRelease;  // a shortcut check is about a press
    return native.Press == press && native.Code == event.nativeScanCode() && native.Time == event.timestamp();
}

TWinControl* FocusedControl() { return WinControlOf(QApplication::focusWidget()); }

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
void HearTaken(NativeKey& key)
{
    TWinControl* control = FocusedControl();
    const TShiftState shift = ShiftStateOf(QApplication::keyboardModifiers());
    Word code = VK_PROCESSKEY;
    if (!key.Press) {
        auto pressed = State().KeysDown.extract(PhysicalKey(key.Code));
        if (pressed && pressed.mapped()) {
            TWinControl* up = control ? control : pressed.mapped();
            Fire(up, up->OnKeyUp, code, shift);
        }
        return;
    }
    State().KeysDown[PhysicalKey(key.Code)] = control;
    if (control) Fire(control, control->OnKeyDown, code, shift);
    if (!key.Composed || !key.ComposedFor) return;
    if (code == 0) return;  // the handler stopped the key, characters and all
    if (control) SetCharacters(*key.Composed, PressedCharacters(control, key.Composed->commitString()));
    State().Substituting = true;
    QCoreApplication::sendEvent(key.ComposedFor, key.Composed.get());
    State().Substituting = false;
}

// Takes the first `count` of the keys not yet heard, in their order.
std::vector<NativeKey> TakeUnheard(std::size_t count)
{
    auto& unheard = State().Unheard;
    std::vector<NativeKey> taken(std::make_move_iterator(unheard.begin()),
                                 std::make_move_iterator(unheard.begin() + std::ptrdiff_t(count)));
    unheard.erase(unheard.begin(), unheard.begin() + std::ptrdiff_t(count));
    return taken;
}

// The toolkit delivers a key: the keys reported before it that it has not delivered were taken
// by the input method, and are heard first.
void CatchUp(const QKeyEvent& event)
{
    // Keys typed fast enough share their time, so a key that the toolkit delivers more than once
    // (to the window, then to the widget; a press's shortcut checks, then the press) must match
    // once: again, it would match the next press or release of the same key.
    auto& last = State().LastDelivered;
    if (last && SameKey(*last, event)) return;
    const auto& unheard = State().Unheard;
    auto delivered =
        std::find_if(unheard.begin(), unheard.end(), [&](const NativeKey& key) { return SameKey(key, event); });
    if (delivered == unheard.end()) return;
    std::vector<NativeKey> taken = TakeUnheard(std::size_t(delivered - unheard.begin()) + 1);
    last = NativeKey{taken.back().Code, taken.back().Time, taken.back().Press, nullptr, nullptr};
    taken.pop_back();
    for (NativeKey& key : taken) HearTaken(key);
}

// Once the toolkit has delivered what it queued, the composed characters waiting are heard.
void HearComposed()
{
    const auto& unheard = State().Unheard;
    auto last = std::find_if(unheard.rbegin(), unheard.rend(), [](const NativeKey& key) { return bool(key.Composed); });
    if (last == unheard.rend()) return;
    for (NativeKey& key : TakeUnheard(std::size_t(unheard.rend() - last))) HearTaken(key);
}

// Where the keys are not watched, characters arrive as the key that completes them goes down,
// unseen: that key goes down now and gives them, and goes up with the next release of a key that
// was not heard going down.
bool ComposedUnwatched(TWinControl* control, QInputMethodEvent& event)
{
    Word key = VK_PROCESSKEY;
    State().KeysDown[ComposingKey] = control;
    Fire(control, control->OnKeyDown, key, ShiftStateOf(QApplication::keyboardModifiers()));
    if (key == 0) return true;  // the handler stopped the key, characters and all
    SetCharacters(event, PressedCharacters(control, event.commitString()));
    return false;
}

// Characters from the input method. Those it composed as it took a key wait for the key's turn;
// others (chosen in the input method's own window) are key presses of no key.
bool CharactersArrived(QObject* receiver, QInputMethodEvent& event)
{
    TWinControl* control = WinControlOf(receiver);
    if (!control || event.commitString().isEmpty()) return false;
    auto& unheard = State().Unheard;
    if (State().PressesTakenUnseen) return ComposedUnwatched(control, event);
    if (unheard.empty() || !unheard.back().Press || unheard.back().Composed) {
        SetCharacters(event, PressedCharacters(control, event.commitString()));
        return false;
    }
    unheard.back().Composed.reset(event.clone());
    unheard.back().ComposedFor = receiver;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { Guard(HearComposed); });
    return true;
}

// The input method takes keys only while the focus is where it could put composed text.
bool InputMethodAccepted()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
}

// Notes each key as the X server reports it, before the input method sees it, while the input
// method could take it; it lives as long as the Qt application, whose child it is.
class NativeKeyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit NativeKeyWatch(QCoreApplication* application) : QObject(application)
    {
        application->installNativeEventFilter(this);
        State().PressesTakenUnseen = QGuiApplication::platformName().startsWith("wayland");
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7F;  // without the bit that marks a sent event
        if ((kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) || !InputMethodAccepted()) return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        State().Unheard.push_back({key->detail, key->time, kind == XCB_KEY_PRESS, nullptr, nullptr});
        return false;
    }
};

// -- hints -------------------------------------------------------------------------------

// A pop-up hint shows a control's Hint where its ShowHint says so, and nothing else's.
bool HintRequested(QObject* receiver, const QHelpEvent& event)
{
    TControl* control = ControlOf(receiver);
    if (control && control->ShowHint() && !control->Hint().IsEmpty())
        QToolTip::showText(event.globalPos(), ToQString(control->Hint()), control->Widget());
    return true;
}

// -- the window's own events -------------------------------------------------------------

void ClientResized(QObject* receiver)
{
    auto found = State().Client.find(receiver);
    if (found != State().Client.end() && Deliverable(found->second))
        Guard([control = found->second] { control->AlignControls(); });
}

// A window that loses the keyboard closes the menu that was open; one that gets it back gives it
// to its active control, wherever the focus was left (the menu bar in its keyboard mode, which
// would otherwise go on taking letters for its access keys).
void KeyboardLeft(TCustomForm* form)
{
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) break;
    }
    (void)form;
}

void KeyboardBack(TCustomForm* form)
{
    TWinControl* active = form->ActiveControl();
    QWidget* focus = form->Widget()->focusWidget();
    if (!active || !active->CanFocus() || focus == active->Widget() || WinControlOf(focus)) return;
    active->Widget()->setFocus(Qt::ActiveWindowFocusReason);
}

void WindowChanged(QObject* receiver, QEvent* event)
{
    TCustomForm* form = FormOf(receiver);
    if (!form) return;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: ForWindow(form, [form] { form->WindowGeometryChanged(); }); break;
    case QEvent::WindowStateChange: ForWindow(form, [form] { form->WindowStateChanged(); }); break;
    case QEvent::Close: ForWindow(form, [form, event] { event->setAccepted(form->CloseRequested()); }); break;
    case QEvent::WindowDeactivate: ForWindow(form, [form] { KeyboardLeft(form); }); break;
    case QEvent::WindowActivate: ForWindow(form, [form] { KeyboardBack(form); }); break;
    default: break;
    }
}

// A button's signals fire OnClick as its control's class says.
void ConnectClicks(QAbstractButton* button)
{
    // The button is the connections' context, so no signal outlives it; the control is looked up
    // when the signal comes, so none reaches a control that has gone.
    auto fireIf = [button](bool (*fires)(TClickSource source, bool checked)) {
        return [button, fires](bool checked = false) {
            TControl* control = ControlOf(button);
            if (control && fires(control->ClickSource(), checked)) Fire(control, control->OnClick);
        };
    };
    QObject::connect(button, &QAbstractButton::clicked, button,
                     fireIf([](TClickSource source, bool) { return source == TClickSource::Activated; }));
    QObject::connect(button, &QAbstractButton::toggled, button, fireIf([](TClickSource source, bool checked) {
                         return source == TClickSource::Toggled || (source == TClickSource::Checked && checked);
                     }));
}

void Enter(TControl* control, const QObject* object) { State().Entries[control].push_back(object); }

}  // namespace

void Attach(TControl* control, QWidget* widget)
{
    AddInputObject(control, widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) ConnectClicks(button);
}

void AddInputObject(TControl* control, QObject* object)
{
    State().Input[object] = control;
    Enter(control, object);
}

void AttachClientArea(TWinControl* control, QWidget* client)
{
    State().Client[client] = control;
    Enter(control, client);
}

void AttachMenuItem(TMenuItem* item, QAction* action)
{
    QObject::connect(action, &QAction::triggered, action, [item] { Fire(item, item->OnClick); });
    QObject::connect(action, &QAction::hovered, action, [item] {
        if (THost* host = THost::Current(); host && Deliverable(item)) host->SetHint(item->Hint());
    });
}

void Detach(TControl* control)
{
    auto entries = State().Entries.find(control);
    if (entries != State().Entries.end()) {
        for (const QObject* object : entries->second) {
            State().Input.erase(object);
            State().Client.erase(object);
        }
        State().Entries.erase(entries);
    }
    State().Active.erase(control);
    std::erase_if(State().Active, [control](const auto& entry) { return entry.second == control; });
    std::erase_if(State().KeysDown, [control](const auto& entry) { return entry.second == control; });
    std::erase_if(State().ButtonsDown, [control](const auto& entry) { return entry.second == control; });
}

void WatchNativeKeys(QCoreApplication* application) { new NativeKeyWatch(application); }

TWinControl* ActiveControl(const TControl* window)
{
    auto found = State().Active.find(window);
    return found == State().Active.end() ? nullptr : found->second;
}

bool MoveFocus(TCustomForm* form, bool forward)
{
    ForWindow(form, [form, forward] { form->SelectNext(form->ActiveControl(), forward); });
    return true;
}

bool Before(QObject* receiver, QEvent* event)
{
    if (State().Substituting) return false;
    switch (event->type()) {
    case QEvent::ToolTip: return HintRequested(receiver, *static_cast<QHelpEvent*>(event));
    case QEvent::FocusIn: FocusArrived(receiver, *static_cast<QFocusEvent*>(event)); return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: MousePressed(receiver, *static_cast<QMouseEvent*>(event)); return false;
    case QEvent::ShortcutOverride: CatchUp(*static_cast<QKeyEvent*>(event)); return false;
    case QEvent::KeyPress:
        CatchUp(*static_cast<QKeyEvent*>(event));
        return KeyPressed(receiver, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        CatchUp(*static_cast<QKeyEvent*>(event));
        return KeyReleased(receiver, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: return CharactersArrived(receiver, *static_cast<QInputMethodEvent*>(event));
    default: return false;
    }
}

void After(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: MouseReleased(receiver, *static_cast<QMouseEvent*>(event)); break;
    case QEvent::Resize:
        ClientResized(receiver);
        WindowChanged(receiver, event);
        break;
    case QEvent::Move:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Close: WindowChanged(receiver, event); break;
    default: break;
    }
}

void Guard(const std::function<void()>& code)
{
    try {
        code();
    } catch (const Exception& e) {
        if (THost* host = THost::Current()) host->HandleException(e);
        else std::fprintf(stderr, "%s\n", e.Message().c_str());
    } catch (...) {
        // Nothing may unwind through the toolkit: the exception leaves Run instead.
        if (THost* host = THost::Current()) host->AbandonRun(std::current_exception());
        else std::terminate();
    }
}

}  // namespace EventDelivery
