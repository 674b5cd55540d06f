#pragma once
// On X11 a window manager can tell the size of the frame that it will put around a window before
// the window is mapped (_NET_REQUEST_FRAME_EXTENTS): with it, a new window maps at once with its
// final frame, place and state, and its first paint is its last.

#include <QWidget>

#include <functional>
#include <memory>

class FrameExtentsRequest {
public:
    // Asks the window manager for the frame extents of the window, which is not yet mapped, and
    // calls `known` once they are set on it and the toolkit has taken them in. It asks again
    // until the answer comes, for a window manager that is still starting misses requests.
    // Gives null where no answer would come (not on X11, or a window manager that does not offer
    // the request); `known` is then never called. Destroying the request ends the wait.
    static std::unique_ptr<FrameExtentsRequest> Send(QWidget& window, std::function<void()> known);
    // Start asking the X server what Send needs to know, without waiting for the answers, so that
    // they are in by the time a window that is being built shows: the atoms as the window is
    // made, whether the window manager offers the request once it is built.
    static void PrepareAtoms();
    static void PrepareOffer();

    virtual ~FrameExtentsRequest() = default;
};
