#pragma once
// TButtonControl: what push buttons, check boxes and radio buttons share — a captioned toolkit
// button that takes the focus and whose click its kind defines (ClickSource).

#include <QAbstractButton>

#include "platform/ui/WinControl.h"

// Where a check box's or radio button's caption stands: right of the box, or left of it.
ENUMERATION(TLeftRight, taLeftJustify, taRightJustify);

class TButtonControl : public TWinControl {
    DECLARE_CLASS(TButtonControl, TWinControl)
public:
    static void RegisterProperties(TPropertyTable& table);
    bool TakesFocus() const override { return true; }
    bool ArrowsMoveFocus() const override { return true; }

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);

protected:
    TButtonControl(TComponent* AOwner, QAbstractButton* button);
    QAbstractButton* Button() const { return WidgetAs<QAbstractButton>(); }
    void ApplyCaption() override;

private:
    void ConnectClicks(QAbstractButton* button);

    TLeftRight FAlignment = TLeftRight::taRightJustify;
};
