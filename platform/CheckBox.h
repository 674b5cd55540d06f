#pragma once
// TCheckBox: a box that the user ticks and clears; each change of its state is its click.

#include <QCheckBox>

#include "WinControl.h"

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum class TLeftRight { taLeftJustify, taRightJustify };
extern const TIdent LeftRightIdents[2];

class TCheckBox : public TWinControl {
    DECLARE_CLASS(TCheckBox, TWinControl)
public:
    explicit TCheckBox(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    TCheckBoxState State() const;
    void SetState(TCheckBoxState value);
    bool Checked() const { return State() == TCheckBoxState::cbChecked; }
    void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    bool AllowGrayed() const { return FBox->isTristate(); }
    void SetAllowGrayed(bool value) { FBox->setTristate(value); }
    // Where the caption stands: right of the box, or left of it.
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);

    bool TakesFocus() const override { return true; }

protected:
    void ApplyCaption() override;

private:
    QCheckBox* FBox;
    TLeftRight FAlignment = TLeftRight::taRightJustify;
};
