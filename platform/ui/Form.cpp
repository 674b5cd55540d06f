#include "platform/ui/Form.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/ui/EventDelivery.h"
#include "platform/ui/FormWindow.h"
#include "platform/ui/Host.h"
#include "platform/formats/IconFile.h"
#include "platform/core/LayoutReader.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RadioButton.h"

DEFINE_CLASS(TScrollingWinControl)
DEFINE_CLASS(TCustomForm)
DEFINE_CLASS(TForm)

namespace {

const TIdent BorderStyleIdents[] = {
    {"bsNone", int(TFormBorderStyle::bsNone)},
    {"bsSingle", int(TFormBorderStyle::bsSingle)},
    {"bsSizeable", int(TFormBorderStyle::bsSizeable)},
    {"bsDialog", int(TFormBorderStyle::bsDialog)},
};
const TIdent BorderIconIdents[] = {
    {"biSystemMenu", int(TBorderIcon::biSystemMenu)},
    {"biMinimize", int(TBorderIcon::biMinimize)},
    {"biMaximize", int(TBorderIcon::biMaximize)},
};
const TIdent WindowStateIdents[] = {
    {"wsNormal", int(TWindowState::wsNormal)},
    {"wsMinimized", int(TWindowState::wsMinimized)},
    {"wsMaximized", int(TWindowState::wsMaximized)},
};
const TIdent PositionIdents[] = {
    {"poDesigned", int(TPosition::poDesigned)},
    {"poDefault", int(TPosition::poDefault)},
    {"poScreenCenter", int(TPosition::poScreenCenter)},
    {"poDesktopCenter", int(TPosition::poDesktopCenter)},
};

// How long a new window waits for the window manager to tell the size of its frame.
constexpr int FrameWaitMilliseconds = 1000;

// Platforms that draw no frames around windows: their windows stand where they are put at once.
bool PlatformHasFrames()
{
    QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

QRect Centred(QSize size, const QRect& area)
{
    return QRect(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
                 size.width(), size.height());
}

// The least move that puts the frame inside the area; a frame larger than the area keeps its
// top left corner in it.
QRect MovedInto(QRect frame, const QRect& area)
{
    int dx = 0, dy = 0;
    if (frame.right() > area.right()) dx = area.right() - frame.right();
    if (frame.left() + dx < area.left()) dx = area.left() - frame.left();
    if (frame.bottom() > area.bottom()) dy = area.bottom() - frame.bottom();
    if (frame.top() + dy < area.top()) dy = area.top() - frame.top();
    return frame.translated(dx, dy);
}

}  // namespace

void TCustomForm::RegisterProperties(TPropertyTable& table)
{
    TProperties<TCustomForm>(table)
        .String("Caption", &TCustomForm::SetCaption)
        .Enum("BorderStyle", &TCustomForm::SetBorderStyle, BorderStyleIdents)
        .Set("BorderIcons", &TCustomForm::SetBorderIcons, BorderIconIdents)
        .Enum("WindowState", &TCustomForm::SetWindowState, WindowStateIdents)
        .Enum("Position", &TCustomForm::SetPosition, PositionIdents)
        .Component("Menu", &TCustomForm::SetMenu)
        .Bytes("Icon", &TCustomForm::SetIcon)
        .Boolean("OldCreateOrder", &TCustomForm::SetOldCreateOrder)
        .Integer("PixelsPerInch", &TCustomForm::SetPixelsPerInch)
        .Integer("TextHeight", &TCustomForm::SetTextHeight)
        .Boolean("KeyPreview", &TCustomForm::SetKeyPreview);
}

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner)
{
    auto* window = new FormWindow(this);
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
    for (TComponent* component : created) component->Loaded();
    Loaded();
}

FormWindow* TCustomForm::Window() const { return WidgetAs<FormWindow>(); }

QWidget* TCustomForm::ClientWidget() const { return Window() ? Window()->Client() : nullptr; }

void TCustomForm::ScaleToDisplay()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || FPixelsPerInch <= 0) return;
    int dpi = qRound(screen->logicalDotsPerInchY());
    if (dpi == FPixelsPerInch) return;
    ChangeScale(dpi, FPixelsPerInch);
    FPixelsPerInch = dpi;
}

// -- the frame -------------------------------------------------------------------------------

void TCustomForm::ApplyBounds()
{
    FormWindow* window = Window();
    if (!window || FSyncing) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    // Left, Top, Width and Height are the outer frame; the toolkit sizes the inside.
    QMargins margins = window->FrameMargins();
    window->resize(std::max(1, Width() - margins.left() - margins.right()),
                   std::max(1, Height() - margins.top() - margins.bottom()));
    window->move(Left(), Top());
}

QRect TCustomForm::PlacedFrame() const
{
    QRect frame(Left(), Top(), Width(), Height());
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return frame;
    if (FPosition == TPosition::poDesktopCenter) return Centred(frame.size(), primary->virtualGeometry());
    if (FPosition == TPosition::poScreenCenter) return Centred(frame.size(), primary->geometry());
    // A stored place stands while the title bar can be reached on some screen; otherwise the
    // window moves the least distance that brings its whole frame onto the nearest screen.
    int titleHeight = std::max(Window()->FrameMargins().top(), 20);
    QRect titleBar(frame.left(), frame.top(), frame.width(), titleHeight);
    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        if (screen->availableGeometry().contains(titleBar)) return frame;
    QRect best = frame;
    long long bestDistance = -1;
    for (QScreen* screen : screens) {
        QRect moved = MovedInto(frame, screen->availableGeometry());
        QPoint d = moved.topLeft() - frame.topLeft();
        long long distance = 1LL * d.x() * d.x() + 1LL * d.y() * d.y();
        if (bestDistance < 0 || distance < bestDistance) {
            best = moved;
            bestDistance = distance;
        }
    }
    return best;
}

void TCustomForm::PlaceFrame()
{
    QRect frame = PlacedFrame();
    FPosition = TPosition::poDesigned;  // centring happens once; where the user puts it, it stays
    TControl::SetBounds(frame.left(), frame.top(), frame.width(), frame.height());
}

void TCustomForm::SetVisible(bool value)
{
    TControl::SetVisible(value);
    FormWindow* window = Window();
    if (!value) {
        window->hide();
        return;
    }
    if (!FShownOnce) {
        FShownOnce = true;
        PlaceFrame();
        if (!ActiveControl()) SelectNext(nullptr, true);
        FFramePlaced = !PlatformHasFrames() || FBorderStyle == TFormBorderStyle::bsNone;
        if (!FFramePlaced) {
            // Shown in its normal state until the frame is known, so that the window manager
            // keeps the right frame to restore to; a manager that never tells ends the wait.
            window->show();
            QTimer::singleShot(FrameWaitMilliseconds, window, [this] { FramePlaced(); });
            return;
        }
    }
    ShowInState();
}

void TCustomForm::ShowInState()
{
    switch (FWindowState) {
    case TWindowState::wsMaximized: Window()->showMaximized(); break;
    case TWindowState::wsMinimized: Window()->showMinimized(); break;
    case TWindowState::wsNormal: Window()->showNormal(); break;
    }
}

void TCustomForm::FramePlaced()
{
    if (FFramePlaced) return;
    FFramePlaced = true;
    ApplyBounds();
    FStatePending = FWindowState != TWindowState::wsNormal;
    if (!FStatePending || FrameAsStored()) return ShowPendingState();
    // The window manager keeps the frame that it had when the window left its normal state, to
    // restore to: the state waits until the frame has its stored size, or the wait ends.
    QTimer::singleShot(FrameWaitMilliseconds, Window(), [this] { ShowPendingState(); });
}

bool TCustomForm::FrameAsStored() const
{
    return Window()->frameGeometry() == QRect(Left(), Top(), Width(), Height());
}

void TCustomForm::ShowPendingState()
{
    if (!FStatePending) return;
    FStatePending = false;
    if (Visible()) ShowInState();
}

void TCustomForm::WindowGeometryChanged()
{
    FormWindow* window = Window();
    if (!window->isVisible()) return;
    if (!FFramePlaced) {
        if (!window->FrameMargins().isNull()) FramePlaced();
        return;
    }
    if (FStatePending) {
        if (FrameAsStored()) ShowPendingState();
        return;
    }
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    QRect frame = window->frameGeometry();
    FSyncing = true;
    TControl::SetBounds(frame.left(), frame.top(), frame.width(), frame.height());
    FSyncing = false;
}

void TCustomForm::WindowStateChanged()
{
    if (!FFramePlaced || FStatePending) return;
    Qt::WindowStates state = Window()->windowState();
    FWindowState = state & Qt::WindowMinimized   ? TWindowState::wsMinimized
                   : state & Qt::WindowMaximized ? TWindowState::wsMaximized
                                                 : TWindowState::wsNormal;
}

void TCustomForm::SetWindowState(TWindowState value)
{
    FWindowState = value;
    if (Visible() && FFramePlaced) ShowInState();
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
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (FBorderIcons.Contains(TBorderIcon::biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        bool dialog = FBorderStyle == TFormBorderStyle::bsDialog;
        if (!dialog && FBorderIcons.Contains(TBorderIcon::biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (!dialog && FBorderIcons.Contains(TBorderIcon::biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
    }
    bool visible = Window()->isVisible();
    Window()->setWindowFlags(flags);
    if (visible) Window()->show();
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    FMenu = menu;
    Window()->SetMenuBar(menu ? menu->MenuBar() : nullptr);
}

void TCustomForm::SetIcon(const std::vector<Byte>& iconFile)
{
    TIconPixels pixels = DecodeIcon(iconFile, "icon of " + AnsiString(ClassName()));
    FIcon = iconFile;
    Window()->setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(pixels))));
}

// -- focus and closing -----------------------------------------------------------------------

TWinControl* TCustomForm::ActiveControl() const { return EventDelivery::ActiveControl(this); }

void TCustomForm::SelectNext(TWinControl* current, bool forward)
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int count = int(list.size());
    if (count == 0) return;
    int at = int(std::find(list.begin(), list.end(), current) - list.begin());
    if (at == count) at = forward ? -1 : count;
    for (int step = 1; step <= count; ++step) {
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
    std::erase_if(list, [parent](const TWinControl* control) {
        return control->Parent() != parent || !control->TakesFocus() || !control->CanFocus();
    });
    const auto at = std::find(list.begin(), list.end(), current);
    if (at == list.end()) return;
    const std::ptrdiff_t count = std::ssize(list), here = at - list.begin();
    TWinControl* reached = list[std::size_t(((here + (forward ? 1 : -1)) % count + count) % count)];
    if (reached == current) return;
    reached->Widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Checked after the focus has moved, so that its click comes after its ENTER.
    if (auto* radio = dynamic_cast<TRadioButton*>(reached)) radio->SetChecked(true);
}

void TCustomForm::Close()
{
    Window()->close();
}

bool TCustomForm::CloseRequested()
{
    if (THost* host = THost::Current()) host->FormClosed(this);
    TControl::SetVisible(false);
    return true;
}

TCustomForm* GetParentForm(TControl* control)
{
    while (control && !dynamic_cast<TCustomForm*>(control)) control = control->Parent();
    return static_cast<TCustomForm*>(control);
}
