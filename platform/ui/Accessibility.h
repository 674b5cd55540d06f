#pragma once
// What assistive technology (a screen reader) learns of the windows and their controls. A window
// is a frame named by its caption, a panel a pane; a control is named by its caption or, where
// it has none (a memo, a panel without one), by its component name, and described by its hint.
// The toolkit itself tells of the buttons' states and of the text that a memo gains, typed or
// appended, as text insertions.

#include <QAccessible>

class QWidget;
class TControl;

namespace Accessibility {

// The role that the widget of a window or panel shows, where the toolkit's own would be a
// nameless filler.
void SetRole(QWidget* widget, QAccessible::Role role);
// Gives the control's widget its accessible name and description; called once it is loaded.
void Describe(TControl* control);

}  // namespace Accessibility
