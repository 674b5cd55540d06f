// One table of cases across the Wayland desktops: each case (a row) typed and clicked through each
// compositor (a column) with real input, Quorvel's log read back line by line. The test names read
// as the table: Cases/DesktopTable.Logs/Typing_on_kwin. sway, GNOME Shell and KWin type with the
// German layout, plain mutter with the US one; a case that needs what a desktop lacks is skipped
// there, saying why. The mutter_xwayland, gnome_shell_xwayland and kwin_xwayland columns run the
// program on X11 through the compositor's X server (sway's X server has its cases in sway_tests).

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include "support/wayland/GnomeShellSession.h"
#include "support/wayland/KWinSession.h"
#include "support/wayland/MutterSession.h"
#include "support/wayland/SwaySession.h"
#include "wayland/ProtocolLog.h"
#include "wayland/SwayQuorvel.h"

namespace {

using namespace places;
using namespace std::chrono_literals;
using wayland::CompositorSession;

const std::string QuorvelProgram = QUORVEL_BIN_DIR "/Quorvel";
// The menu bar above the client area: the layout's places start under it.
constexpr int MenuBarHeight = 20;
constexpr auto InputTimeout = 5000ms;
// How long the log is watched for further lines once the expected number has arrived.
constexpr auto SettleTime = 300ms;
// How long a copy takes at most to reach the clipboard, and how long the clipboard is read for it.
constexpr auto CopyTime = 300ms;
constexpr auto CopyTimeout = 1000ms;

// sway in the table's terms: keys of our own keyboard with the German keymap.
class SwayDesktop : public CompositorSession {
public:
    std::string Name() const override { return "sway"; }
    int Width() const override { return FSway.Width(); }
    int Height() const override { return FSway.Height(); }
    bool GermanLayout() const override { return true; }
    desktop::ChildProcess& Start(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& variables) override
    {
        return FSway.Start(argv, variables);
    }
    void RealKeys(const std::vector<std::string>& steps) override { FSway.RealKeys(steps); }
    void Click(int x, int y, int button) override { FSway.Click(x, y, button); }
    std::optional<std::string> Clipboard() override { return FSway.Clipboard(); }
    void ClearClipboard() override { FSway.ClearClipboard(); }
    std::string CompositorLog() const override { return FSway.CompositorLog(); }
    std::optional<desktop::InputMethodHost> HostForInputMethod() const override { return FSway.HostForInputMethod(); }

private:
    wayland::SwaySession FSway;
};

struct DesktopColumn {
    const char* Name;
    bool X11;                              // the program on X11, through the compositor's X server
    std::function<std::string()> Missing;  // what the desktop needs that is not installed
    std::function<std::unique_ptr<CompositorSession>()> Make;
};

const DesktopColumn Desktops[] = {
    {"sway", false, wayland::MissingSwayParts, [] { return std::make_unique<SwayDesktop>(); }},
    {"mutter", false, wayland::MissingMutterParts, [] { return std::make_unique<wayland::MutterSession>(); }},
    {"mutter_xwayland", true, wayland::MissingMutterXWaylandParts,
     [] { return std::make_unique<wayland::MutterSession>(wayland::MutterOptions{.XWayland = true}); }},
    {"gnome_shell", false, wayland::MissingGnomeShellParts,
     [] { return std::make_unique<wayland::GnomeShellSession>(); }},
    {"gnome_shell_xwayland", true, wayland::MissingGnomeShellXWaylandParts,
     [] {
         return std::make_unique<wayland::GnomeShellSession>(
             wayland::GnomeShellOptions{.XWayland = true, .InputMethod = "", .Variables = {}});
     }},
    {"kwin", false, wayland::MissingKWinParts, [] { return std::make_unique<wayland::KWinSession>(); }},
    {"kwin_xwayland", true, wayland::MissingKWinParts,
     [] { return std::make_unique<wayland::KWinSession>(wayland::KWinOptions{.XWayland = true, .Variables = {}}); }},
};

// Keys by evdev code, the same on the German and US layouts unless said.
namespace code {
const std::string Tab = "15", Return = "28", LeftShift = "42", LeftCtrl = "29", LeftAlt = "56", A = "30", C = "46",
                  E = "18", I = "23", M = "50", N = "49", O = "24", Q = "16", U = "22", X = "45", Comma = "51",
                  Space = "57",
                  DeadAcute = "13",  // German only: right of ß
    Y = "44",                        // German: where US has z
    Compose = "126";                 // the right Windows key, as the sessions set it
}  // namespace code

std::vector<std::string> Keys(std::initializer_list<std::string> codes)
{
    std::vector<std::string> steps{"pace", "15"};
    for (const std::string& key : codes) steps.insert(steps.end(), {"key", key});
    return steps;
}
std::vector<std::string> Held(const std::string& modifier, const std::string& key)
{
    return {"pace", "15", "down", modifier, "key", key, "up", modifier};
}

// What a step does to the case's input method: it stops it, so that the keys typed next wait for
// its answers, or lets it go on a moment after the step before.
enum class Answering { AsUsual, Stopped, Resumed };

struct Step {
    std::vector<std::string> KeySteps{};  // keys, or none for a click
    const Place* On = nullptr;            // a click on a control
    desktop::Point At{};                  // else a click at this point of the window (the menus)
    Answering InputMethod = Answering::AsUsual;
};
Step Typed(std::vector<std::string> steps) { return {.KeySteps = std::move(steps)}; }
Step ClickOn(const Place& place) { return {.On = &place}; }
Step ClickAt(int x, int y) { return {.At = {x, y}}; }
const Step InputMethodStopped{.InputMethod = Answering::Stopped};
const Step InputMethodResumed{.InputMethod = Answering::Resumed};
// How long the input method stays stopped after the step before its resumption, and how long it
// is given to catch up then.
constexpr auto StoppedFor = 300ms;

struct TableCase {
    const char* Name;
    std::vector<Step> Steps;
    Lines Logged;
    std::string MemoText;           // txtMemo's text afterwards; empty where the case leaves it alone
    bool NeedsGerman = false;       // a dead key, which the US layout has not
    bool KeysInAnOpenMenu = false;  // keys typed while a menu is open, which some X servers lose
    // An input method started in the session before the program, which types through it
    // (QT_IM_MODULE), and its engine that takes the keys.
    desktop::InputMethod TypedThrough = desktop::InputMethod::None;
    const char* Engine = "";
};

const Step Tab = Typed(Keys({code::Tab}));
const Step ClickLog = ClickOn(Log);
const Lines TabIntoMemo = Enter("TMemo") + Lines{"KEY UP in a TMemo", " "};
Lines ShiftTabLines(const std::string& from, const std::string& to)
{
    return Lines{"KEY DOWN in a " + from} + Exit(from) + Enter(to) +
           Lines{"KEY UP in a " + to, " ", "KEY UP in a " + to, " "};
}

// The input-method rows' keys and what they give.
const auto PostfixEngine = "m17n:t:latn-post";
const std::vector<std::string> PostfixKeys = Keys({code::C, code::Comma, code::X, code::U});
const Lines PostfixLines = TabIntoMemo + SilentKeyLines("TMemo") + SilentKeyLines("TMemo") +
                           Lines{"KEY DOWN in a TMemo", "KEY PRESS [ \u00e7 ] in a TMemo", "KEY PRESS [ x ] in a TMemo",
                                 "KEY UP in a TMemo", " "} +
                           SilentKeyLines("TMemo") + Lines{"KEY PRESS [ u ] in a TMemo"} + Exit("TMemo");
const std::string PostfixMemoText = "\u00e7xuThis is a memo box.";
const std::vector<std::string> PinyinKeys = Keys({code::N, code::I, code::Space});
const Lines PinyinLines =
    TabIntoMemo + SilentKeyLines("TMemo") + SilentKeyLines("TMemo") + KeyLines("?", "TMemo") + Exit("TMemo");
const std::string PinyinMemoText = "\u4f60This is a memo box.";

const TableCase Cases[] = {
    {"Typing",
     {Tab, Typed(Keys({code::Q, code::U, code::O})), ClickLog},
     TabIntoMemo + KeyLines("q", "TMemo") + KeyLines("u", "TMemo") + KeyLines("o", "TMemo") + Exit("TMemo"),
     "quoThis is a memo box."},
    {"TabAndShiftTab",
     {Tab, Tab, Typed(Held(code::LeftShift, code::Tab)), ClickLog},
     TabIntoMemo + Exit("TMemo") + Enter("TButton") + Lines{"KEY UP in a TButton", " "} +
         ShiftTabLines("TButton", "TMemo") + Exit("TMemo"),
     ""},
    {"ClickOnEachControl",
     {ClickOn(Button1), ClickOn(CheckBox1), ClickOn(RadioButton2), ClickOn(TxtMemo), ClickLog},
     Enter("TButton") + ClickLines("TButton") + Exit("TButton") + Enter("TCheckBox") + ClickLines("TCheckBox") +
         Exit("TCheckBox") + Enter("TRadioButton") + ClickLines("TRadioButton") + Exit("TRadioButton") +
         Enter("TMemo") + ClickLines("TMemo") + Exit("TMemo"),
     ""},
    {"MenuByMouse",
     {ClickOn(Button1), ClickAt(82, 10), ClickAt(110, 29), ClickLog},
     Enter("TButton") + ClickLines("TButton") + Lines{"CLICK on a TMenuItem"} + Exit("TButton"),
     ""},
    // Alt+M opens Other Menu, whose first command Return chooses; one keyboard does both, as the
    // menu closes when a keyboard of its own goes.
    {.Name = "MenuByAccessKey",
     .Steps = {Tab, Tab,
               Typed({"pace", "15", "down", code::LeftAlt, "key", code::M, "up", code::LeftAlt, "wait", "300", "key",
                      code::Return}),
               ClickLog},
     .Logged = TabIntoMemo + Exit("TMemo") + Enter("TButton") + Lines{"KEY UP in a TButton", " "} +
               SilentKeyLines("TButton") + Lines{"CLICK on a TMenuItem"} + Exit("TButton"),
     .MemoText = "",
     .KeysInAnOpenMenu = true},
    {.Name = "DeadKey",
     .Steps = {Tab, Typed(Keys({code::DeadAcute, code::E})), ClickLog},
     .Logged = TabIntoMemo + SilentKeyLines("TMemo") + KeyLines("\u00e9", "TMemo") + Exit("TMemo"),
     .MemoText = "\u00e9This is a memo box.",
     .NeedsGerman = true},
    // Shift held over the letter after a dead key: its KEY DOWN before the letter's, KEY UP after.
    {.Name = "ShiftInADeadKey",
     .Steps = {Tab,
               Typed({"pace", "15", "key", code::DeadAcute, "down", code::LeftShift, "key", code::E, "up",
                      code::LeftShift}),
               ClickLog},
     .Logged = TabIntoMemo + SilentKeyLines("TMemo") + Lines{"KEY DOWN in a TMemo"} + KeyLines("\u00c9", "TMemo") +
               Lines{"KEY UP in a TMemo", " "} + Exit("TMemo"),
     .MemoText = "\u00c9This is a memo box.",
     .NeedsGerman = true},
    // Keys that reach the program at once, composed and plain among them, in the order typed.
    {.Name = "ComposedKeysInOneBatch",
     .Steps = {Tab,
               Typed({"key", code::DeadAcute, "key", code::E, "key", code::X, "key", code::Compose, "key", code::Comma,
                      "key", code::C, "key", code::Y}),
               ClickLog},
     .Logged = TabIntoMemo + SilentKeyLines("TMemo") + KeyLines("\u00e9", "TMemo") + KeyLines("x", "TMemo") +
               SilentKeyLines("TMemo") + SilentKeyLines("TMemo") + KeyLines("\u00e7", "TMemo") +
               KeyLines("y", "TMemo") + Exit("TMemo"),
     .MemoText = "\u00e9x\u00e7yThis is a memo box.",
     .NeedsGerman = true},
    // ibus's postfix engine holds a letter until the key after it shows whether an accent comes:
    // the comma after c makes it ç, committed with x, which takes none; u waits for one still when
    // the click moves the focus, and is committed to the memo before its exit.
    {.Name = "IBusPostfix",
     .Steps = {Tab, Typed(PostfixKeys), ClickLog},
     .Logged = PostfixLines,
     .MemoText = PostfixMemoText,
     .TypedThrough = desktop::InputMethod::IBus,
     .Engine = PostfixEngine},
    // fcitx5's pinyin takes n and i into its composition, and space commits 你 of them, once; the
    // log has the character as the code page's ?.
    {.Name = "FcitxPinyin",
     .Steps = {Tab, Typed(PinyinKeys), ClickLog},
     .Logged = PinyinLines,
     .MemoText = PinyinMemoText,
     .TypedThrough = desktop::InputMethod::Fcitx5,
     .Engine = "pinyin"},
    // The same two with the input method answering the keys only after the click: the program
    // waits for the answers before the click moves the focus, and hears the keys where they were
    // typed, before the click.
    {.Name = "IBusAnswersAfterTheClick",
     .Steps = {Tab, InputMethodStopped, Typed(PostfixKeys), ClickLog, InputMethodResumed},
     .Logged = PostfixLines,
     .MemoText = PostfixMemoText,
     .TypedThrough = desktop::InputMethod::IBus,
     .Engine = PostfixEngine},
    {.Name = "FcitxAnswersAfterTheClick",
     .Steps = {Tab, InputMethodStopped, Typed(PinyinKeys), ClickLog, InputMethodResumed},
     .Logged = PinyinLines,
     .MemoText = PinyinMemoText,
     .TypedThrough = desktop::InputMethod::Fcitx5,
     .Engine = "pinyin"},
};

using Param = std::tuple<const DesktopColumn*, const TableCase*>;
void PrintTo(const DesktopColumn* column, std::ostream* out) { *out << column->Name; }
void PrintTo(const TableCase* row, std::ostream* out) { *out << row->Name; }

class DesktopTable : public testing::TestWithParam<Param> {
protected:
    const DesktopColumn& Desktop() const { return *std::get<0>(GetParam()); }
    const TableCase& Case() const { return *std::get<1>(GetParam()); }

    void SetUp() override
    {
        if (const std::string missing = Desktop().Missing(); !missing.empty())
            FAIL() << Desktop().Name << " is not installed in full; missing: " << missing
                   << " (scripts/install-packages tests installs it)";
        FSession = Desktop().Make();
        // What the desktop lacks is known before the program starts.
        if (Case().NeedsGerman && !FSession->GermanLayout())
            GTEST_SKIP() << FSession->Name() << " types with the US layout here, which has no dead keys";
        if (Case().KeysInAnOpenMenu && !FSession->KeysReachOpenMenus())
            GTEST_SKIP() << FSession->Name() << " gives no keys to an X11 program while its menu is open";
        std::vector<std::string> variables;
        if (Case().TypedThrough != desktop::InputMethod::None) {
            if (const std::string missing = desktop::MissingInputMethodTools(Case().TypedThrough); !missing.empty())
                FAIL() << Case().TypedThrough << " is not installed in full; missing: " << missing
                       << " (scripts/install-packages tests installs it)";
            const std::optional<desktop::InputMethodHost> host = FSession->HostForInputMethod();
            if (!host) GTEST_SKIP() << FSession->Name() << " runs no input method for its programs in these tests";
            FInputMethod = std::make_unique<desktop::InputMethodDaemon>(Case().TypedThrough, *host);
            FInputMethod->SelectEngine(Case().Engine);
            variables = FInputMethod->ProgramEnvironment();
        }
        if (Desktop().X11) {
            variables.push_back("QT_QPA_PLATFORM=xcb");
            FProgram = &FSession->Start({QuorvelProgram}, variables);
            FOrigin = AwaitX11ClientOrigin();
        } else {
            variables.push_back("WAYLAND_DEBUG=1");
            FProgram = &FSession->Start({QuorvelProgram}, variables);
            FOrigin = AwaitClientOrigin();
        }
    }

    void TearDown() override
    {
        if (!HasFailure() || !FSession) return;
        if (FProgram) std::cerr << "Quorvel wrote (any protocol log left out):\n" << OtherLines() << "\n";
        std::cerr << FSession->Name() << " wrote:\n" << FSession->CompositorLog() << "\n";
        if (FInputMethod) std::cerr << Case().TypedThrough << " wrote:\n" << FInputMethod->Log() << "\n";
    }

    void Give(const Step& step)
    {
        if (step.InputMethod != Answering::AsUsual) return Answer(step.InputMethod);
        if (!step.KeySteps.empty()) return FSession->RealKeys(step.KeySteps);
        if (step.On)
            return FSession->Click(FOrigin.X + step.On->Left + step.On->Width / 2,
                                   FOrigin.Y + MenuBarHeight + step.On->Top + step.On->Height / 2, 1);
        FSession->Click(FOrigin.X + step.At.X, FOrigin.Y + step.At.Y, 1);
    }

    // Ctrl+A and Ctrl+C where the focus is, and the clipboard once it holds what they copied. Where
    // the clipboard cannot be emptied first (mutter), what it held before counts once the copy has
    // had time to replace it; a read while the copy takes over may find nothing yet.
    std::string Copied()
    {
        FSession->ClearClipboard();
        const std::optional<std::string> before = FSession->Clipboard();
        FSession->RealKeys(
            {"pace", "15", "down", code::LeftCtrl, "key", code::A, "key", code::C, "up", code::LeftCtrl});
        const auto start = desktop::Clock::now();
        for (;;) {
            const std::optional<std::string> text = FSession->Clipboard();
            const auto waited = desktop::Clock::now() - start;
            if (text && !text->empty() && (text != before || waited >= CopyTime)) return *text;
            if (waited >= CopyTimeout) return text.value_or("");
            std::this_thread::sleep_for(desktop::PollInterval);
        }
    }

    // The log's lines once it holds at least `count` and then no more for a while.
    Lines LogLines(std::size_t count)
    {
        const auto read = [this] {
            Lines lines;
            const std::string text = Copied();
            std::size_t start = 0;
            for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
                lines.push_back(text.substr(start, end - start));
            lines.push_back(text.substr(start));
            return lines;
        };
        const auto deadline = desktop::Clock::now() + InputTimeout;
        Lines lines = read();
        while (lines.size() < count && desktop::Clock::now() < deadline) lines = read();
        std::this_thread::sleep_for(SettleTime);
        return read();
    }

    std::unique_ptr<CompositorSession> FSession;
    // After the session, so that it stops first: it saves its state in the session's home as it
    // ends, which must be over before the session's folder goes.
    std::unique_ptr<desktop::InputMethodDaemon> FInputMethod;
    desktop::ChildProcess* FProgram = nullptr;
    desktop::Point FOrigin;

private:
    // The window is maximized with its title bar, if any, on top: its client area ends where the
    // output does, at the size of the compositor's last configure, once the window has the keyboard.
    desktop::Point AwaitClientOrigin()
    {
        const wayland::ProtocolLog log = desktop::Await(
            [&] { return wayland::ReadProtocolLog(FProgram->Log()); },
            [&](const wayland::ProtocolLog& read) {
                return !FProgram->Running() || wayland::FirstIndex(read, "wl_keyboard", "enter") < read.Messages.size();
            },
            "the events window has the keyboard", desktop::ProgramTimeout);
        std::this_thread::sleep_for(SettleTime);
        wayland::Size size;
        for (const wayland::Message& message : wayland::ReadProtocolLog(FProgram->Log()).Messages)
            if (!message.Request && message.Interface == "xdg_toplevel" && message.Name == "configure")
                if (const wayland::Size configured = wayland::LeadingSize(message.Arguments); configured.Width > 0)
                    size = configured;
        if (size.Width == 0) ADD_FAILURE() << "the window was never given a size: " << log;
        return {FSession->Width() - size.Width, FSession->Height() - size.Height};
    }

    // On X11 the X server tells where the window is, and which window the window manager made
    // active.
    desktop::Point AwaitX11ClientOrigin()
    {
        const auto x = [&](const std::vector<std::string>& argv) { return FSession->XTool(argv); };
        const auto field = [](const std::string& text, const std::string& name) {
            const std::size_t at = text.find(name);
            return at == std::string::npos ? std::string()
                                           : text.substr(at + name.size(), text.find('\n', at) - at - name.size());
        };
        std::string info;
        desktop::Await(
            [&] {
                info = x({"xwininfo", "-name", "Events Demo"});
                const std::string id = field(info, "Window id: ");
                return !id.empty() && x({"xprop", "-root", "_NET_ACTIVE_WINDOW"}).find(id.substr(0, id.find(' '))) !=
                                          std::string::npos;
            },
            [](bool active) { return active; }, "the events window is active", desktop::ProgramTimeout);
        std::this_thread::sleep_for(SettleTime);
        info = x({"xwininfo", "-name", "Events Demo"});
        return {std::stoi(field(info, "Absolute upper-left X:")), std::stoi(field(info, "Absolute upper-left Y:"))};
    }

    void Answer(Answering answering)
    {
        ASSERT_TRUE(FInputMethod) << "the case types through no input method";
        if (answering == Answering::Stopped) return FInputMethod->Pause();
        std::this_thread::sleep_for(StoppedFor);
        FInputMethod->Resume();
        // Until it has caught up: what it commits again as the focus moved, once it has answered
        // all keys typed before, would count the keys typed meanwhile as typed since.
        std::this_thread::sleep_for(StoppedFor);
    }

    std::string OtherLines() const
    {
        std::string text;
        for (const std::string& line : wayland::ReadProtocolLog(FProgram->Log()).OtherLines) text += line + "\n";
        return text;
    }
};

TEST_P(DesktopTable, Logs)
{
    for (const Step& step : Case().Steps) ASSERT_NO_FATAL_FAILURE(Give(step));
    EXPECT_EQ(LogLines(Case().Logged.size()), Case().Logged);
    if (!Case().MemoText.empty()) {
        Give(ClickOn(TxtMemo));
        EXPECT_EQ(Copied(), Case().MemoText);
    }
}

// The table's columns and rows as the parameters take them: one pointer to each.
template <typename T, std::size_t Count> std::vector<const T*> EachOf(const T (&items)[Count])
{
    std::vector<const T*> pointers;
    for (const T& item : items) pointers.push_back(&item);
    return pointers;
}

std::string CaseName(const testing::TestParamInfo<Param>& info)
{
    return std::string(std::get<1>(info.param)->Name) + "_on_" + std::get<0>(info.param)->Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopTable,
                         testing::Combine(testing::ValuesIn(EachOf(Desktops)), testing::ValuesIn(EachOf(Cases))),
                         CaseName);

// GNOME Shell runs ibus itself when an ibus engine is among its input sources, and the program,
// on Wayland or on X11 through the shell's X server, types through it with the toolkit's ibus
// module: the postfix engine's á, composed from a letter and the accent typed after it, is one
// KEY PRESS in the memo, with the key after them, under the one KEY DOWN of the key that
// completed it, and the memo holds it.
const DesktopColumn ShellsWithInputMethod[] = {
    {"gnome_shell_ibus", false, wayland::MissingGnomeShellParts,
     [] {
         return std::make_unique<wayland::GnomeShellSession>(wayland::GnomeShellOptions{
             .XWayland = false, .InputMethod = "m17n:t:latn-post", .Variables = {"QT_IM_MODULE=ibus"}});
     }},
    {"gnome_shell_xwayland_ibus", true, wayland::MissingGnomeShellXWaylandParts,
     [] {
         return std::make_unique<wayland::GnomeShellSession>(wayland::GnomeShellOptions{
             .XWayland = true, .InputMethod = "m17n:t:latn-post", .Variables = {"QT_IM_MODULE=ibus"}});
     }},
};
const std::string UsApostrophe = "40";  // right of ; on the US layout, which the engine types with
const TableCase InputMethodCases[] = {
    {"PostfixAccent",
     {Tab, Typed(Keys({code::A, UsApostrophe, code::X})), ClickLog},
     TabIntoMemo + SilentKeyLines("TMemo") + SilentKeyLines("TMemo") +
         Lines{"KEY DOWN in a TMemo", "KEY PRESS [ \u00e1 ] in a TMemo", "KEY PRESS [ x ] in a TMemo",
               "KEY UP in a TMemo", " "} +
         Exit("TMemo"),
     "\u00e1xThis is a memo box."},
};
class ShellInputMethod : public DesktopTable {};

TEST_P(ShellInputMethod, TypesEachComposedCharacterOnce)
{
    for (const Step& step : Case().Steps) ASSERT_NO_FATAL_FAILURE(Give(step));
    EXPECT_EQ(LogLines(Case().Logged.size()), Case().Logged);
    Give(ClickOn(TxtMemo));
    EXPECT_EQ(Copied(), Case().MemoText);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellInputMethod,
                         testing::Combine(testing::ValuesIn(EachOf(ShellsWithInputMethod)),
                                          testing::ValuesIn(EachOf(InputMethodCases))),
                         CaseName);

}  // namespace
