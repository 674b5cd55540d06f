#include "platform/ui/delivery/FocusDelivery.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/ui/Form.h"
#include "platform/ui/delivery/EventFiring.h"
#include "platform/ui/delivery/InputLinks.h"

namespace EventDelivery {

// The focus arriving at a control changes its window's active control: the one that had it is
// exited and the new one entered. Where else the focus goes meanwhile (a menu, the menu bar,
// another window) changes nothing, so the control that gets it back hears nothing.
void FocusArrived(QObject* receiver, const QFocusEvent& event)
{
    TWinControl* control = WinControlOf(receiver);
    TCustomForm* form = control && receiver == control->Widget() ? GetParentForm(control) : nullptr;
    if (!form || form->ActiveControl() == control) return;
    TWinControl* left = form->NoteFocusArrived(control);
    // The first control of a window, focused as the window opens, is no move between controls.
    if (!left && event.reason() == Qt::ActiveWindowFocusReason) return;
    if (left) Fire(left, left->OnExit);
    Fire(control, control->OnEnter);
}

// A window that loses the keyboard closes the menu that was open.
void KeyboardLeft()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close()) break;
}

// The toolkit keeps its window active while a menu is open, whatever the desktop does; but on X11
// the window manager may give the keyboard to another window all the same (the menu's own window
// loses it), and the menu no longer has the keyboard that it holds on to.
void WindowLostKeyboard(QObject* receiver)
{
    QWidget* window = QApplication::activeWindow();
    QWindow* now = QGuiApplication::focusWindow();
    if (!receiver->isWindowType() || !QApplication::activePopupWidget() || !window) return;
    if (now && (now->type() == Qt::Popup || now == window->windowHandle())) return;
    KeyboardLeft();
}

// A window that gets the keyboard back gives it to its active control, wherever the focus was
// left: the menu bar, in its keyboard mode, would go on taking letters for its access keys.
void KeyboardBack(TCustomForm* form)
{
    TWinControl* active = form->ActiveControl();
    QWidget* focus = form->Widget()->focusWidget();
    if (!active || !active->CanFocus() || focus == active->Widget() || WinControlOf(focus)) return;
    active->Widget()->setFocus(Qt::ActiveWindowFocusReason);
}

// A menu is closed from outside it (its own keys and clicks hide it): by the desktop, which took the
// keyboard or the pointer for another window, or by the keyboard leaving. A desktop may take the
// keyboard so without the window ever hearing that it left (Wayland keeps it on the window while a
// menu holds it), so the menu bar leaves its keyboard mode as the keyboard coming back makes it,
// once the menu has gone.
void MenuClosed(QObject* receiver)
{
    auto* menu = qobject_cast<QWidget*>(receiver);
    if (!menu || menu->windowType() != Qt::Popup) return;
    TCustomForm* form = FormOf(QApplication::activeWindow());
    if (!form) return;
    QTimer::singleShot(0, form->Widget(), [form] { ForComponent(form, [form] { KeyboardBack(form); }); });
}

}  // namespace EventDelivery
