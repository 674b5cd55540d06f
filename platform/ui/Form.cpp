#include "platform/ui/Form.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <utility>

#include "platform/core/LayoutReader.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSizes.h"

#include "platform/ui/ApplicationHost.h"
#include "platform/ui/DisplayScale.h"
#include "platform/ui/Menus.h"
#include "platform/ui/delivery/Registration.h"
#include "platform/ui/window/DesktopFileName.h"
#include "platform/ui/window/FormWindow.h"
#include "platform/ui/window/WindowIconSides.h"

DEFINE_CLASS(TScrollingWinControl)
DEFINE_CLASS(TCustomForm)
DEFINE_CLASS(TForm)

void TCustomForm::RegisterProperties(TPropertyTable& table)
{
    TProperties<TCustomForm>(table)
        .String("Caption", &TCustomForm::SetCaption)
        .Enum("BorderStyle", &TCustomForm::SetBorderStyle)
        .Set("BorderIcons", &TCustomForm::SetBorderIcons)
        .Enum("WindowState", &TCustomForm::SetWindowState)
        .Enum("Position", &TCustomForm::SetPosition)
        .Component("Menu", &TCustomForm::SetMenu)
        .Bytes("Icon", &TCustomForm::SetIcon)
        .Integer("PixelsPerInch", &TCustomForm::SetPixelsPerInch, {0, 32767})  // 0: not scaled
        // Ignored: the window has no creation or destruction events whose order it could set.
        .Ignored("OldCreateOrder", TPropertyKind::Boolean)
        // Ignored: scaling follows PixelsPerInch, and each control's font keeps its own height.
        .Ignored("TextHeight", TPropertyKind::Integer, SizeRange);
}

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner)
{
    auto* window = new FormWindow(this);
    // The base version is called because this class's own uses Window(), which is attached only on
    // the next line.
    TControl::SetVisible(false);
    AttachWidget(window);
    EventDelivery::AttachClientArea(this, window->Client());
    ApplyWindowFlags();
}

void TCustomForm::AfterConstruction()
{
    std::vector<TComponent*> created = ReadLayoutResource(this);
    ScaleToDisplay();
    AlignControls();
    // Named before they are loaded, the controls are described once, with these names.
    NameAsSeen();
    for (TComponent* component : created) component->Loaded();
    Loaded();
    FPlacement.Prepare();
}

// The controls that the class says a person who sees the window calls something (the log) are
// named so for screen readers; a layout that left one out has nothing to name.
void TCustomForm::NameAsSeen()
{
    for (const TPublishedField* field : TPublishedTable::AllFields(ClassType()))
        if (!field->SeenAs.empty())
            if (auto* control = dynamic_cast<TControl*>(FindComponent(AnsiString(field->Name.c_str()))))
                control->SetAccessibleName(AnsiString(field->SeenAs.c_str()));
}

FormWindow* TCustomForm::Window() const { return WidgetAs<FormWindow>(); }

QWidget* TCustomForm::ClientWidget() const { return Window() ? Window()->Client() : nullptr; }

// One scaling only: see DisplayScale.h.
void TCustomForm::ScaleToDisplay()
{
    if (FPixelsPerInch <= 0) return;
    const int dpi = DisplayPixelsPerInch();
    if (dpi == FPixelsPerInch) return;
    // A layout made at 96 on a display of 144 is scaled by 144 over 96; FPixelsPerInch then
    // becomes 144, so a second call changes nothing.
    ChangeScale(dpi, FPixelsPerInch);
    FPixelsPerInch = dpi;
}

// -- the frame -------------------------------------------------------------------------------

FramePlacement::TWish TCustomForm::FrameWish() const
{
    using TCentring = FramePlacement::TCentring;
    const TCentring centring = FPosition == TPosition::poDesktopCenter  ? TCentring::OnDesktop
                               : FPosition == TPosition::poScreenCenter ? TCentring::OnScreen
                                                                        : TCentring::None;
    const Qt::WindowState state = FWindowState == TWindowState::wsMaximized   ? Qt::WindowMaximized
                                  : FWindowState == TWindowState::wsMinimized ? Qt::WindowMinimized
                                                                              : Qt::WindowNoState;
    return {QRect(Left(), Top(), Width(), Height()), centring, FBorderStyle != TFormBorderStyle::bsNone, Visible(),
            state};
}

void TCustomForm::TakeFrame(const QRect& frame)
{
    FPosition = TPosition::poDesigned;
    SetBounds(frame.left(), frame.top(), frame.width(), frame.height());
}

void TCustomForm::ApplyBounds()
{
    if (Window()) FPlacement.ApplyFrame();
}

void TCustomForm::SetVisible(bool value)
{
    TControl::SetVisible(value);
    if (!value) return Window()->hide();
    if (FPlacement.Stage() == FramePlacement::TStage::Unshown) {
        if (!ActiveControl()) SelectNext(nullptr, true);
        NameDesktopFile(*Window());
        CompleteIconOnceShown(*Window());
    }
    FPlacement.Show();
}

void TCustomForm::WindowGeometryChanged() { FPlacement.WindowGeometryChanged(); }

void TCustomForm::WindowStateChanged()
{
    // Until the window is placed, its own state must not overwrite the WindowState that was set.
    if (!FPlacement.Placed()) return;
    Qt::WindowStates state = Window()->windowState();
    // A window minimized while maximized carries both flags and counts as minimized.
    FWindowState = state & Qt::WindowMinimized   ? TWindowState::wsMinimized
                   : state & Qt::WindowMaximized ? TWindowState::wsMaximized
                                                 : TWindowState::wsNormal;
}

void TCustomForm::SetWindowState(TWindowState value)
{
    FWindowState = value;
    FPlacement.ApplyState();
}

// -- appearance ------------------------------------------------------------------------------

void TCustomForm::ApplyCaption() { Window()->setWindowTitle(ToQString(Caption())); }

void TCustomForm::ApplyCursor(Qt::CursorShape shape)
{
    // The window's pointer is that of its own surface, not of its frame or menu bar.
    if (ClientWidget()) ClientWidget()->setCursor(shape);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    FBorderStyle = value;
    ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons value)
{
    FBorderIcons = value;
    ApplyWindowFlags();
}

void TCustomForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (FBorderStyle == TFormBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off the toolkit's default decorations, leaving the hints added
        // here. A dialog gets no minimize or maximize button, whatever BorderIcons holds.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (FBorderIcons.Contains(TBorderIcon::biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        bool dialog = FBorderStyle == TFormBorderStyle::bsDialog;
        if (!dialog && FBorderIcons.Contains(TBorderIcon::biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (!dialog && FBorderIcons.Contains(TBorderIcon::biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
    }
    // setWindowFlags hides a visible window, so it is shown again; a hidden one stays hidden.
    bool visible = Window()->isVisible();
    Window()->setWindowFlags(flags);
    if (visible) Window()->show();
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    RemoveFreeNotification(FMenu);
    FMenu = menu;
    FreeNotification(menu);
    Window()->SetMenuBar(menu ? menu->MenuBar() : nullptr);
}

void TCustomForm::Notification(TComponent* component)
{
    TScrollingWinControl::Notification(component);
    if (component != FMenu) return;
    // A window that goes as its menu goes leaves the bar in place, for the menu to delete next:
    // taken out first, it would become a window of its own for that moment.
    if (!Destroying()) return SetMenu(nullptr);
    FMenu = nullptr;
    Window()->ForgetMenuBar();
}

void TCustomForm::SetIcon(const std::vector<Byte>& iconFile)
{
    const QIcon icon = DecodedIcon(iconFile, "icon of " + AnsiString(ClassName()));
    FIcon = iconFile;
    // A window that has shown takes every size at once; one not yet shown, once it has painted.
    Window()->setWindowIcon(FPlacement.Stage() == FramePlacement::TStage::Unshown ? icon : InEverySide(icon));
}

// -- focus and closing -----------------------------------------------------------------------

TWinControl* TCustomForm::NoteFocusArrived(TWinControl* control) { return std::exchange(FActiveControl, control); }

void TCustomForm::ControlGoing(const TControl* control)
{
    // Otherwise the pointer would outlive the control.
    if (FActiveControl == control) FActiveControl = nullptr;
}

void TCustomForm::SelectNext(TWinControl* current, bool forward)
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int count = int(list.size());
    if (count == 0) return;
    int at = int(std::find(list.begin(), list.end(), current) - list.begin());
    // A control not in the list starts just outside it, so that step 1 reaches the first going
    // forward and the last going back.
    if (at == count) at = forward ? -1 : count;
    for (int step = 1; step <= count; ++step) {
        // Adding count after the remainder keeps the index from being negative: among 3 controls,
        // back from 0 gives -1, then 2. When current is listed, the last step comes round to it.
        TWinControl* candidate = list[std::size_t(((at + (forward ? step : -step)) % count + count) % count)];
        if (candidate->TabStop() && candidate->CanFocus()) {
            candidate->Widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void TCustomForm::SelectNeighbour(TWinControl* current, bool forward)
{
    TWinControl* parent = current->Parent();
    if (!parent) return;
    std::vector<TWinControl*> list;
    parent->GetTabOrderList(list);
    // Only the parent's own children count, not those nested deeper, and TabStop is not asked,
    // unlike in SelectNext.
    std::erase_if(list, [parent](const TWinControl* control) {
        return control->Parent() != parent || !control->TakesFocus() || !control->CanFocus();
    });
    const auto at = std::find(list.begin(), list.end(), current);
    if (at == list.end()) return;
    const std::ptrdiff_t count = std::ssize(list), here = at - list.begin();
    TWinControl* reached = list[std::size_t(((here + (forward ? 1 : -1)) % count + count) % count)];
    // With a single candidate, going round leads back to the control itself, which is then not
    // told of an arrival.
    if (reached == current) return;
    reached->Widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Told after the focus has moved, so that a click that it gives comes after its ENTER.
    reached->ArrowReached();
}

void TCustomForm::Close() { Window()->close(); }

bool TCustomForm::CloseRequested()
{
    if (TApplicationHost* host = TApplicationHost::Current()) host->FormClosed(this);
    TControl::SetVisible(false);
    return true;
}

TCustomForm* GetParentForm(TControl* control)
{
    while (control && !control->AsForm()) control = control->Parent();
    return control ? control->AsForm() : nullptr;
}
