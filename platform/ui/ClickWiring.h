#pragma once
// Part of event delivery (see EventDelivery.h): the toolkit's signals that fire OnClick.

class QAbstractButton;

namespace EventDelivery {

// The button's signals fire its control's OnClick as the control's class says.
void ConnectClicks(QAbstractButton* button);

}  // namespace EventDelivery
