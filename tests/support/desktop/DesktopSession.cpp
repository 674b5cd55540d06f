#include "support/desktop/DesktopSession.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "support/desktop/MessageText.h"

namespace desktop {

namespace {

constexpr int DisplayAttempts = 8;
// How far a drag goes, a pixel at a time, for the window manager to take it over.
constexpr int MaxNudges = 20;
constexpr std::string_view WindowManagerName = "openbox";
constexpr std::array RequiredTools{"Xvfb", "openbox", "xdpyinfo", "xprop", "xwininfo", "xdotool", "wmctrl", "import"};
// The window manager's configuration where clicks are left to the windows: it binds no mouse
// button, so it takes no press in a window; what it leaves unset has the built-in defaults.
constexpr std::string_view ClicksLeftToTheWindow = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <mouse>
    <context name="Client"/>
  </mouse>
</openbox_config>
)";

// The pid that the X server of a display wrote into its lock file, or -1 while there is none.
pid_t LockOwner(int display)
{
    std::ifstream lock("/tmp/.X" + std::to_string(display) + "-lock");
    long pid = -1;
    lock >> pid;
    return lock ? static_cast<pid_t>(pid) : -1;
}

void WriteConfiguration(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << text;
    if (!out.flush()) throw DesktopError("cannot write " + file.string());
}

bool DisplayInUse(int display)
{
    const std::string number = std::to_string(display);
    return std::filesystem::exists("/tmp/.X11-unix/X" + number) ||
           std::filesystem::exists("/tmp/.X" + number + "-lock");
}

// Where the search for a free display starts: QUORVEL_FIRST_DISPLAY, so that runs on a shared
// machine can each keep to a range of their own, or 0.
int FirstDisplayToTry()
{
    const char* value = std::getenv("QUORVEL_FIRST_DISPLAY");
    if (!value || !*value) return 0;
    int display = 0;
    const char* end = value + std::strlen(value);
    const auto [stop, error] = std::from_chars(value, end, display);
    if (error != std::errc() || stop != end || display < 0)
        throw DesktopError("QUORVEL_FIRST_DISPLAY is \"" + std::string(value) +
                           "\"; it must be a display number, 0 or more");
    return display;
}

int FirstFreeDisplay(int from)
{
    int display = from;
    while (DisplayInUse(display)) ++display;
    return display;
}

}  // namespace

std::string MissingTools()
{
    std::vector<std::string> missing;
    for (const char* tool : RequiredTools)
        if (FindExecutable(tool).empty()) missing.emplace_back(tool);
    return Joined(missing);
}

// ---- DesktopSession ----

DesktopSession::DesktopSession(int screenWidth, int screenHeight, WindowManagerClicks clicks, InputMethod inputMethod)
    : FScreenWidth(screenWidth), FScreenHeight(screenHeight)
{
    int display = FirstFreeDisplay(FirstDisplayToTry());
    for (int attempt = 1; !StartServer(display); ++attempt) {
        if (attempt == DisplayAttempts)
            throw DesktopError("no X server could be started on displays up to :" + std::to_string(display) +
                               "; the last one wrote:\n" + FServer->Log());
        display = FirstFreeDisplay(display + 1);
    }
    StartWindowManager(clicks);
    if (inputMethod != InputMethod::None) {
        FInputMethod = std::make_unique<InputMethodDaemon>(inputMethod, InputMethodHost{FFolder.Path(), FEnvironment});
        FEnvironment = EnvironmentWith(FEnvironment, FInputMethod->ProgramEnvironment());
    }
}

std::filesystem::path DesktopSession::LogPath(std::string_view name) const
{
    return FFolder.Path() / (std::string(name) + "-" + std::to_string(FPrograms.size()) + ".log");
}

// False when another server took the display first: ours then gives up at once, and a connection
// that succeeds may be to the other one, so the lock file has to name ours.
bool DesktopSession::StartServer(int display)
{
    FDisplayName = ":" + std::to_string(display);
    // No bus: without an address, the toolkit's D-Bus library would launch a daemon for each
    // program, which nothing ends.
    FEnvironment =
        EnvironmentWith({"DISPLAY=" + FDisplayName, "QT_QPA_PLATFORM=xcb",
                         "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (FFolder.Path() / "no-session-bus").string()});
    const std::string screen = std::to_string(FScreenWidth) + "x" + std::to_string(FScreenHeight) + "x24";
    FServer = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", FDisplayName, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        FEnvironment, LogPath("Xvfb"));
    const auto deadline = Clock::now() + ProgramTimeout;
    while (Clock::now() < deadline) {
        if (!FServer->Running()) return false;
        if (RunCommand({"xdpyinfo"}, FEnvironment).Status == ExitStatus::Code(0))
            return LockOwner(display) == FServer->Pid();
        std::this_thread::sleep_for(PollInterval);
    }
    throw DesktopError("the X server on " + FDisplayName + " did not accept connections within " +
                       Milliseconds(ProgramTimeout) + "; it wrote:\n" + FServer->Log());
}

// The window manager reads no configuration of the user's: its own defaults make every run alike,
// or this one, where clicks are left to the windows.
void DesktopSession::StartWindowManager(WindowManagerClicks clicks)
{
    std::vector<std::string> environment = FEnvironment;
    environment.push_back("XDG_CONFIG_HOME=" + FFolder.Path().string());
    if (clicks == WindowManagerClicks::LeftToTheWindow)
        WriteConfiguration(FFolder.Path() / "openbox" / "rc.xml", ClicksLeftToTheWindow);
    FWindowManager =
        std::make_unique<ChildProcess>(std::vector<std::string>{std::string(WindowManagerName), "--sm-disable"},
                                       environment, LogPath(WindowManagerName));
    const auto deadline = Clock::now() + ProgramTimeout;
    for (;;) {
        if (!FWindowManager->Running())
            throw DesktopError("the window manager ended at once with " + Text(*FWindowManager->Exit()) +
                               "; it wrote:\n" + FWindowManager->Log());
        if (RunCommand({"wmctrl", "-m"}, FEnvironment).Status == ExitStatus::Code(0)) return;
        if (Clock::now() >= deadline)
            throw DesktopError("the window manager on " + FDisplayName + " did not start managing windows within " +
                               Milliseconds(ProgramTimeout) + "; it wrote:\n" + FWindowManager->Log());
        std::this_thread::sleep_for(PollInterval);
    }
}

ChildProcess& DesktopSession::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    FPrograms.push_back(std::make_unique<ChildProcess>(argv, FEnvironment, LogPath(program.filename().string())));
    return *FPrograms.back();
}

std::string DesktopSession::Query(const std::vector<std::string>& argv) const
{
    const CommandResult result = RunCommand(argv, FEnvironment);
    if (result.Status != ExitStatus::Code(0))
        throw DesktopError("`" + Joined(argv) + "` on " + FDisplayName + " failed with " + Text(result.Status) + ": " +
                           result.Err);
    return result.Out;
}

Rect DesktopSession::DesktopRect() const
{
    const std::vector<std::string> command{"xwininfo", "-root"};
    return xoutput::Geometry(Query(command), Joined(command));
}

std::vector<WindowId> DesktopSession::Windows() const
{
    const std::string source = "xprop -root _NET_CLIENT_LIST";
    const std::optional<std::string> value =
        xoutput::PropertyValue(Query({"xprop", "-root", "_NET_CLIENT_LIST"}), "_NET_CLIENT_LIST", source);
    return value ? xoutput::WindowIds(*value, source) : std::vector<WindowId>{};
}

std::vector<std::string> DesktopSession::WindowNames() const
{
    std::vector<std::string> names;
    for (const WindowId window : Windows()) names.push_back(WindowName(window));
    return names;
}

std::string DesktopSession::Property(WindowId window, std::string_view name) const
{
    const std::vector<std::string> command{"xprop", "-id", HexId(window), std::string(name)};
    const std::optional<std::string> value = xoutput::PropertyValue(Query(command), name, Joined(command));
    if (!value) throw DesktopError("window " + HexId(window) + " has no " + std::string(name) + " property");
    return *value;
}

std::string DesktopSession::WindowName(WindowId window) const
{
    const std::string value = Property(window, "_NET_WM_NAME");
    return xoutput::QuotedText(value, "_NET_WM_NAME of " + HexId(window));
}

WindowId DesktopSession::FindWindow(std::string_view name, Duration timeout) const
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // A window can vanish between listing it and asking its name; it is simply not the one.
        std::vector<std::string> seen;
        for (const WindowId window : Windows()) {
            std::string found;
            try {
                found = WindowName(window);
            } catch (const DesktopError&) {
                continue;
            }
            if (found == name) return window;
            seen.push_back("\"" + found + "\"");
        }
        if (Clock::now() >= deadline)
            throw DesktopError("no window named \"" + std::string(name) + "\" appeared on " + FDisplayName +
                               " within " + Milliseconds(timeout) + "; windows there: [" + Joined(seen, ", ") + "]");
        std::this_thread::sleep_for(PollInterval);
    }
}

Rect DesktopSession::ClientRect(WindowId window) const
{
    const std::vector<std::string> command{"xwininfo", "-id", HexId(window)};
    return xoutput::Geometry(Query(command), Joined(command));
}

FrameExtents DesktopSession::Extents(WindowId window) const
{
    const std::string source = "_NET_FRAME_EXTENTS of " + HexId(window);
    const std::vector<long> sides = xoutput::Numbers(Property(window, "_NET_FRAME_EXTENTS"), source);
    if (sides.size() != 4)
        throw DesktopError(source + " has " + std::to_string(sides.size()) +
                           " values instead of 4 (left, right, top, bottom)");
    return {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
            static_cast<int>(sides[3])};
}

Rect DesktopSession::FrameRect(WindowId window) const
{
    const Rect client = ClientRect(window);
    const FrameExtents frame = Extents(window);
    return {client.Left - frame.Left, client.Top - frame.Top, client.Width + frame.Left + frame.Right,
            client.Height + frame.Top + frame.Bottom};
}

Rect DesktopSession::SettledFrame(WindowId window) const
{
    Rect last = FrameRect(window);
    auto since = Clock::now();
    return Await(
        [&] {
            const Rect frame = FrameRect(window);
            if (!(frame == last)) since = Clock::now();
            last = frame;
            return frame;
        },
        [&](const Rect&) { return Clock::now() - since >= SettleTime; }, "the window's frame keeps still");
}

WindowState DesktopSession::State(WindowId window) const
{
    const std::string source = "_NET_WM_STATE of " + HexId(window);
    const std::vector<std::string> atoms = xoutput::Atoms(Property(window, "_NET_WM_STATE"), source);
    const auto has = [&](std::string_view atom) { return std::find(atoms.begin(), atoms.end(), atom) != atoms.end(); };
    return {has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ"), has("_NET_WM_STATE_HIDDEN")};
}

std::vector<std::string> DesktopSession::AllowedActions(WindowId window) const
{
    const std::string source = "_NET_WM_ALLOWED_ACTIONS of " + HexId(window);
    return xoutput::Atoms(Property(window, "_NET_WM_ALLOWED_ACTIONS"), source);
}

std::string DesktopSession::Capture(WindowId window) const
{
    return Query({"import", "-window", HexId(window), "-depth", "8", "rgb:-"});
}

// Gravity 1 (north-west) makes the window manager take the position as that of the frame.
void DesktopSession::MoveFrame(WindowId window, int left, int top) const
{
    Query({"wmctrl", "-i", "-r", HexId(window), "-e",
           "1," + std::to_string(left) + "," + std::to_string(top) + ",-1,-1"});
}

// The window manager sizes the client; the frame keeps its extents around it. The position is
// given too: left out, the window manager would take the client's corner for the frame's.
void DesktopSession::ResizeFrame(WindowId window, int width, int height) const
{
    const Rect frame = FrameRect(window);
    const FrameExtents extents = Extents(window);
    Query({"wmctrl", "-i", "-r", HexId(window), "-e",
           "1," + std::to_string(frame.Left) + "," + std::to_string(frame.Top) + "," +
               std::to_string(width - extents.Left - extents.Right) + "," +
               std::to_string(height - extents.Top - extents.Bottom)});
}

void DesktopSession::Minimize(WindowId window) const { Query({"xdotool", "windowminimize", HexId(window)}); }

void DesktopSession::Maximize(WindowId window) const
{
    Query({"wmctrl", "-i", "-r", HexId(window), "-b", "add,maximized_vert,maximized_horz"});
}

// Activating a minimized window is what brings it back; a maximized one needs the state removed.
void DesktopSession::Restore(WindowId window) const
{
    Query({"wmctrl", "-i", "-r", HexId(window), "-b", "remove,maximized_vert,maximized_horz"});
    Query({"wmctrl", "-i", "-a", HexId(window)});
}

void DesktopSession::Close(WindowId window) const { Query({"wmctrl", "-i", "-c", HexId(window)}); }

void DesktopSession::Activate(WindowId window) const { Query({"xdotool", "windowactivate", "--sync", HexId(window)}); }

void DesktopSession::Click(WindowId window, Point at, int button, int count) const
{
    Query({"xdotool", "mousemove", "--window", HexId(window), std::to_string(at.X), std::to_string(at.Y), "click",
           "--repeat", std::to_string(count), std::to_string(button)});
}

// The window manager takes the drag over only once it has seen the pointer move with the button
// down; should the pointer already be at the end by then, the frame would not move at all. So the
// pointer is nudged along, a pixel further each time, until the frame follows, and only then taken
// the rest of the way.
void DesktopSession::DragFrame(WindowId window, Point from, Point to) const
{
    const Rect before = FrameRect(window);
    const auto pointerAt = [&](Point at) {
        return std::vector<std::string>{std::to_string(before.Left + at.X), std::to_string(before.Top + at.Y)};
    };
    const auto command = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Point step{(to.X > from.X) - (to.X < from.X), (to.Y > from.Y) - (to.Y < from.Y)};
    Query(command(command({"xdotool", "mousemove"}, pointerAt(from)), {"mousedown", "1"}));
    try {
        int nudge = 0;
        const auto nudged = [&] {
            if (nudge < MaxNudges) {
                ++nudge;
                Query(command({"xdotool", "mousemove"}, pointerAt({from.X + nudge * step.X, from.Y + nudge * step.Y})));
            }
            return FrameRect(window);
        };
        Await(
            nudged, [&](const Rect& frame) { return !(frame == before); },
            "the frame of " + HexId(window) + " follows a drag from its point (" + std::to_string(from.X) + ", " +
                std::to_string(from.Y) + ")");
    } catch (...) {
        Query({"xdotool", "mouseup", "1"});
        throw;
    }
    Query(command(command({"xdotool", "mousemove"}, pointerAt(to)), {"mouseup", "1"}));
}

// Keys go to the focused window, so the window is made active first; sending them to the window
// directly would make them synthetic events, which programs may ignore.
void DesktopSession::Type(WindowId window, std::string_view text) const
{
    Activate(window);
    Query({"xdotool", "type", "--delay", "5", "--", std::string(text)});
}

void DesktopSession::Key(WindowId window, const std::vector<std::string>& keys) const
{
    Activate(window);
    std::vector<std::string> command{"xdotool", "key", "--delay", "5", "--"};
    command.insert(command.end(), keys.begin(), keys.end());
    Query(command);
}

}  // namespace desktop
