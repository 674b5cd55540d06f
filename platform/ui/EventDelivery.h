#pragma once
// Event delivery: the one place where the toolkit's events become the platform's events.
//
// The Qt application passes every event through Before and After, around the toolkit's own
// handling; each is dispatched once, by its type. From them, and from the signals that the
// controls' widgets and the menu items' commands emit, come:
//   - OnEnter and OnExit when the window's active control changes: the control that the focus
//     arrives at, by Tab, the mouse, an access key or the program, becomes the active one, the
//     one before it is exited and it is entered. Where else the focus goes meanwhile (the menu
//     bar, a menu or pop-up, another window) changes nothing, so a control that gets the focus
//     back hears nothing, and every ENTER is followed by its EXIT before the next ENTER;
//   - a window that loses the keyboard closes its open menu; one that gets the keyboard back
//     gives it to its active control, so the menu bar leaves its keyboard mode (after Alt or F10)
//     and the keys go to the control and are heard; a menu that is closed from outside it (the
//     desktop dismissing it, perhaps without the window hearing the keyboard leave) does the
//     same once it has gone;
//   - OnMouseDown before the control handles a press, OnMouseUp after it handled the release, so
//     that a click fired by the release comes between them. A button goes up in the control
//     that heard it go down, wherever the toolkit delivers the release (to the context menu
//     that the press opened, say); one that went down elsewhere goes up unheard;
//   - OnKeyDown and then OnKeyPress (when the key gives a character) before the control handles
//     the key, OnKeyUp before it handles the release. A handler that sets Key to 0 stops the key;
//     one that changes it makes the control go on with the new value. A key that went down in
//     a control goes up in the control that has the focus then, or in the window's active
//     control while the menu bar or a menu holds the keyboard (Alt alone gives it the menu bar
//     as it goes up); a key that went down in a menu goes up unheard;
//   - the characters of keys with Ctrl: Ctrl with a letter gives its control code (1 to 26),
//     Ctrl+[ 27, Ctrl+\ 28, Ctrl+] 29, Ctrl+^ 30, Ctrl+_ 31, Ctrl+Return line feed (10),
//     Ctrl+Backspace delete (127), Ctrl+Space a space; any other key with Ctrl gives none;
//   - a key held with Alt (and not Ctrl) is a system key: it goes down and up with no OnKeyPress
//     and types nothing, unless it is an access key of the menu bar, which opens its menu;
//   - the keys that open menus: the Menu key and Shift+F10 open the context menu of the control
//     with the focus, F10 alone gives the menu bar the keyboard as Alt alone does; each goes
//     down and up in the control like any other key;
//   - Enter presses a control that its activation clicks (a push button) as Space does, at once
//     and once however long it is held; a memo whose WantReturns is false passes Enter on to its
//     window instead of starting a line;
//   - keys that the input method takes, in the order they were typed, in whatever control has the
//     focus: a key that only starts a character (a dead key, Compose and the keys after it) goes
//     down and up with no OnKeyPress; the key that completes it goes down (Key is
//     VK_PROCESSKEY), gives OnKeyPress for each character composed, in code page 1252 ("?"
//     outside it), and goes up. Characters that an input method gives with no key (from its own
//     window) give OnKeyPress alone;
//   - the arrow keys among the controls that ask for them (push buttons, check boxes, radio
//     buttons: ArrowsMoveFocus): after OnKeyDown they move the focus to the previous (Up, Left)
//     or next (Down, Right) control of the control's parent in tab order, tab stop or not, going
//     round; the control reached is entered, then told (ArrowReached: a radio button becomes
//     checked, so its click follows its ENTER). Other controls keep the arrows;
//   - OnClick as the control's class says (TControl::ClickSource), and for menu commands when
//     they are chosen;
//   - Tab and Shift+Tab, which move the focus in the window's tab order and reach no control;
//     so does the toolkit's own request to move the focus on (MoveFocus);
//   - the window's own events: closing asks the window (CloseRequested), moves, resizes and
//     changes of state keep its bounds and WindowState, and a resized client area places the
//     aligned controls again;
//   - pop-up hints: a control's Hint where its ShowHint says so, and no other tooltip at all.
// Nothing is delivered to a component that is loading or being destroyed. An Exception that a
// handler raises is shown by the application object, and the program goes on. An event that
// delivery sends in place of another (a key as a handler changed it) is not delivered again.
//
// The parts: DeliveryLinks (which control an object's input is), FocusDelivery, MouseDelivery,
// KeyDelivery, MenuKeys, ComposedKeys (the only part that knows the desktop's own events),
// Hints, WindowEvents, ClickWiring, EventFiring and Substitution.

#include <exception>

class QObject;
class QCoreApplication;
class QEvent;
class QAction;
class QWidget;
class TControl;
class TWinControl;
class TCustomForm;
class TMenuItem;

namespace EventDelivery {

// Links a control to its widget: input that reaches the widget is the control's.
void Attach(TControl* control, QWidget* widget);
// Further objects whose input is the control's (the viewport of a memo).
void AddInputObject(TControl* control, QObject* object);
// The widget whose size changes place the control's aligned children again.
void AttachClientArea(TWinControl* control, QWidget* client);
// Fires the item's OnClick when its command is chosen.
void AttachMenuItem(TMenuItem* item, QAction* action);
// Unlinks everything that Attach, AddInputObject and AttachClientArea linked to the control, and
// its window forgets it.
void Detach(TControl* control);

// Notes the keys as the desktop reports them, so that keys that the input method takes are heard
// too; the Qt application calls it as it starts.
void WatchNativeKeys(QCoreApplication* application);

// The toolkit asks the window's widget to move the focus on: the window's tab order decides.
bool MoveFocus(TCustomForm* form, bool forward);

// Around the toolkit's handling of each event. Before returns true when the event is used up.
bool Before(QObject* receiver, QEvent* event);
void After(QObject* receiver, QEvent* event);

// What Guard does with the exception that the code threw.
void Failed(std::exception_ptr failure);

// Runs code called from the toolkit: an Exception is shown by the application object, and any
// other exception ends the message loop and leaves Run. A template, so that the code is called
// as it is given, without a callable made on the heap for each event.
template <class Code> void Guard(Code&& code)
{
    try {
        code();
    } catch (...) {
        Failed(std::current_exception());
    }
}

}  // namespace EventDelivery
