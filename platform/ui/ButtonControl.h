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
    TClickSource ClickSource() const final { return FClickSource; }

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);

protected:
    // `source`: what of the button's is the control's click, as each kind of button says.
    TButtonControl(TComponent* AOwner, QAbstractButton* button, TClickSource source);
    QAbstractButton* Button() const { return WidgetAs<QAbstractButton>(); }
    void ApplyCaption() override;

private:
    void ConnectClicks(QAbstractButton* button);

    TClickSource FClickSource;
    TLeftRight FAlignment = TLeftRight::taRightJustify;
};
