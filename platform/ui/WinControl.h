#pragma once
// TWinControl: a control that can take the focus and hold other controls.

#include <cstdint>
#include <vector>

#include "platform/ui/Control.h"

class TWinControl : public TControl {
    DECLARE_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    static void RegisterProperties(TPropertyTable& table);

    // The widget that child controls are placed on.
    virtual QWidget* ClientWidget() const { return Widget(); }

    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(std::size_t(index)); }

    // Position in the parent's tab order, from 0.
    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);

    // Whether this kind of control takes the focus at all (a panel never does).
    virtual bool TakesFocus() const { return false; }
    // Whether the arrow keys move the focus from this kind of control to its neighbours (see
    // EventDelivery), and what a control does when they bring the focus to it.
    virtual bool ArrowsMoveFocus() const { return false; }
    virtual void ArrowReached() {}
    // Visible and enabled, with every parent up to the window.
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    // Appends the controls in tab order, depth first: each one, then those that it holds.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

    // Places the aligned controls in the client area; the others keep their bounds.
    void AlignControls();
    void Loaded() override;
    void ChangeScale(int numerator, int denominator) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    void FontChanged() override;
    void ColorChanged() override;
    void ApplyFocusPolicy();

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Gives an aligned control its place, each value brought within the range it may take.
    static void Place(TControl* control, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    bool FTabStop = false;
    bool FQueuedRequestsDelivered = false;  // before the first of its controls went with it

    friend class TControl;
};
