// The events window natively on Wayland, given keys and clicks through the compositor's virtual
// keyboards and pointer: the log must hold, line by line, what each raised, as on X11. Each case ends with a click
// into the log, so that the log can be read, which exits the control that had the focus.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <thread>

#include "wayland/SwayQuorvel.h"

namespace {

using namespace places;
using namespace std::chrono_literals;

// How long the window may take to see the keyboard go once the keys of its only keyboard are given.
constexpr auto KeysTaken = 600ms;

// One step of input: keys through a keyboard of their own, a click on a place or at a point of
// the window, or the keyboard taken by another window and given back (while keys are given, with
// their keyboard still plugged in), or keys given by the only keyboard, which then goes away.
struct Step {
    enum { Keys, RealKeys, Click, ClickAt, AnotherWindow, Unplugged } Kind;
    std::vector<std::string> KeyArguments{};  // wtype's, or bin/wayland_input's steps for real keys
    const Place* On = nullptr;
    desktop::Point At{};  // from the window's top left corner
    int Button = 1;       // of a click
};

Step Keys(std::vector<std::string> wtypeArguments)
{
    return {.Kind = Step::Keys, .KeyArguments = std::move(wtypeArguments)};
}
// Keys of a German keyboard by their evdev codes, paced as a quick hand types them, or at once.
Step RealKeys(std::vector<std::string> steps) { return {.Kind = Step::RealKeys, .KeyArguments = std::move(steps)}; }
Step Paced(std::vector<std::string> steps)
{
    steps.insert(steps.begin(), {"pace", "15"});
    return RealKeys(std::move(steps));
}
Step ClickOn(const Place& place) { return {.Kind = Step::Click, .On = &place}; }
Step RightClickOn(const Place& place) { return {.Kind = Step::Click, .On = &place, .Button = 3}; }
Step Typed(const std::string& text) { return {.Kind = Step::Keys, .KeyArguments = {text}}; }

const Step Tab = Keys(Key("Tab"));
const Step ShiftTab = Keys(Chord("Shift_L", "shift", {"Tab"}));
const Step ClickLog = ClickOn(Log);
const Step DeadAcuteE = Keys({"-k", "dead_acute", "-k", "e"});
const Step ClickOtherMenu = {.Kind = Step::ClickAt, .At = {82, 10}};
const Step ClickMenuChoice1 = {.Kind = Step::ClickAt, .At = {110, 29}};
// Nothing's window opens and takes the keyboard; then the events window is given it back.
const Step AnotherWindowTakesTheKeyboard = {.Kind = Step::AnotherWindow};
// The seat's keyboard taken away; these keys given through one of their own, which goes away
// with them, so that the window loses the keyboard; then a keyboard plugged in again.
Step GivenThenUnplugged(std::vector<std::string> wtypeArguments)
{
    return {.Kind = Step::Unplugged, .KeyArguments = std::move(wtypeArguments)};
}

struct InputCase {
    const char* Name;
    std::vector<Step> Steps;
    Lines Logged;
    std::string MemoText;  // txtMemo's text afterwards; empty where the case leaves it alone
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.Name; }

class SwayInput : public SwayQuorvel, public testing::WithParamInterface<InputCase> {
protected:
    void Run(Platform platform)
    {
        ASSERT_NO_FATAL_FAILURE(StartOn(platform));
        for (const Step& step : GetParam().Steps) ASSERT_NO_FATAL_FAILURE(Give(step));
        EXPECT_EQ(Log(GetParam().Logged.size()), GetParam().Logged);
        if (!GetParam().MemoText.empty()) {
            Click(TxtMemo);
            EXPECT_EQ(FocusedText(), GetParam().MemoText);
        }
    }

    void Give(const Step& step)
    {
        switch (step.Kind) {
        case Step::Keys: SwayQuorvel::Keys(step.KeyArguments); break;
        case Step::RealKeys: FSession->RealKeys(step.KeyArguments); break;
        case Step::Click: Click(*step.On, step.Button); break;
        case Step::ClickAt: ClickWindowAt(step.At.X, step.At.Y); break;
        case Step::AnotherWindow: AnotherWindowTakesTheKeyboard(); break;
        case Step::Unplugged:
            FSession->UnplugKeyboard();
            SwayQuorvel::Keys(step.KeyArguments);
            std::this_thread::sleep_for(KeysTaken);
            FSession->PlugKeyboard();
            break;
        }
    }

    void AnotherWindowTakesTheKeyboard()
    {
        desktop::ChildProcess& other = FSession->Start({std::string(QUORVEL_BIN_DIR "/Nothing")});
        AwaitFocused("New Application");
        FSession->Focus(FTitle);
        AwaitFocused(FTitle);
        ASSERT_TRUE(other.Running());
    }

    void AwaitFocused(const std::string& title) const
    {
        desktop::Await([&] { return std::optional(FSession->FindView(title)); },
                       [](const std::optional<wayland::View>& view) { return view->Focused; },
                       "\"" + title + "\" has the keyboard");
    }
};

// From the log, where the window starts, Tab enters the sample memo: it hears only the key go up.
const Lines TabIntoMemo = Enter("TMemo") + Lines{"KEY UP in a TMemo", " "};
// Shift+Tab, with Shift's own key: down where the focus leaves, up where it arrives.
Lines ShiftTabLines(const std::string& from, const std::string& to)
{
    return Lines{"KEY DOWN in a " + from} + Exit(from) + Enter(to) +
           Lines{"KEY UP in a " + to, " ", "KEY UP in a " + to, " "};
}

const InputCase KeyCases[] = {
    {"Typing",
     {Tab, Typed("quo"), ClickLog},
     TabIntoMemo + KeyLines("q", "TMemo") + KeyLines("u", "TMemo") + KeyLines("o", "TMemo") + Exit("TMemo"),
     "quoThis is a memo box."},
    {"TabAndShiftTab",
     {Tab, Tab, Tab, ShiftTab, ShiftTab, ShiftTab},
     TabIntoMemo + Exit("TMemo") + Enter("TButton") + Lines{"KEY UP in a TButton", " "} + Exit("TButton") +
         Enter("TCheckBox") + Lines{"KEY UP in a TCheckBox", " "} + ShiftTabLines("TCheckBox", "TButton") +
         ShiftTabLines("TButton", "TMemo") + Lines{"KEY DOWN in a TMemo"} + Exit("TMemo"),
     ""},
    // Space is the keyboard's click: the button acts on the release, after its KEY UP.
    {"SpaceOnTheButton",
     {Tab, Tab, Keys(Key("space")), ClickLog},
     TabIntoMemo + Exit("TMemo") + Enter("TButton") + Lines{"KEY UP in a TButton", " "} + KeyLines(" ", "TButton") +
         Lines{"CLICK on a TButton"} + Exit("TButton"),
     ""},
    // Enter presses the button at once; the log draws the carriage return as its symbol.
    {"EnterOnTheButton",
     {Tab, Tab, Keys(Key("Return")), ClickLog},
     TabIntoMemo + Exit("TMemo") + Enter("TButton") + Lines{"KEY UP in a TButton", " "} +
         Lines{"KEY DOWN in a TButton", "KEY PRESS [ \u240d ] in a TButton", "CLICK on a TButton",
               "KEY UP in a TButton", " "} +
         Exit("TButton"),
     ""},
    // The menu closes as the keyboard that opened it goes away, so it is opened and its command
    // chosen by one keyboard.
    {"AltMThenReturnChoosesTheFirstCommand",
     {Tab, Tab, Keys(Chord("Alt_L", "alt", {"m"}) + std::vector<std::string>{"-s", "300", "-k", "Return"}), ClickLog},
     TabIntoMemo + Exit("TMemo") + Enter("TButton") + Lines{"KEY UP in a TButton", " "} + SilentKeyLines("TButton") +
         Lines{"CLICK on a TMenuItem"} + Exit("TButton"),
     ""},
};

// Characters composed on the keyboard.
const InputCase ComposedCases[] = {
    // A key that only starts a character logs its KEY DOWN and KEY UP; the one that completes it
    // logs the character between them.
    {"DeadKey",
     {Tab, DeadAcuteE, ClickLog},
     TabIntoMemo + SilentKeyLines("TMemo") + KeyLines("\u00e9", "TMemo") + Exit("TMemo"),
     "\u00e9This is a memo box."},
    {"ComposeSequence",
     {Tab, Keys({"-k", "Multi_key", "-k", "apostrophe", "-k", "e"}), ClickLog},
     TabIntoMemo + SilentKeyLines("TMemo") + SilentKeyLines("TMemo") + KeyLines("\u00e9", "TMemo") + Exit("TMemo"),
     "\u00e9This is a memo box."},
    // The desktop composes for whatever control has the focus.
    {"DeadKeyOnTheButton",
     {ClickOn(Button1), DeadAcuteE, ClickLog},
     Enter("TButton") + ClickLines("TButton") + SilentKeyLines("TButton") + KeyLines("\u00e9", "TButton") +
         Exit("TButton"),
     ""},
    {"DeadKeyOnTheCheckBox",
     {ClickOn(CheckBox1), DeadAcuteE, ClickLog},
     Enter("TCheckBox") + ClickLines("TCheckBox") + SilentKeyLines("TCheckBox") + KeyLines("\u00e9", "TCheckBox") +
         Exit("TCheckBox"),
     ""},
    {"DeadKeyOnARadioButton",
     {ClickOn(RadioButton2), DeadAcuteE, ClickLog},
     Enter("TRadioButton") + ClickLines("TRadioButton") + SilentKeyLines("TRadioButton") +
         KeyLines("\u00e9", "TRadioButton") + Exit("TRadioButton"),
     ""},
};

// The keys of a German keyboard, by their evdev codes: the dead acute right of ß, Shift, Compose
// (on the right Windows key), and the letters where QWERTZ has them.
namespace de {
const std::vector<std::string> DeadAcute{"key", "13"}, E{"key", "18"}, X{"key", "45"}, C{"key", "46"}, Y{"key", "44"},
    Comma{"key", "51"}, Compose{"key", "126"}, ShiftDown{"down", "42"}, ShiftUp{"up", "42"},
    Apostrophe{"key", "43"};  // ' is Shift and the key of #
}  // namespace de

// Shift held over a key: its own KEY DOWN before the key's lines, its KEY UP after them.
Lines ShiftedLines(const Lines& key, const std::string& className)
{
    return Lines{"KEY DOWN in a " + className} + key + Lines{"KEY UP in a " + className, " "};
}
// The dead acute, then Shift held over e: a capital É.
const auto DeadAcuteShiftE = de::DeadAcute + de::ShiftDown + de::E + de::ShiftUp;
Lines DeadAcuteShiftELines(const std::string& className)
{
    return SilentKeyLines(className) + ShiftedLines(KeyLines("\u00c9", className), className);
}

// A real keymap: Shift inside a dead-key or Compose sequence goes down and up in its place; and a
// batch of keys that reaches the program at once is heard, and typed, in the order of the keys.
const InputCase RealKeymapCases[] = {
    {"DeadKeyThenShiftedLetter",
     {Tab, Paced(DeadAcuteShiftE), ClickLog},
     TabIntoMemo + DeadAcuteShiftELines("TMemo") + Exit("TMemo"),
     "\u00c9This is a memo box."},
    {"DeadKeyThenShiftedLetterOnTheButton",
     {ClickOn(Button1), Paced(DeadAcuteShiftE), ClickLog},
     Enter("TButton") + ClickLines("TButton") + DeadAcuteShiftELines("TButton") + Exit("TButton"),
     ""},
    {"DeadKeyThenShiftedLetterOnTheCheckBox",
     {ClickOn(CheckBox1), Paced(DeadAcuteShiftE), ClickLog},
     Enter("TCheckBox") + ClickLines("TCheckBox") + DeadAcuteShiftELines("TCheckBox") + Exit("TCheckBox"),
     ""},
    {"ComposeThenShiftedApostrophe",
     {Tab, Paced(de::Compose + de::ShiftDown + de::Apostrophe + de::ShiftUp + de::E), ClickLog},
     TabIntoMemo + SilentKeyLines("TMemo") + ShiftedLines(SilentKeyLines("TMemo"), "TMemo") +
         KeyLines("\u00e9", "TMemo") + Exit("TMemo"),
     "\u00e9This is a memo box."},
    {"ComposedKeysInOneBatch",
     {Tab, RealKeys(de::DeadAcute + de::E + de::X + de::Compose + de::Comma + de::C + de::Y), ClickLog},
     TabIntoMemo + SilentKeyLines("TMemo") + KeyLines("\u00e9", "TMemo") + KeyLines("x", "TMemo") +
         SilentKeyLines("TMemo") + SilentKeyLines("TMemo") + KeyLines("\u00e7", "TMemo") + KeyLines("y", "TMemo") +
         Exit("TMemo"),
     "\u00e9x\u00e7yThis is a memo box."},
    {"ComposedKeysInOneBatchOnARadioButton",
     {ClickOn(RadioButton2), RealKeys(de::DeadAcute + de::E + de::X + de::Compose + de::Comma + de::C + de::Y),
      ClickLog},
     Enter("TRadioButton") + ClickLines("TRadioButton") + SilentKeyLines("TRadioButton") +
         KeyLines("\u00e9", "TRadioButton") + KeyLines("x", "TRadioButton") + SilentKeyLines("TRadioButton") +
         SilentKeyLines("TRadioButton") + KeyLines("\u00e7", "TRadioButton") + KeyLines("y", "TRadioButton") +
         Exit("TRadioButton"),
     ""},
};

// Clicks through the compositor's virtual pointer.
const InputCase PointerCases[] = {
    {"ClickOnTheButton", {ClickOn(Button1), ClickLog}, Enter("TButton") + ClickLines("TButton") + Exit("TButton"), ""},
    {"CheckBoxClickedTwice",
     {ClickOn(CheckBox1), ClickOn(CheckBox1), ClickLog},
     Enter("TCheckBox") + ClickLines("TCheckBox") + ClickLines("TCheckBox") + Exit("TCheckBox"),
     ""},
    {"FromTheButtonToARadioButton",
     {ClickOn(Button1), ClickOn(RadioButton2), ClickLog},
     Enter("TButton") + ClickLines("TButton") + Exit("TButton") + Enter("TRadioButton") + ClickLines("TRadioButton") +
         Exit("TRadioButton"),
     ""},
    {"OtherMenuThenMenuChoice1",
     {ClickOn(Button1), ClickOtherMenu, ClickMenuChoice1, ClickLog},
     Enter("TButton") + ClickLines("TButton") + Lines{"CLICK on a TMenuItem"} + Exit("TButton"),
     ""},
    // The memo's context menu opens as the right button goes down; it logs nothing itself.
    {"RightClickInTheMemoThenEscape",
     {ClickOn(TxtMemo), RightClickOn(TxtMemo), Keys(Key("Escape")), ClickLog},
     Enter("TMemo") + ClickLines("TMemo") + Lines{"MOUSE DOWN in a TMemo", "MOUSE UP in a TMemo"} + Exit("TMemo"),
     "This is a memo box."},
    {"ClickIntoTheMemoThenTyping",
     {ClickOn(TxtMemo), Typed("ab"), ClickLog},
     Enter("TMemo") + ClickLines("TMemo") + KeyLines("a", "TMemo") + KeyLines("b", "TMemo") + Exit("TMemo"),
     ""},
};

// The window loses the keyboard while a menu is open or the menu bar has the keyboard: the menu
// closes, and once the window has the keyboard again its keys go to the control that had the
// focus and are logged.
const InputCase KeyboardLeavesCases[] = {
    {"MenuOpenedByAltMThenItsKeyboardUnplugged",
     {Tab, GivenThenUnplugged(Chord("Alt_L", "alt", {"m"})), Typed("x"), ClickLog},
     TabIntoMemo + SilentKeyLines("TMemo") + KeyLines("x", "TMemo") + Exit("TMemo"),
     "xThis is a memo box."},
    {"MenuBarKeyboardModeThenItsKeyboardUnplugged",
     {Tab, GivenThenUnplugged(Key("Alt_L")), Typed("x"), ClickLog},
     TabIntoMemo + SilentKeyLines("TMemo") + KeyLines("x", "TMemo") + Exit("TMemo"),
     "xThis is a memo box."},
    // Here the compositor keeps the keyboard on the window while the menu holds it, and closes
    // the menu: the window never hears the keyboard leave.
    {"MenuOpenedByAltMThenAnotherWindowTakesTheKeyboard",
     {Tab, Keys(Chord("Alt_L", "alt", {"m"})), AnotherWindowTakesTheKeyboard, Typed("x"), ClickLog},
     TabIntoMemo + SilentKeyLines("TMemo") + KeyLines("x", "TMemo") + Exit("TMemo"),
     "xThis is a memo box."},
    {"MenuOpenedByAClickThenAnotherWindowTakesTheKeyboard",
     {Tab, ClickOtherMenu, AnotherWindowTakesTheKeyboard, Typed("x"), ClickLog},
     TabIntoMemo + KeyLines("x", "TMemo") + Exit("TMemo"),
     "xThis is a memo box."},
};

TEST_P(SwayInput, LogsEveryEventLineByLine) { Run(Platform::Wayland); }

const auto CaseName = [](const auto& info) { return std::string(info.param.Name); };
INSTANTIATE_TEST_SUITE_P(Keys, SwayInput, testing::ValuesIn(KeyCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Composed, SwayInput, testing::ValuesIn(ComposedCases), CaseName);
INSTANTIATE_TEST_SUITE_P(RealKeymap, SwayInput, testing::ValuesIn(RealKeymapCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Pointer, SwayInput, testing::ValuesIn(PointerCases), CaseName);
INSTANTIATE_TEST_SUITE_P(KeyboardLeaves, SwayInput, testing::ValuesIn(KeyboardLeavesCases), CaseName);

// The program on X11, through the compositor's X server: the cases that do not depend on the
// window manager pass as they do on a desktop of X11's own.
class XWaylandInput : public SwayInput {};

TEST_P(XWaylandInput, LogsEveryEventLineByLine) { Run(Platform::X11); }

template <std::size_t N> const InputCase& Named(const InputCase (&cases)[N], std::string_view name)
{
    for (const InputCase& c : cases)
        if (c.Name == name) return c;
    throw std::invalid_argument("no case named " + std::string(name));
}

const InputCase XWaylandCases[] = {
    Named(KeyCases, "Typing"), Named(KeyCases, "TabAndShiftTab"), Named(PointerCases, "ClickOnTheButton"),
    Named(PointerCases, "RightClickInTheMemoThenEscape"), Named(PointerCases, "ClickIntoTheMemoThenTyping")};
INSTANTIATE_TEST_SUITE_P(XWayland, XWaylandInput, testing::ValuesIn(XWaylandCases), CaseName);

}  // namespace
