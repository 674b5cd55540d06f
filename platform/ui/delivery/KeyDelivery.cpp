#include "platform/ui/delivery/KeyDelivery.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/delivery/ComposedKeys.h"
#include "platform/ui/delivery/EventFiring.h"
#include "platform/ui/delivery/HeldKeys.h"
#include "platform/ui/delivery/InputLinks.h"
#include "platform/ui/delivery/MenuKeys.h"
#include "platform/ui/delivery/SendInstead.h"

namespace EventDelivery {
namespace {

bool IsNavigationKey(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The arrow keys, without Shift, Ctrl or Alt, move the focus among the controls that ask for it
// (push buttons, check boxes, radio buttons); other controls keep them (a memo for its caret).
bool MovesAmongControls(const TWinControl* control, Word key, const QKeyEvent& event)
{
    const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
    return arrow && !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
           control->ArrowsMoveFocus();
}

// A key held with Alt (and not Ctrl) is a system key: it gives no character and types nothing.
// One that is a menu's access key never gets here: the menu bar takes it first.
bool IsSystemKey(const QKeyEvent& event)
{
    return (event.modifiers() & Qt::AltModifier) && !(event.modifiers() & Qt::ControlModifier) &&
           !event.text().isEmpty();
}

// Enter presses a control that its activation clicks (a push button) as Space does, at once
// rather than on the key's release; a held Enter presses it once.
bool PressedByEnter(TWinControl* control, int qtKey, const QKeyEvent& event)
{
    if ((qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter) || control->ClickSource() != TClickSource::Activated)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(control->Widget());
    if (!button) return false;
    if (!event.isAutoRepeat()) button->click();
    return true;
}

// Hands the control the key as a handler changed it, instead of the one that arrived.
void Substitute(QObject* receiver, const QKeyEvent& event, int key, const QString& text)
{
    QKeyEvent changed(event.type(), key, event.modifiers(), text, event.isAutoRepeat());
    SendInstead(receiver, &changed);
}

// The text that the key types, as the control's OnKeyPress leaves its character: none where the
// handler dropped it, another where the handler changed it.
void Pressed(TWinControl* control, const QKeyEvent& event, QString& text)
{
    Char character = 0;
    if (!KeyCharacter(event, character)) return;
    const Char typed = character;
    Fire(control, control->OnKeyPress, character);
    if (character == 0) text.clear();
    else if (character != typed) text = ToQString(AnsiString(character));
}

void Navigate(TWinControl* control, const QKeyEvent& event)
{
    // Heard going down, so that it goes up in the control that the focus moved to.
    if (!event.isAutoRepeat()) NoteKeyDown(KeyCode(event), control);
    if (TCustomForm* form = GetParentForm(control))
        form->SelectNext(control, event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier));
}

Word FiredKeyUp(TWinControl* control, const QKeyEvent& event)
{
    Word key = VirtualKeyOf(event.key());
    Fire(control, control->OnKeyUp, key, ShiftStateOf(event.modifiers()));
    return key;
}

}  // namespace

bool KeyPressed(QObject* receiver, const QKeyEvent& event)
{
    // A window gets each key before its widget with the focus does: the widget's copy counts.
    if (!receiver->isWidgetType()) return false;
    TWinControl* control = WinControlOf(receiver);
    if (!control) {
        if (!event.isAutoRepeat()) NoteKeyDown(KeyCode(event), nullptr);
        return false;
    }
    if (IsNavigationKey(event)) {
        HearPassedCharacters(control);
        Navigate(control, event);
        return true;
    }
    const Word original = VirtualKeyOf(event.key());
    Word key = original;
    NoteKeyDown(KeyCode(event), control);
    Fire(control, control->OnKeyDown, key, ShiftStateOf(event.modifiers()));
    if (key == 0 && original != 0) {
        DropHeldMenu();
        return true;
    }
    HearPassedCharacters(control);
    if (MovesAmongControls(control, key, event)) {
        if (TCustomForm* form = GetParentForm(control))
            form->SelectNeighbour(control, key == VK_DOWN || key == VK_RIGHT);
        return true;
    }
    if (IsSystemKey(event)) return true;
    if (MenuKeyPressed(control, key, event)) return true;
    const int qtKey = key == original ? event.key() : QtKeyOf(key);
    QString text = event.text();
    Pressed(control, event, text);
    if (PressedByEnter(control, qtKey, event)) return true;
    if (qtKey == event.key() && text == event.text()) return false;
    if (qtKey != 0 || !text.isEmpty()) Substitute(receiver, event, qtKey, text);
    return true;
}

// A key that went down in a control goes up in the control that has the focus then, or in its
// window's active control while something else holds the keyboard (the menu bar takes it as Alt
// alone goes up). A key that went down elsewhere goes up unheard.
bool KeyReleased(QObject* receiver, const QKeyEvent& event)
{
    // A held key goes up once, when it is let go.
    if (!receiver->isWidgetType() || event.isAutoRepeat()) return false;
    TWinControl* heardIn = nullptr;
    const bool pressed = TakeKeyDown(KeyCode(event), heardIn);
    if (pressed && !heardIn) return false;
    // Mostly the key goes up where it went down: that control's widget is the receiver.
    TWinControl* control = heardIn && heardIn->Widget() == receiver ? heardIn : WinControlOf(receiver);
    if (!control) {
        // What holds the keyboard goes on with the key as it came.
        if (pressed) {
            TCustomForm* form = GetParentForm(heardIn);
            TWinControl* active = form ? form->ActiveControl() : nullptr;
            FiredKeyUp(active ? active : heardIn, event);
        }
        return false;
    }
    if (!pressed) HearUnseenPress(control, event);
    const Word original = VirtualKeyOf(event.key());
    const Word key = FiredKeyUp(control, event);
    MenuKeyReleased(control, key, event);
    if (key == original) return false;
    if (int qtKey = QtKeyOf(key)) Substitute(receiver, event, qtKey, event.text());
    return true;
}

}  // namespace EventDelivery
