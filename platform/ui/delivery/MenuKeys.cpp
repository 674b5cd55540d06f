#include "platform/ui/delivery/MenuKeys.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/delivery/DeliveryState.h"
#include "platform/ui/delivery/EventFiring.h"
#include "platform/ui/delivery/InputLinks.h"
#include "platform/ui/delivery/SendInstead.h"

namespace EventDelivery {
namespace {

void OpenHeldMenu()
{
    THeldMenu held = std::move(State().HeldMenu);
    if (held.Event && held.For) SendInstead(held.For, held.Event.get());
}

// Opens the widget's context menu at its caret (or its middle), as the Menu key does.
void OpenContextMenu(QWidget* widget, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at), modifiers);
    SendInstead(widget, &event);
}

// Gives the window's menu bar the keyboard as Alt alone does: the menu bar watches the window for
// Alt going down and up.
void EnterMenuBar(TWinControl* control)
{
    TCustomForm* form = GetParentForm(control);
    auto* bar = form ? form->Widget()->findChild<QMenuBar*>() : nullptr;
    if (!bar || !bar->isVisible()) return;
    // The toolkit reports the modifiers of a modifier key's own event with that key toggled:
    // the Alt going down is built with none held, its release with Alt held.
    QKeyEvent down(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    SendInstead(control->Widget(), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    SendInstead(control->Widget(), &up);
}

bool Only(const QKeyEvent& event, Qt::KeyboardModifiers modifiers)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == modifiers;
}

}  // namespace

bool KeyboardMenuRequested(QObject* receiver, const QContextMenuEvent& event)
{
    if (event.reason() != QContextMenuEvent::Keyboard || !WinControlOf(receiver)) return false;
    State().HeldMenu = {
        std::make_unique<QContextMenuEvent>(event.reason(), event.pos(), event.globalPos(), event.modifiers()),
        receiver};
    // Should no key claim it, it opens once what the toolkit queued has been delivered.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (CurrentState()) Guard(OpenHeldMenu);
    });
    return true;
}

void DropHeldMenu() { State().HeldMenu = {}; }

bool MenuKeyPressed(TWinControl* control, Word key, const QKeyEvent& event)
{
    if (key == VK_APPS && State().HeldMenu.Event) {
        OpenHeldMenu();
        return true;
    }
    if (key == VK_F10 && Only(event, Qt::ShiftModifier)) {
        DropHeldMenu();
        OpenContextMenu(control->Widget(), event.modifiers());
        return true;
    }
    return false;
}

void MenuKeyReleased(TWinControl* control, Word key, const QKeyEvent& event)
{
    if (key == VK_F10 && Only(event, Qt::NoModifier)) EnterMenuBar(control);
}

}  // namespace EventDelivery
