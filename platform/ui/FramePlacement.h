#pragma once
// How a window comes onto the screen the first time: its frame is placed where the layout and
// the screens say, and the window shows in its state (maximized, say) only once the window
// manager keeps the right frame to restore to. After that the form's frame and state follow
// whatever the window manager and the user do to the window.
//
// The stages, in order; each ends at the latest when its wait runs out:
//   Unshown             never shown yet
//   AwaitingMargins     shown in the normal state, until the window manager tells the size of
//                       its frame (skipped where windows have no frames)
//   AwaitingStoredFrame the frame resized to the stored size, until the window manager has it
//                       (skipped when the window shows in the normal state)
//   Placed              shown in its state; the form follows the window

#include <QRect>
#include <QTimer>

class FormWindow;
class TCustomForm;

class FramePlacement {
public:
    enum class TStage { Unshown, AwaitingMargins, AwaitingStoredFrame, Placed };

    explicit FramePlacement(TCustomForm& form);

    TStage Stage() const { return FStage; }
    // The window shows in the form's state from here on.
    bool FrameKnown() const { return FStage == TStage::AwaitingStoredFrame || FStage == TStage::Placed; }

    // Shows the window: the first time through the stages, later in the form's state.
    void Show();
    // Shows the window in the form's state, if the stages allow it yet.
    void ApplyState();
    // Gives the form's frame (Left, Top, Width, Height: the outer frame) to the window.
    void ApplyFrame();
    // The window moved or changed size, or its frame did.
    void WindowGeometryChanged();
    // Whether the window's state is the form's to take.
    bool FollowsWindow() const { return FStage == TStage::Placed; }

private:
    FormWindow& Window() const;
    QRect PlacedFrame() const;
    void PlaceFrame();
    void MarginsKnown();
    bool FrameAsStored() const;
    void Finish();
    void ShowInState();
    void Await(TStage stage);
    void WaitEnded();

    TCustomForm& FForm;
    TStage FStage = TStage::Unshown;
    QTimer FWait;          // bounds the current stage: a window manager that never tells ends it
    bool FSyncing = false; // taking the frame from the window, not giving it
};
