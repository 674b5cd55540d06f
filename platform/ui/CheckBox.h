#pragma once
// TCheckBox: a box that the user ticks and clears; each change of its state is its click.

#include <QCheckBox>

#include "platform/ui/ButtonControl.h"

ENUMERATION(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed);

class TCheckBox : public TButtonControl {
    DECLARE_CLASS(TCheckBox, TButtonControl)
public:
    explicit TCheckBox(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    TCheckBoxState State() const;
    void SetState(TCheckBoxState value);
    // A grayed box gives false here, although QCheckBox::isChecked() is true for it.
    bool Checked() const { return State() == TCheckBoxState::cbChecked; }
    void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    bool AllowGrayed() const { return Box()->isTristate(); }
    void SetAllowGrayed(bool value) { Box()->setTristate(value); }

private:
    QCheckBox* Box() const { return WidgetAs<QCheckBox>(); }
};
