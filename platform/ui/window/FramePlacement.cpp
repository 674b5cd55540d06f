#include "platform/ui/window/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "platform/ui/window/FormWindow.h"

namespace {

// How long a new window waits for the window manager to tell the size of its frame.
constexpr int MarginsWaitMilliseconds = 2000;

// Platforms that draw no frames around windows: their windows stand where they are put at once.
bool PlatformHasFrames()
{
    QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

// Wayland leaves the place of a window to the compositor: a client does not ask for one.
bool PlatformPlacesWindows() { return !QGuiApplication::platformName().startsWith("wayland"); }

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

FramePlacement::FramePlacement(TFramedForm& form) : FForm(form)
{
    FWait.setSingleShot(true);
    QObject::connect(&FWait, &QTimer::timeout, [this] { Finish(); });
    if (PlatformHasFrames()) FrameExtentsRequest::PrepareAtoms();
}

void FramePlacement::Prepare()
{
    if (PlatformHasFrames() && FForm.FrameWish().Bordered) FrameExtentsRequest::PrepareOffer();
}

// -- where the frame goes --------------------------------------------------------------------

QRect FramePlacement::PlacedFrame() const
{
    const TWish wish = FForm.FrameWish();
    const QRect frame = wish.Frame;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return frame;
    if (wish.Centring == TCentring::OnDesktop) return Centred(frame.size(), primary->virtualGeometry());
    if (wish.Centring == TCentring::OnScreen) return Centred(frame.size(), primary->geometry());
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
    FForm.TakeFrame(PlacedFrame());  // centring happens once; where the user puts it, it stays
}

void FramePlacement::ApplyFrame()
{
    FormWindow& window = Window();
    if (FSyncing || InSpecialState(window)) return;
    // Left, Top, Width and Height are the outer frame; the toolkit places and sizes the inside,
    // which the window manager then keeps where it is put.
    const QRect inside = FForm.FrameWish().Frame.marginsRemoved(window.FrameMargins());
    const QSize size(std::max(1, inside.width()), std::max(1, inside.height()));
    if (PlatformPlacesWindows()) window.setGeometry(QRect(inside.topLeft(), size));
    else window.resize(size);
    // A hidden window made early (for the frame extents) that shows maximized or minimized is
    // placed now, while its state is still normal: the toolkit would place it as it shows, after
    // its state was given, and give the state again.
    QWindow* handle = window.windowHandle();
    if (handle && !window.isVisible() && PlatformPlacesWindows() && FForm.FrameWish().State != Qt::WindowNoState)
        handle->setGeometry(window.geometry());
}

// -- the stages ------------------------------------------------------------------------------

void FramePlacement::Show()
{
    switch (FStage) {
    case TStage::Unshown: break;
    case TStage::AwaitingMargins: return;  // the wait's end shows it
    case TStage::Placed: return ShowInState();
    }
    PlaceFrame();
    if (!AwaitMargins()) Finish();
}

bool FramePlacement::AwaitMargins()
{
    if (!PlatformHasFrames() || !FForm.FrameWish().Bordered) return false;
    FRequest = FrameExtentsRequest::Send(Window(), [this] { Finish(); });
    if (!FRequest) return false;
    FStage = TStage::AwaitingMargins;
    FWait.start(MarginsWaitMilliseconds);
    return true;
}

// Sized for its frame, and shown in its state: the window maps once, as it stays.
void FramePlacement::Finish()
{
    if (FStage == TStage::Placed) return;
    FStage = TStage::Placed;
    FWait.stop();
    FRequest.reset();
    ApplyFrame();
    if (FForm.FrameWish().Visible) ShowInState();
}

void FramePlacement::ApplyState()
{
    if (FForm.FrameWish().Visible && Placed()) ShowInState();
}

void FramePlacement::ShowInState()
{
    switch (FForm.FrameWish().State) {
    case Qt::WindowMaximized: Window().showMaximized(); break;
    case Qt::WindowMinimized: Window().showMinimized(); break;
    default: Window().showNormal(); break;
    }
}

// -- following the window --------------------------------------------------------------------

void FramePlacement::WindowGeometryChanged()
{
    FormWindow& window = Window();
    if (!Placed() || !window.isVisible() || InSpecialState(window)) return;
    FSyncing = true;
    FForm.TakeFrame(window.frameGeometry());
    FSyncing = false;
}
