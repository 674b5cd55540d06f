/*
 * The setters store the look in plain fields and ask the widget to repaint; PanelWidget, a friend,
 * reads those fields at paint time and works inward from the outer bevel through the border to the
 * inner bevel and the caption.
 */
#pragma once
// TPanel: a surface that holds other controls, framed by bevels; it never takes the focus.

#include "platform/ui/WinControl.h"

ENUMERATION(TPanelBevel, bvNone, bvLowered, bvRaised, bvSpace);

class PanelWidget;

class TPanel : public TWinControl {
    DECLARE_CLASS(TPanel, TWinControl)
public:
    explicit TPanel(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel value);
    Integer BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(Integer value);
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer value);

protected:
    void ApplyCaption() override;

private:
    PanelWidget* Surface() const;

    TPanelBevel FBevelOuter = TPanelBevel::bvRaised;
    TPanelBevel FBevelInner = TPanelBevel::bvNone;
    // One width serves both bevels: at 2, with both shown and a border of 3, the caption's
    // rectangle loses 7 on each side.
    Integer FBevelWidth = 1;
    Integer FBorderWidth = 0;

    friend class PanelWidget;
};
