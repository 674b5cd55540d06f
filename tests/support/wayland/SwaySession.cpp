#include "support/wayland/SwaySession.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

#include "support/wayland/Keymap.h"

namespace wayland {

namespace {

using desktop::Await;
using desktop::ChildProcess;
using desktop::DesktopError;
using desktop::ExitStatus;

constexpr std::array RequiredTools{"sway",    "swaymsg",     "Xwayland", "wtype",  "wl-paste",
                                   "wl-copy", "dbus-daemon", "grim",     "xkbcomp"};
// The unprivileged user and group that run the session when the tests run as root.
constexpr const char* UnprivilegedUser = "nobody";
constexpr const char* UnprivilegedGroup = "nogroup";
// The keyboard that stays plugged in waits this long (ms) for nothing: longer than any test.
constexpr const char* KeyboardLifetime = "2000000";
// How long a keyboard or pointer plugged in for a call waits before its first event, so that the
// window has taken the compositor's keyboard enter (or the pointer's) by then.
constexpr const char* FirstEventDelay = "120";
// Keys come this far apart (ms), each going down and up, as from a quick hand rather than in one
// burst that the program would read in one go.
constexpr const char* KeyDelay = "15";
// The pointer client waits this long between its events, as a hand would.
constexpr const char* PointerStepDelay = "40";

bool Root() { return geteuid() == 0; }

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file);
    out << text;
    if (!out.flush()) throw DesktopError("cannot write " + file.string());
}

// A directory that only the session's user can enter, as the protocol requires of the runtime
// directory.
void MakePrivate(const std::filesystem::path& directory)
{
    std::filesystem::create_directories(directory);
    if (chmod(directory.c_str(), 0700) != 0) throw DesktopError("cannot make " + directory.string() + " private");
    if (!Root()) return;
    const passwd* user = getpwnam(UnprivilegedUser);
    const group* group = getgrnam(UnprivilegedGroup);
    if (!user || !group)
        throw DesktopError(std::string("the tests run as root, and the session's user ") + UnprivilegedUser +
                           " or its group " + UnprivilegedGroup + " is missing");
    if (chown(directory.c_str(), user->pw_uid, group->gr_gid) != 0)
        throw DesktopError("cannot give " + directory.string() + " to " + UnprivilegedUser);
}

// The first entry of a directory whose name starts so and that is no lock file; empty if none.
std::filesystem::path EntryStartingWith(const std::filesystem::path& directory, const std::string& start)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(start) && !name.ends_with(".lock")) return entry.path();
    }
    return {};
}

std::string Configuration(const SwayOptions& options)
{
    return "output HEADLESS-1 resolution " + std::to_string(options.Width) + "x" + std::to_string(options.Height) +
           " position 0 0\n"
           // No title bars or borders: a window's surface starts where its place on the output does.
           "default_border none\n"
           "default_floating_border none\n"
           "focus_follows_mouse no\n"
           "xwayland " +
           (options.XWayland ? "force" : "disable") + "\n";
}

View ReadView(const QJsonObject& node)
{
    const QJsonObject rect = node["rect"].toObject();
    return {node["name"].toString().toStdString(),
            node["app_id"].toString().toStdString(),
            node["shell"].toString().toStdString(),
            node["focused"].toBool(),
            {rect["x"].toInt(), rect["y"].toInt(), rect["width"].toInt(), rect["height"].toInt()}};
}

// The tree's windows, depth first: nodes with a shell are windows; the rest hold them.
void CollectViews(const QJsonObject& node, std::vector<View>& views)
{
    if (node.contains("shell")) views.push_back(ReadView(node));
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node[children].toArray()) CollectViews(child.toObject(), views);
}

}  // namespace

std::string MissingSwayParts()
{
    std::vector<std::string> missing;
    for (const char* tool : RequiredTools)
        if (desktop::FindExecutable(tool).empty()) missing.emplace_back(tool);
    if (Root() && desktop::FindExecutable("setpriv").empty()) missing.emplace_back("setpriv");
    std::string text;
    for (const std::string& tool : missing) text += (text.empty() ? "" : " ") + tool;
    return text;
}

std::ostream& operator<<(std::ostream& out, const std::optional<View>& view)
{
    if (!view) return out << "no such window";
    return out << "\"" << view->Title << "\" (" << view->Shell << ", app id \"" << view->AppId << "\", "
               << (view->Focused ? "" : "not ") << "focused) at " << view->Rect;
}

SwaySession::SwaySession(SwayOptions options) : FOptions(options)
{
    const std::filesystem::path& folder = FFolder.Path();
    MakePrivate(folder);
    FRuntime = folder / "runtime";
    MakePrivate(FRuntime);
    MakePrivate(folder / "home");
    FEnvironment =
        desktop::EnvironmentWith({"XDG_RUNTIME_DIR=" + FRuntime.string(), "HOME=" + (folder / "home").string(),
                                  "XDG_CONFIG_HOME=" + (folder / "home" / ".config").string(),
                                  "XDG_CACHE_HOME=" + (folder / "home" / ".cache").string(), "WLR_BACKENDS=headless",
                                  "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "QT_QPA_PLATFORM=wayland"});
    // Nothing of the desktop the tests were started from may leak in.
    std::erase_if(FEnvironment, [](const std::string& variable) {
        return variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
               variable.starts_with("SWAYSOCK=") || variable.starts_with("XAUTHORITY=");
    });
    FKeymap = folder / "de.xkb";
    WriteKeymap("de", FKeymap);
    HandOverSanitizerFiles();
    FKeymap = folder / "de.xkb";
    WriteKeymap("de", FKeymap);
    StartBus();
    StartCompositor();
    if (FOptions.XWayland) FindXDisplay();
    PlugKeyboard();
}

// A program named by its path is one built here, handed over; the others are found on the PATH.
std::vector<std::string> SwaySession::AsUser(const std::vector<std::string>& argv) const
{
    if (!Root()) return argv;
    const std::string& program = argv.at(0);
    std::vector<std::string> command{"setpriv",
                                     std::string("--reuid=") + UnprivilegedUser,
                                     std::string("--regid=") + UnprivilegedGroup,
                                     "--clear-groups",
                                     "--",
                                     program.find('/') == std::string::npos ? program : HandedOver(program).string()};
    command.insert(command.end(), argv.begin() + 1, argv.end());
    return command;
}

// The file where the session's user can read it, in the session's folder: a second name for it
// (a sanitizer's report reads the program back for its stack), or a copy where the tests' tree is
// on another file system.
std::filesystem::path SwaySession::HandedOver(const std::filesystem::path& file) const
{
    const std::filesystem::path handed = FFolder.Path() / "handed-over" / file.filename();
    if (std::filesystem::exists(handed)) return handed;
    std::filesystem::create_directories(handed.parent_path());
    std::error_code linking;
    std::filesystem::create_hard_link(file, handed, linking);
    std::error_code copying;
    if (linking && !std::filesystem::copy_file(file, handed, copying))
        throw DesktopError("cannot hand " + file.string() + " over to " + UnprivilegedUser + ": " + copying.message());
    return handed;
}

// The sanitizers' options name their suppressions files by path, and a sanitized program that
// cannot read one fails as it ends.
void SwaySession::HandOverSanitizerFiles()
{
    if (!Root()) return;
    constexpr std::string_view Suppressions = "suppressions=";
    for (std::string& variable : FEnvironment) {
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "ASAN_OPTIONS" && name != "LSAN_OPTIONS" && name != "UBSAN_OPTIONS") continue;
        std::istringstream given(variable.substr(name.size() + 1));
        std::string options;
        for (std::string option; std::getline(given, option, ':');) {
            if (option.starts_with(Suppressions))
                option = std::string(Suppressions) + HandedOver(option.substr(Suppressions.size())).string();
            options += (options.empty() ? "" : ":") + option;
        }
        variable = name + "=" + options;
    }
}

// The bus of this session alone, so that what the programs ask of the session bus (the screen
// reader's bus among it) neither reaches the one of the desktop the tests run on nor outlives
// the session: what it starts runs in its process group.
void SwaySession::StartBus()
{
    const std::filesystem::path socket = FRuntime / "bus";
    FBus = std::make_unique<ChildProcess>(
        AsUser({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket.string()}),
        FEnvironment, FFolder.Path() / "bus.log");
    Await([&] { return std::filesystem::exists(socket) || !FBus->Running(); }, [](bool done) { return done; },
          "the session bus listens", desktop::ProgramTimeout);
    if (!FBus->Running()) throw DesktopError("the session bus ended at once; it wrote:\n" + FBus->Log());
    FEnvironment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket.string());
}

void SwaySession::StartCompositor()
{
    const std::filesystem::path configuration = FFolder.Path() / "sway.conf";
    WriteFile(configuration, Configuration(FOptions));
    FCompositor = std::make_unique<ChildProcess>(AsUser({"sway", "-c", configuration.string()}), FEnvironment,
                                                 FFolder.Path() / "sway.log");
    const auto ready = [&] {
        return !FCompositor->Running() ||
               (!EntryStartingWith(FRuntime, "wayland-").empty() && !EntryStartingWith(FRuntime, "sway-ipc.").empty());
    };
    Await(
        ready, [](bool done) { return done; }, "the compositor listens on its sockets", desktop::ProgramTimeout);
    if (!FCompositor->Running()) throw DesktopError("the compositor ended at once; it wrote:\n" + CompositorLog());
    FEnvironment.push_back("WAYLAND_DISPLAY=" + EntryStartingWith(FRuntime, "wayland-").filename().string());
    FEnvironment.push_back("SWAYSOCK=" + EntryStartingWith(FRuntime, "sway-ipc.").string());
    Await(
        [&] {
            return desktop::RunCommand(AsUser({"swaymsg", "-t", "get_outputs"}), FEnvironment).Status;
        },
        [](const ExitStatus& status) { return status == ExitStatus::Code(0); }, "the compositor answers",
        desktop::ProgramTimeout);
}

// The compositor runs what it is told to with its X server's display set: asked to write it down,
// it says which one it started.
void SwaySession::FindXDisplay()
{
    const std::filesystem::path file = FRuntime / "display";
    Run({"swaymsg", "exec", "printenv DISPLAY > " + file.string()});
    FXDisplay = Await(
        [&] {
            std::ifstream in(file);
            std::string display;
            std::getline(in, display);
            return display;
        },
        [](const std::string& display) { return display.starts_with(":"); },
        "the compositor names the display of its X server", desktop::ProgramTimeout);
    const std::string socket = "/tmp/.X11-unix/X" + FXDisplay.substr(1);
    Await([&] { return std::filesystem::exists(socket); }, [](bool exists) { return exists; },
          "the X server listens on " + socket, desktop::ProgramTimeout);
}

ChildProcess& SwaySession::Start(const std::vector<std::string>& argv, const std::vector<std::string>& variables)
{
    std::vector<std::string> environment = ProgramEnvironment();
    // In place of the session's own: a program reads the first of two variables of one name.
    for (const std::string& variable : variables) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(environment, [&](const std::string& old) { return old.starts_with(name); });
        environment.push_back(variable);
    }
    const auto log = FFolder.Path() / (std::filesystem::path(argv.at(0)).filename().string() + "-" +
                                       std::to_string(FPrograms.size()) + ".log");
    FPrograms.push_back(std::make_unique<ChildProcess>(AsUser(argv), environment, log));
    return *FPrograms.back();
}

std::vector<std::string> SwaySession::ProgramEnvironment() const
{
    std::vector<std::string> environment = FEnvironment;
    if (!FXDisplay.empty()) environment.push_back("DISPLAY=" + FXDisplay);
    return environment;
}

// On the session's bus alone: the environment that the tests were started with may name another.
desktop::InputMethodHost SwaySession::HostForInputMethod() const
{
    const std::string bus = "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (FRuntime / "bus").string();
    return {FFolder.Path(), desktop::EnvironmentWith(ProgramEnvironment(), {bus}), true,
            [this](const std::vector<std::string>& argv) { return AsUser(argv); }};
}

std::string SwaySession::Run(const std::vector<std::string>& argv) const
{
    const desktop::CommandResult result = desktop::RunCommand(AsUser(argv), FEnvironment);
    if (result.Status != ExitStatus::Code(0)) {
        std::string command;
        for (const std::string& word : argv) command += (command.empty() ? "" : " ") + word;
        throw DesktopError("`" + command + "` failed: " + result.Err);
    }
    return result.Out;
}

void SwaySession::Keys(const std::vector<std::string>& wtypeArguments) const
{
    std::vector<std::string> command{"wtype", "-d", KeyDelay, "-s", FirstEventDelay};
    command.insert(command.end(), wtypeArguments.begin(), wtypeArguments.end());
    Run(command);
}

void SwaySession::RealKeys(const std::vector<std::string>& steps) const
{
    std::vector<std::string> command{QUORVEL_WAYLAND_INPUT, "--keymap", FKeymap.string(), "wait", FirstEventDelay};
    command.insert(command.end(), steps.begin(), steps.end());
    Run(command);
}

bool SwaySession::HasKeyboard() const
{
    return Run({"swaymsg", "-t", "get_inputs", "-r"}).find("\"keyboard\"") != std::string::npos;
}

void SwaySession::PlugKeyboard()
{
    FKeyboard = std::make_unique<ChildProcess>(AsUser({"wtype", "-s", KeyboardLifetime}), FEnvironment,
                                               FFolder.Path() / "keyboard.log");
    Await([&] { return HasKeyboard(); }, [](bool has) { return has; }, "the session's keyboard is plugged in");
}

void SwaySession::UnplugKeyboard()
{
    FKeyboard.reset();
    Await([&] { return HasKeyboard(); }, [](bool has) { return !has; }, "the session's keyboard is gone");
}

void SwaySession::Click(int x, int y, int button) const
{
    const std::string b = std::to_string(button);
    Run({QUORVEL_WAYLAND_POINTER, std::to_string(Width()), std::to_string(Height()), "wait", FirstEventDelay, "move",
         std::to_string(x), std::to_string(y), "wait", PointerStepDelay, "down", b, "wait", PointerStepDelay, "up", b,
         "wait", PointerStepDelay});
}

std::optional<std::string> SwaySession::Clipboard() const
{
    const desktop::CommandResult result = desktop::RunCommand(AsUser({"wl-paste", "--no-newline"}), FEnvironment);
    if (result.Status != ExitStatus::Code(0)) return std::nullopt;  // "No selection"
    return result.Out;
}

void SwaySession::ClearClipboard() const { Run({"wl-copy", "--clear"}); }

std::vector<View> SwaySession::Views() const
{
    const std::string tree = Run({"swaymsg", "-t", "get_tree", "-r"});
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(tree));
    if (!document.isObject()) throw DesktopError("the compositor's tree is no JSON object: " + tree);
    std::vector<View> views;
    CollectViews(document.object(), views);
    return views;
}

View SwaySession::FindView(const std::string& title, desktop::Duration timeout) const
{
    const auto find = [&]() -> std::optional<View> {
        for (const View& view : Views())
            if (view.Title == title) return view;
        return std::nullopt;
    };
    return *Await(
        find, [](const std::optional<View>& view) { return view.has_value(); },
        "a window titled \"" + title + "\" appears", timeout);
}

void SwaySession::Focus(const std::string& title) const { Run({"swaymsg", "[title=\"^" + title + "$\"] focus"}); }

void SwaySession::Screenshot(const std::filesystem::path& png) const
{
    const std::string picture = Run({"grim", "-"});
    std::ofstream out(png, std::ios::binary);
    out << picture;
    if (!out.flush()) throw DesktopError("cannot write " + png.string());
}

std::string SwaySession::CompositorLog() const { return FCompositor ? FCompositor->Log() : ""; }

}  // namespace wayland
