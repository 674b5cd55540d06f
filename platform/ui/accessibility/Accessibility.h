#pragma once
// What assistive technology (a screen reader) learns of the windows and their controls. A window
// is a frame named by its caption, a panel a grouping; a control is named by its caption or,
// where it has none (a memo), by what its window says it is on the screen (AccessibleName), else
// by its component name. A panel without a caption has no name: it shows none, and a screen
// reader then passes over it as mere layout instead of announcing it each time the focus enters a
// control on it. A control is described by its hint only while the
// hint is shown for it (ShowHint in effect), so that a screen reader tells no more than the
// screen does. The radio buttons of one parent are a group (GroupRelations.h). The toolkit
// itself tells of the buttons' states and of the text that a memo gains, typed or appended, as
// text insertions.

#include <QAccessible>

class QWidget;
class TControl;

namespace Accessibility {

// The role that the widget of a window or panel shows, where the toolkit's own would be a
// nameless filler.
void SetRole(QWidget* widget, QAccessible::Role role);
// Gives the control's widget its accessible name and description; called once it is loaded,
// and again when its caption changes.
void Describe(TControl* control);
// The control's hint, or whether it is shown, changed: its description follows, and so do those
// of the controls that take their ShowHint from it.
void DescribeHints(TControl* control);

}  // namespace Accessibility
