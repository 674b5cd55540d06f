#include "platform/ui/EventDelivery.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <unordered_map>

#include "platform/core/Exceptions.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Host.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WinControl.h"

namespace EventDelivery {
namespace {

struct Registry {
    std::unordered_map<const QObject*, TControl*> Input;     // widgets whose input is the control's
    std::unordered_map<const QObject*, TWinControl*> Client;  // client areas that align controls
    std::unordered_map<TControl*, TClickSource> Clicks;
    TControl* Pressed = nullptr;  // where the left button went down, for a click on release
    bool Substituting = false;    // a changed key is on its way to the control
};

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

bool Deliverable(const TComponent* component)
{
    return component && !component->Loading() && !component->Destroying();
}

template <class Closure, class... Args> void Raise(TComponent* sender, const Closure& event, Args&&... args)
{
    if (!event || !Deliverable(sender)) return;
    Closure handler = event;  // a handler may rebind the property that called it
    Guard([&] { handler(sender, std::forward<Args>(args)...); });
}

// -- focus -------------------------------------------------------------------------------

bool MovesBetweenControls(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

void Focus(TControl* control, const QFocusEvent& event)
{
    auto* win = dynamic_cast<TWinControl*>(control);
    if (!win || !MovesBetweenControls(event.reason())) return;
    Raise(win, event.gotFocus() ? win->OnEnter : win->OnExit);
}

// -- mouse -------------------------------------------------------------------------------

TMouseButton ButtonOf(Qt::MouseButton button)
{
    if (button == Qt::RightButton) return TMouseButton::mbRight;
    if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

void MouseEvent(TControl* control, QObject* receiver, const QMouseEvent& event, const TMouseEvent& handler,
                bool pressed)
{
    QPoint at = event.position().toPoint();
    if (auto* widget = qobject_cast<QWidget*>(receiver); widget && control->Widget() && widget != control->Widget())
        at = widget->mapTo(control->Widget(), at);
    // Like the buttons held, the button that changes counts as down on a press, up on a release.
    Qt::MouseButtons buttons = event.buttons();
    buttons = pressed ? (buttons | event.button()) : (buttons & ~event.button());
    TShiftState shift = ShiftStateOf(event.modifiers(), buttons);
    if (event.type() == QEvent::MouseButtonDblClick) shift << TShiftFlag::ssDouble;
    Raise(control, handler, ButtonOf(event.button()), shift, Integer(at.x()), Integer(at.y()));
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

void MousePressed(TControl* control, QObject* receiver, const QMouseEvent& event)
{
    FocusOnPress(control);
    if (event.button() == Qt::LeftButton) State().Pressed = control;
    MouseEvent(control, receiver, event, control->OnMouseDown, true);
}

void MouseReleased(TControl* control, QObject* receiver, const QMouseEvent& event)
{
    bool wasPressedHere = State().Pressed == control;
    if (event.button() == Qt::LeftButton) State().Pressed = nullptr;
    auto* widget = qobject_cast<QWidget*>(receiver);
    bool inside = widget && widget->rect().contains(event.position().toPoint());
    auto clicks = State().Clicks.find(control);
    if (event.button() == Qt::LeftButton && wasPressedHere && inside && clicks != State().Clicks.end() &&
        clicks->second == TClickSource::Release)
        Raise(control, control->OnClick);
    MouseEvent(control, receiver, event, control->OnMouseUp, false);
}

// -- keys --------------------------------------------------------------------------------

bool IsNavigationKey(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Hands the control the key as a handler changed it, instead of the one that arrived.
void Substitute(QObject* receiver, const QKeyEvent& event, int key, const QString& text)
{
    QKeyEvent changed(event.type(), key, event.modifiers(), text, event.isAutoRepeat());
    State().Substituting = true;
    QCoreApplication::sendEvent(receiver, &changed);
    State().Substituting = false;
}

bool KeyPressed(TWinControl* control, QObject* receiver, const QKeyEvent& event)
{
    if (IsNavigationKey(event)) {
        if (TCustomForm* form = GetParentForm(control))
            form->SelectNext(control, event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier));
        return true;
    }
    const Word original = VirtualKeyOf(event.key());
    Word key = original;
    Raise(control, control->OnKeyDown, key, ShiftStateOf(event.modifiers()));
    if (key == 0 && original != 0) return true;
    int qtKey = key == original ? event.key() : QtKeyOf(key);

    Char character = 0;
    QString text = event.text();
    if (KeyCharacter(event, character)) {
        const Char typed = character;
        Raise(control, control->OnKeyPress, character);
        if (character == 0) text.clear();
        else if (character != typed) text = ToQString(AnsiString(character));
    }
    if (qtKey == event.key() && text == event.text()) return false;
    if (qtKey != 0 || !text.isEmpty()) Substitute(receiver, event, qtKey, text);
    return true;
}

bool KeyReleased(TWinControl* control, QObject* receiver, const QKeyEvent& event)
{
    if (event.isAutoRepeat()) return false;  // a held key goes up once, when it is let go
    const Word original = VirtualKeyOf(event.key());
    Word key = original;
    Raise(control, control->OnKeyUp, key, ShiftStateOf(event.modifiers()));
    if (key == original) return false;
    if (int qtKey = QtKeyOf(key)) Substitute(receiver, event, qtKey, event.text());
    return true;
}

}  // namespace

void Attach(TControl* control, QWidget* widget, TClickSource clicks)
{
    State().Input[widget] = control;
    State().Clicks[control] = clicks;
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button) return;
    // The widget is the connection's context, so no signal outlives it; the control is looked up
    // when the signal comes, so none reaches a control that has gone.
    auto raiseClick = [widget] {
        if (TControl* target = ControlOf(widget)) Raise(target, target->OnClick);
    };
    switch (clicks) {
    case TClickSource::Activated: QObject::connect(button, &QAbstractButton::clicked, widget, raiseClick); break;
    case TClickSource::Toggled: QObject::connect(button, &QAbstractButton::toggled, widget, raiseClick); break;
    case TClickSource::Checked:
        QObject::connect(button, &QAbstractButton::toggled, widget, [raiseClick](bool checked) {
            if (checked) raiseClick();
        });
        break;
    case TClickSource::None:
    case TClickSource::Release: break;
    }
}

void AddInputObject(TControl* control, QObject* object) { State().Input[object] = control; }

void AttachClientArea(TWinControl* control, QWidget* client) { State().Client[client] = control; }

void AttachMenuItem(TMenuItem* item, QAction* action)
{
    QObject::connect(action, &QAction::triggered, action, [item] { Raise(item, item->OnClick); });
    QObject::connect(action, &QAction::hovered, action, [item] {
        if (THost* host = THost::Current(); host && Deliverable(item)) host->SetHint(item->Hint());
    });
}

void Detach(TControl* control)
{
    std::erase_if(State().Input, [control](const auto& entry) { return entry.second == control; });
    std::erase_if(State().Client, [control](const auto& entry) { return entry.second == control; });
    State().Clicks.erase(control);
    if (State().Pressed == control) State().Pressed = nullptr;
}

// A pop-up hint shows a control's Hint where its ShowHint says so, and nothing else's.
bool HintRequested(QObject* receiver, QEvent* event)
{
    TControl* control = ControlOf(receiver);
    if (control && control->ShowHint() && !control->Hint().IsEmpty())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToQString(control->Hint()), control->Widget());
    return true;
}

bool Before(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) return HintRequested(receiver, event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: break;
    default: return false;
    }
    TControl* control = ControlOf(receiver);
    if (!control || State().Substituting) return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (receiver == control->Widget()) Focus(control, *static_cast<QFocusEvent*>(event));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: MousePressed(control, receiver, *static_cast<QMouseEvent*>(event)); return false;
    case QEvent::KeyPress:
        if (auto* win = dynamic_cast<TWinControl*>(control)) return KeyPressed(win, receiver, *static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::KeyRelease:
        if (auto* win = dynamic_cast<TWinControl*>(control)) return KeyReleased(win, receiver, *static_cast<QKeyEvent*>(event));
        return false;
    default: return false;
    }
}

void After(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (TControl* control = ControlOf(receiver))
            MouseReleased(control, receiver, *static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::Resize) {
        auto found = State().Client.find(receiver);
        if (found != State().Client.end() && Deliverable(found->second))
            Guard([control = found->second] { control->AlignControls(); });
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
