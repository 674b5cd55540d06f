#pragma once
// What the controls and windows tell event delivery about themselves: which toolkit objects' input
// is theirs (InputLinks.h finds it again). This and EventFiring.h are all of delivery that the
// controls see. Without an event delivery (a build tool's plain Qt application) nothing is linked.

class QObject;
class QWidget;
class TControl;

namespace EventDelivery {

// Links a control to its widget: input that reaches the widget is the control's.
void Attach(TControl* control, QWidget* widget);
// Further objects whose input is the control's (the viewport of a memo).
void AddInputObject(TControl* control, QObject* object);
// The widget whose size changes place the aligned children of the control (a TWinControl) again.
void AttachClientArea(TControl* control, QWidget* client);
// Unlinks everything that was linked to the control.
void Detach(const TControl* control);

}  // namespace EventDelivery
