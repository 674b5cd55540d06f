#pragma once
// A real desktop for tests that need a window manager, window frames and real input: a virtual X
// server on a free display, the openbox window manager on it, and the programs under test.
// Everything a session starts runs in a process group of its own and is stopped when the session
// ends, also when a test fails or throws; every wait is bounded and says what it waited for.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace desktop {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::milliseconds;

// Window-manager actions take effect asynchronously; this is how long one may take.
inline constexpr Duration ActionTimeout{5000};
// How long a program may take to start, or to end once asked to.
inline constexpr Duration ProgramTimeout{8000};
// How often a wait looks again.
inline constexpr Duration PollInterval{20};

// A fault of the desktop or of a program on it: a tool that failed, a wait that ran out. The message
// names the command or what was waited for, and what was seen instead.
class DesktopError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Point {
    int X = 0;
    int Y = 0;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rect& rect);

// What the window manager's frame adds on each side of a window (_NET_FRAME_EXTENTS).
struct FrameExtents {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The window manager's view of a window (_NET_WM_STATE).
struct WindowState {
    bool Maximized = false;  // in both directions
    bool Hidden = false;     // minimized

    friend bool operator==(const WindowState&, const WindowState&) = default;
};
std::ostream& operator<<(std::ostream& out, const WindowState& state);

// How a process ended.
struct ExitStatus {
    bool Signalled = false;  // killed by a signal rather than exiting
    int Value = 0;           // the exit code, or the signal

    static ExitStatus Code(int code) { return {false, code}; }
    friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

struct CommandResult {
    ExitStatus Status;
    std::string Out;
    std::string Err;
};

using WindowId = unsigned long;
std::string HexId(WindowId window);

// The tools a session needs that are not on the PATH, separated by spaces; empty when all are.
std::string MissingTools();

// Runs a command without a shell and collects what it prints; throws DesktopError when it cannot be
// started or has not finished within the timeout (it is killed then).
CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         Duration timeout = ActionTimeout);

// A process started in a process group of its own, with standard input from /dev/null and its
// output into a log file. Destroying it stops the whole group.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::filesystem::path& log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    const std::string& Name() const { return FName; }
    pid_t Pid() const { return FPid; }

    // How it ended, or nothing while it runs.
    std::optional<ExitStatus> Exit();
    bool Running() { return !Exit(); }

    // Waits for it to end; throws DesktopError, with what it wrote, if it has not ended in time.
    ExitStatus WaitForExit(Duration timeout = ProgramTimeout);

    // What it has written to its standard output and standard error so far.
    std::string Log() const;

    // Ends it and whatever it started: SIGTERM to its group, SIGKILL after a grace period.
    void Stop();

private:
    friend CommandResult RunCommand(const std::vector<std::string>&,
                                    const std::vector<std::string>&, Duration);
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 int output, int errors);
    void Reap();

    std::string FName;
    std::filesystem::path FLog;
    pid_t FPid = -1;
    std::optional<ExitStatus> FExit;
    bool FReaped = false;
};

// Reads a value until accept(value) holds and returns it; after the timeout throws DesktopError
// naming what was awaited and the last value read.
template <class Read, class Accept>
auto Await(Read read, Accept accept, std::string_view what, Duration timeout = ActionTimeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        auto value = read();
        if (accept(value)) return value;
        if (Clock::now() >= deadline) {
            std::ostringstream message;
            message << "timed out after " << timeout.count() << " ms waiting until " << what
                    << "; last seen: " << value;
            throw DesktopError(message.str());
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

// Reads a value for the whole period and throws DesktopError as soon as accept(value) fails: for
// checking that something does not happen, such as a window moving back after it was moved.
template <class Read, class Accept>
void Steady(Read read, Accept accept, std::string_view what, Duration period)
{
    const auto end = Clock::now() + period;
    do {
        auto value = read();
        if (!accept(value)) {
            std::ostringstream message;
            message << "within " << period.count() << " ms it stopped being true that " << what
                    << "; seen: " << value;
            throw DesktopError(message.str());
        }
        std::this_thread::sleep_for(PollInterval);
    } while (Clock::now() < end);
}

// An X server with a window manager, and the programs started on it.
class DesktopSession {
public:
    // The size of the screen unless a test asks for another.
    static constexpr int ScreenWidth = 1920;
    static constexpr int ScreenHeight = 1200;

    // Starts the X server, with one screen of the given size, on the first free display and the
    // window manager on it; throws DesktopError when either does not come up in time.
    explicit DesktopSession(int screenWidth = ScreenWidth, int screenHeight = ScreenHeight);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const std::string& DisplayName() const { return FDisplayName; }

    // Starts a program on this desktop, with DISPLAY and QT_QPA_PLATFORM set for it and the rest of
    // the environment inherited. The session stops it at the latest when the session ends.
    ChildProcess& Start(const std::filesystem::path& program,
                        const std::vector<std::string>& arguments = {});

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
    void StartWindowManager();
    std::string Property(WindowId window, std::string_view name) const;
    void Activate(WindowId window) const;
    std::filesystem::path LogPath(std::string_view name) const;

    int FScreenWidth;
    int FScreenHeight;
    std::filesystem::path FDirectory;
    std::string FDisplayName;
    std::vector<std::string> FEnvironment;
    std::unique_ptr<ChildProcess> FServer;
    std::unique_ptr<ChildProcess> FWindowManager;
    std::vector<std::unique_ptr<ChildProcess>> FPrograms;
};

// Readers of the X tools' output. Each throws EReadError naming the output (the command that
// printed it), the line and column, and what is wrong, when the output is not what the tool prints.
namespace xoutput {

// The geometry in `xwininfo` output: the window's absolute position and its size.
Rect Geometry(std::string_view output, std::string_view source);

// The value of a property in `xprop` output ("NAME(TYPE) = value"); nothing when it is not set.
std::optional<std::string> PropertyValue(std::string_view output, std::string_view property,
                                         std::string_view source);

// Property values: a list of numbers, a list of atom names, window ids, a quoted string.
std::vector<long> Numbers(std::string_view value, std::string_view source);
std::vector<std::string> Atoms(std::string_view value, std::string_view source);
std::vector<WindowId> WindowIds(std::string_view value, std::string_view source);
std::string QuotedText(std::string_view value, std::string_view source);

}  // namespace xoutput

}  // namespace desktop
