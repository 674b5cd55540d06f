#pragma once
// TRadioButton: one of a group of choices, the radio buttons that share a parent. Checking one
// clears the others; becoming checked is its click. It is a tab stop only while it is checked.

#include "platform/ui/ButtonControl.h"

class TRadioButton : public TButtonControl {
    DECLARE_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    bool Checked() const { return Button()->isChecked(); }
    // The toolkit keeps a group's checked button checked: clearing it changes nothing, as for
    // the user, so that one of the group stays checked once one is.
    void SetChecked(bool value) { Button()->setChecked(value); }
    // The arrow keys check the radio button that they bring the focus to.
    void ArrowReached() override { SetChecked(true); }
};
