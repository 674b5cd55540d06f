#pragma once
// Part of event delivery (see EventDelivery.h): the keys that open menus. The Menu key and
// Shift+F10 open the context menu of the control with the focus, F10 alone gives the menu bar the
// keyboard as Alt alone does; each key goes down and up in the control like any other.

#include "platform/core/Events.h"

class QContextMenuEvent;
class QKeyEvent;
class QObject;
class TWinControl;

namespace EventDelivery {

// The toolkit opens a context menu for the Menu key before the key is delivered: the menu waits
// until the key has gone down in the control. True where it waits.
bool KeyboardMenuRequested(QObject* receiver, const QContextMenuEvent& event);
// A handler stopped the key that went down: the menu that waited for it does not open.
void DropHeldMenu();
// After the key's OnKeyDown; true where the key opened a menu and is used up.
bool MenuKeyPressed(TWinControl* control, Word key, const QKeyEvent& event);
// After the key's OnKeyUp.
void MenuKeyReleased(TWinControl* control, Word key, const QKeyEvent& event);

}  // namespace EventDelivery
