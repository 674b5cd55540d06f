#pragma once
// Top-level windows. A window class derived from TForm reads its layout, the resource named after
// the class, once it is constructed: through its class reference, as CreateForm builds it.

#include <vector>

#include "platform/ui/FramePlacement.h"
#include "platform/ui/WinControl.h"

class FormWindow;
class TMainMenu;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize };
using TBorderIcons = TSet<TBorderIcon>;
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter };

class TScrollingWinControl : public TWinControl {
    DECLARE_CLASS(TScrollingWinControl, TWinControl)
public:
    using TWinControl::TWinControl;
};

class TCustomForm : public TScrollingWinControl {
    DECLARE_CLASS(TCustomForm, TScrollingWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    // Reads the layout named after the class, scales it to the display, places the aligned
    // controls and tells every component that loading is over.
    void AfterConstruction() override;

    QWidget* ClientWidget() const override;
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
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer value) { FPixelsPerInch = value; }
    Integer TextHeight() const { return FTextHeight; }
    void SetTextHeight(Integer value) { FTextHeight = value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }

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
    void ApplyBounds() override;
    void ApplyCaption() override;
    void ApplyCursor(Qt::CursorShape shape) override;

private:
    FormWindow* Window() const;
    void ScaleToDisplay();
    void ApplyWindowFlags();

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    TWindowState FWindowState = TWindowState::wsNormal;
    TPosition FPosition = TPosition::poDesigned;
    TMainMenu* FMenu = nullptr;
    TWinControl* FActiveControl = nullptr;
    std::vector<Byte> FIcon;
    bool FOldCreateOrder = false;
    Integer FPixelsPerInch = 96;
    Integer FTextHeight = 13;
    bool FKeyPreview = false;
    FramePlacement FPlacement{*this};
};

class TForm : public TCustomForm {
    DECLARE_CLASS(TForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
};

// The window that holds the control, or null.
TCustomForm* GetParentForm(TControl* control);
