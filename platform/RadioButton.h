#pragma once
// TRadioButton: one of a group of choices, the radio buttons that share a parent. Checking one
// clears the others; becoming checked is its click. It is a tab stop only while it is checked.

#include <QRadioButton>

#include "CheckBox.h"
#include "WinControl.h"

class TRadioButton : public TWinControl {
    DECLARE_CLASS(TRadioButton, TWinControl)
public:
    explicit TRadioButton(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    bool Checked() const { return FButton->isChecked(); }
    void SetChecked(bool value);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);

    bool TakesFocus() const override { return true; }

protected:
    void ApplyCaption() override;

private:
    QRadioButton* FButton;
    TLeftRight FAlignment = TLeftRight::taRightJustify;
};
