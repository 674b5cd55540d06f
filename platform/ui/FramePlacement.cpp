#include "platform/ui/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/FormWindow.h"

namespace {

// How long a new window waits for the window manager at each stage.
constexpr int StageWaitMilliseconds = 1000;

// Platforms that draw no frames around windows: their windows stand where they are put at once.
bool PlatformHasFrames()
{
    QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

bool InSpecialState(const QWidget& window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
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

FramePlacement::FramePlacement(TCustomForm& form) : FForm(form)
{
    FWait.setSingleShot(true);
    QObject::connect(&FWait, &QTimer::timeout, [this] { WaitEnded(); });
}

FormWindow& FramePlacement::Window() const { return *static_cast<FormWindow*>(FForm.Widget()); }

// -- where the frame goes --------------------------------------------------------------------

QRect FramePlacement::PlacedFrame() const
{
    QRect frame(FForm.Left(), FForm.Top(), FForm.Width(), FForm.Height());
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return frame;
    if (FForm.Position() == TPosition::poDesktopCenter) return Centred(frame.size(), primary->virtualGeometry());
    if (FForm.Position() == TPosition::poScreenCenter) return Centred(frame.size(), primary->geometry());
    // A stored place stands while the title bar can be reached on some screen; otherwise the
    // window moves the least distance that brings its whole frame onto the nearest screen.
    int titleHeight = std::max(Window().FrameMargins().top(), 20);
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

void FramePlacement::PlaceFrame()
{
    QRect frame = PlacedFrame();
    FForm.SetPosition(TPosition::poDesigned);  // centring happens once; where the user puts it, it stays
    FForm.SetBounds(frame.left(), frame.top(), frame.width(), frame.height());
}

void FramePlacement::ApplyFrame()
{
    FormWindow& window = Window();
    if (FSyncing || InSpecialState(window)) return;
    // Left, Top, Width and Height are the outer frame; the toolkit sizes the inside.
    QMargins margins = window.FrameMargins();
    window.resize(std::max(1, FForm.Width() - margins.left() - margins.right()),
                  std::max(1, FForm.Height() - margins.top() - margins.bottom()));
    window.move(FForm.Left(), FForm.Top());
}

bool FramePlacement::FrameAsStored() const
{
    return Window().frameGeometry() == QRect(FForm.Left(), FForm.Top(), FForm.Width(), FForm.Height());
}

// -- the stages ------------------------------------------------------------------------------

void FramePlacement::Show()
{
    if (FStage != TStage::Unshown) return ShowInState();
    PlaceFrame();
    if (!PlatformHasFrames() || FForm.BorderStyle() == TFormBorderStyle::bsNone) return Finish();
    // Shown in its normal state until the frame is known, so that the window manager keeps the
    // right frame to restore to.
    Await(TStage::AwaitingMargins);
    Window().show();
}

void FramePlacement::MarginsKnown()
{
    ApplyFrame();
    if (FForm.WindowState() == TWindowState::wsNormal || FrameAsStored()) return Finish();
    // The window manager keeps the frame that it had when the window left its normal state, to
    // restore to: the state waits until the frame has its stored size.
    Await(TStage::AwaitingStoredFrame);
}

void FramePlacement::Finish()
{
    bool showState = FStage != TStage::AwaitingMargins || FForm.WindowState() != TWindowState::wsNormal;
    FStage = TStage::Placed;
    FWait.stop();
    if (showState && FForm.Visible()) ShowInState();
}

void FramePlacement::Await(TStage stage)
{
    FStage = stage;
    FWait.start(StageWaitMilliseconds);
}

void FramePlacement::WaitEnded()
{
    if (FStage == TStage::AwaitingMargins) MarginsKnown();
    else if (FStage == TStage::AwaitingStoredFrame) Finish();
}

void FramePlacement::ApplyState()
{
    if (FForm.Visible() && FrameKnown()) ShowInState();
}

void FramePlacement::ShowInState()
{
    switch (FForm.WindowState()) {
    case TWindowState::wsMaximized: Window().showMaximized(); break;
    case TWindowState::wsMinimized: Window().showMinimized(); break;
    case TWindowState::wsNormal: Window().showNormal(); break;
    }
}

// -- following the window --------------------------------------------------------------------

void FramePlacement::WindowGeometryChanged()
{
    FormWindow& window = Window();
    if (!window.isVisible()) return;
    switch (FStage) {
    case TStage::Unshown: return;
    case TStage::AwaitingMargins:
        if (!window.FrameMargins().isNull()) MarginsKnown();
        return;
    case TStage::AwaitingStoredFrame:
        if (FrameAsStored()) Finish();
        return;
    case TStage::Placed: break;
    }
    if (InSpecialState(window)) return;
    QRect frame = window.frameGeometry();
    FSyncing = true;
    FForm.SetBounds(frame.left(), frame.top(), frame.width(), frame.height());
    FSyncing = false;
}
