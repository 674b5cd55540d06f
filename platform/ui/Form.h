#pragma once
// Top-level windows. A window class derived from TForm reads its layout, the resource named after
// the class, once it is constructed: through its class reference, as CreateForm builds it.

#include <vector>

#include "platform/ui/WinControl.h"
#include "platform/ui/window/FramePlacement.h"

class FormWindow;
class TMainMenu;

ENUMERATION(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog);
ENUMERATION(TBorderIcon, biSystemMenu, biMinimize, biMaximize);
using TBorderIcons = TSet<TBorderIcon>;
ENUMERATION(TWindowState, wsNormal, wsMinimized, wsMaximized);
ENUMERATION(TPosition, poDesigned, poDefault, poScreenCenter, poDesktopCenter);

class TScrollingWinControl : public TWinControl {
    DECLARE_CLASS(TScrollingWinControl, TWinControl)
public:
    using TWinControl::TWinControl;
};

class TCustomForm : public TScrollingWinControl, private FramePlacement::TFramedForm {
    DECLARE_CLASS(TCustomForm, TScrollingWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    // Reads the layout named after the class, scales it to the display, places the aligned
    // controls and tells every component that loading is over.
    void AfterConstruction() override;

    QWidget* ClientWidget() const override;
    TCustomForm* AsForm() override { return this; }
    void SetVisible(bool value) override;
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Asks the window to close, as its close button does: the main window ends the program.
    void Close();

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    const std::vector<Byte>& Icon() const { return FIcon; }
    void SetIcon(const std::vector<Byte>& iconFile);
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer value) { FPixelsPerInch = value; }

    // Moves the focus from `current` to the next tab stop in tab order that can take it, or the
    // previous one, going round from the end to the start.
    void SelectNext(TWinControl* current, bool forward);
    // Moves the focus from `current` to the next control of its parent in tab order that can take
    // it, tab stop or not, or the previous one, going round within the parent: the arrow keys'
    // move among a panel's buttons. The control reached is told so once it has the focus.
    void SelectNeighbour(TWinControl* current, bool forward);
    // The control that has the focus, or had it last while the menu bar, a menu or another
    // window holds the keyboard; null before any has had it.
    TWinControl* ActiveControl() const { return FActiveControl; }
    // Delivery's record of the focus arriving at a control of the window: it is the active
    // control now. Returns the one before it.
    TWinControl* NoteFocusArrived(TWinControl* control);
    // A control of the window is going: it is no longer active.
    void ControlGoing(const TControl* control);

    // From the window's own events (see EventDelivery).
    void WindowGeometryChanged();
    void WindowStateChanged();
    bool CloseRequested();

protected:
    void Notification(TComponent* component) override;
    void ApplyBounds() override;
    void ApplyCaption() override;
    void ApplyCursor(Qt::CursorShape shape) override;

private:
    FormWindow* Window() const;
    FormWindow& PlacedWindow() const override { return *Window(); }
    FramePlacement::TWish FrameWish() const override;
    void TakeFrame(const QRect& frame) override;
    void ScaleToDisplay();
    void ApplyWindowFlags();

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    TWindowState FWindowState = TWindowState::wsNormal;
    TPosition FPosition = TPosition::poDesigned;
    TMainMenu* FMenu = nullptr;
    TWinControl* FActiveControl = nullptr;
    std::vector<Byte> FIcon;
    Integer FPixelsPerInch = 96;
    FramePlacement FPlacement{*this};
};

class TForm : public TCustomForm {
    DECLARE_CLASS(TForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
};

// The window that holds the control, or null.
TCustomForm* GetParentForm(TControl* control);
