#pragma once
// How a window comes onto the screen the first time: its frame is placed where the layout and
// the screens say, and the window maps once, with its final frame and in its state (maximized,
// say), so that its first paint is its last and the window manager keeps the stored frame to
// restore to. After that the form's frame and state follow whatever the window manager and the
// user do to the window.
//
// The stages, in order:
//   Unshown          never shown yet
//   AwaitingMargins  not yet mapped, until the window manager tells the size of the frame that
//                    it will put around the window, or the wait runs out (skipped where windows
//                    have no frames, or no window manager would tell)
//   Placed           shown in its state; the form follows the window

#include <QRect>
#include <QTimer>

#include <memory>

#include "platform/ui/window/FrameExtentsRequest.h"

class FormWindow;

class FramePlacement {
public:
    enum class TStage { Unshown, AwaitingMargins, Placed };
    enum class TCentring { None, OnDesktop, OnScreen };

    // What the placement reads of the window's form, when it needs it.
    struct TWish {
        QRect Frame;  // the outer frame: Left, Top, Width, Height
        TCentring Centring = TCentring::None;
        bool Bordered = true;
        bool Visible = false;
        Qt::WindowState State = Qt::WindowNoState;
    };
    // The form that the placement serves: it tells its wish, and takes the frame that the window
    // was given (where it was centred, it stays from now on).
    class TFramedForm {
    public:
        virtual FormWindow& PlacedWindow() const = 0;
        virtual TWish FrameWish() const = 0;
        virtual void TakeFrame(const QRect& frame) = 0;

    protected:
        ~TFramedForm() = default;
    };

    explicit FramePlacement(TFramedForm& form);

    TStage Stage() const { return FStage; }
    // Placed: the window shows in the form's state, and the form takes the window's.
    bool Placed() const { return FStage == TStage::Placed; }

    // Shows the window: the first time through the stages, later in the form's state.
    void Show();
    // The window is built: what placing it needs from the window system is asked for now, and
    // is in by the time it shows.
    void Prepare();
    // Shows the window in the form's state, once it is placed.
    void ApplyState();
    // Gives the form's frame (Left, Top, Width, Height: the outer frame) to the window.
    void ApplyFrame();
    // The window moved or changed size: the form takes its frame.
    void WindowGeometryChanged();

private:
    FormWindow& Window() const { return FForm.PlacedWindow(); }
    QRect PlacedFrame() const;
    void PlaceFrame();
    bool AwaitMargins();
    void Finish();
    void ShowInState();

    TFramedForm& FForm;
    TStage FStage = TStage::Unshown;
    std::unique_ptr<FrameExtentsRequest> FRequest;
    QTimer FWait;           // bounds the wait: a window manager that never answers ends it
    bool FSyncing = false;  // taking the frame from the window, not giving it
};
