#pragma once
// A real desktop for tests that need a window manager, window frames and real input: a virtual X
// server on a free display, the openbox window manager on it, and the programs under test.
// Everything a session starts runs in a process group of its own and is stopped when the session
// ends, also when a test fails or throws; every wait is bounded and says what it waited for.
//
// The parts, each in a file of its own: the fault and the units of time (DesktopError.h), bounded
// waits (Waits.h), process control (Process.h), a session's private folder and the order of its
// clean-up (SessionFolder.h), how windows are described (WindowGeometry.h) and the readers of the
// X tools' output (XOutput.h). This header brings them all.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/desktop/DesktopError.h"
#include "support/desktop/InputMethodDaemon.h"
#include "support/desktop/Process.h"
#include "support/desktop/SessionFolder.h"
#include "support/desktop/Waits.h"
#include "support/desktop/WindowGeometry.h"
#include "support/desktop/XOutput.h"

namespace desktop {

// The tools a session needs that are not on the PATH, separated by spaces; empty when all are.
std::string MissingTools();

// What the window manager does with a press of a mouse button in a window.
enum class WindowManagerClicks {
    // Its default: it takes the press first, holding the pointer until it has focused and raised
    // the window, and then lets the press through.
    FocusAndRaise,
    // The press goes straight to the window. For input sent faster than the window manager lets
    // presses through: while it holds the pointer, a move sent after a release overtakes it, and
    // the server reports the release where the pointer has gone, so the click is lost.
    LeftToTheWindow,
};

// An X server with a window manager, and the programs started on it.
class DesktopSession {
public:
    // The size of the screen unless a test asks for another.
    static constexpr int ScreenWidth = 1920;
    static constexpr int ScreenHeight = 1200;

    // Starts the X server, with one screen of the given size, on the first free display from
    // QUORVEL_FIRST_DISPLAY (0 unless set), the window manager on it and the input method, if any;
    // throws DesktopError when one of them does not come up in time.
    explicit DesktopSession(int screenWidth = ScreenWidth, int screenHeight = ScreenHeight,
                            WindowManagerClicks clicks = WindowManagerClicks::FocusAndRaise,
                            InputMethod inputMethod = InputMethod::None);
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const std::string& DisplayName() const { return FDisplayName; }
    // The input method's daemon; null where the session runs none.
    const InputMethodDaemon* InputMethodRunning() const { return FInputMethod.get(); }

    // Starts a program on this desktop, with DISPLAY and QT_QPA_PLATFORM set for it, a session bus
    // address that leads nowhere (or the input method's bus and module, where it runs one), and
    // the rest of the environment inherited. The session stops it
    // at the latest when the session ends.
    ChildProcess& Start(const std::filesystem::path& program, const std::vector<std::string>& arguments = {});

    // Runs an X tool on this desktop; throws DesktopError when it fails.
    std::string Query(const std::vector<std::string>& argv) const;

    // The whole desktop: all monitors together.
    Rect DesktopRect() const;

    // The windows that the window manager manages, and their names.
    std::vector<WindowId> Windows() const;
    std::vector<std::string> WindowNames() const;
    std::string WindowName(WindowId window) const;

    // The managed window of exactly this name, waiting for it to appear.
    WindowId FindWindow(std::string_view name, Duration timeout = ProgramTimeout) const;

    Rect ClientRect(WindowId window) const;
    FrameExtents Extents(WindowId window) const;
    Rect FrameRect(WindowId window) const;  // the client with the frame around it
    // The frame once it has not changed for SettleTime.
    Rect SettledFrame(WindowId window) const;
    WindowState State(WindowId window) const;
    std::vector<std::string> AllowedActions(WindowId window) const;  // _NET_WM_ACTION_...

    // The window's pixels as 8-bit RGB, to see whether anything in it changed.
    std::string Capture(WindowId window) const;

    // Requests to the window manager; each takes effect asynchronously, so await the result.
    void MoveFrame(WindowId window, int left, int top) const;
    void ResizeFrame(WindowId window, int width, int height) const;
    void Minimize(WindowId window) const;
    void Maximize(WindowId window) const;
    void Restore(WindowId window) const;  // from minimized or maximized
    void Close(WindowId window) const;    // the window manager's close request

    // Real input through the X server, at coordinates relative to the client window; a drag's
    // are relative to the frame's top-left corner before the drag, so that it can take the title
    // bar or a border.
    void Click(WindowId window, Point at, int button = 1, int count = 1) const;
    void DragFrame(WindowId window, Point from, Point to) const;
    void Type(WindowId window, std::string_view text) const;
    void Key(WindowId window, const std::vector<std::string>& keys) const;

private:
    bool StartServer(int display);
    void StartWindowManager(WindowManagerClicks clicks);
    std::string Property(WindowId window, std::string_view name) const;
    void Activate(WindowId window) const;
    std::filesystem::path LogPath(std::string_view name) const;

    // The folder first and the processes after it in the order they start: the programs stop
    // first, the X server last, and the folder goes after them (SessionFolder.h).
    SessionFolder FFolder{"desktop"};
    int FScreenWidth;
    int FScreenHeight;
    std::string FDisplayName;
    std::vector<std::string> FEnvironment;
    std::unique_ptr<ChildProcess> FServer;
    std::unique_ptr<ChildProcess> FWindowManager;
    std::unique_ptr<InputMethodDaemon> FInputMethod;
    std::vector<std::unique_ptr<ChildProcess>> FPrograms;
};

}  // namespace desktop
