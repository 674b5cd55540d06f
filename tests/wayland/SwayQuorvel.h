#pragma once
// Quorvel on a headless sway, given real input through the compositor: each test starts its own
// session and program. The log is read as a user could: Ctrl+A and Ctrl+C in the log, whose own
// keys log nothing, and the clipboard read back. The program runs natively on Wayland, or on X11
// through the compositor's X server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/wayland/SwaySession.h"

using Lines = std::vector<std::string>;

Lines operator+(Lines first, const Lines& second);
Lines Enter(const std::string& className);
Lines Exit(const std::string& className);
Lines ClickLines(const std::string& className);
// A key that makes a character: down, the character (in UTF-8, as the clipboard has it), up.
Lines KeyLines(const std::string& typed, const std::string& className);
// A key that makes none, or only starts one (a dead key, Compose): down and up.
Lines SilentKeyLines(const std::string& className);

// Where a control of the events window is, from its layout: its box in the client area.
struct Place {
    const char* Name;
    int Left, Top, Width, Height;
};
namespace places {
inline constexpr Place Log{"the log", 0, 177, 537, 300};
inline constexpr Place Button1{"Button1", 12, 12, 89, 41};
inline constexpr Place CheckBox1{"CheckBox1", 18, 72, 89, 17};
inline constexpr Place RadioButton2{"RadioButton2", 16, 128, 81, 17};
inline constexpr Place TxtMemo{"txtMemo", 115, 8, 404, 161};
}  // namespace places

// wtype's arguments for a key held down with a modifier: the modifier's own key goes down and up
// around it, as on a real keyboard, so that it logs its KEY DOWN and KEY UP.
std::vector<std::string> Chord(const std::string& modifierKey, const std::string& modifier,
                               const std::vector<std::string>& keys);
std::vector<std::string> Key(const std::string& name);  // one key by its name: "Tab", "dead_acute"

enum class Platform { Wayland, X11 };

class SwayQuorvel : public testing::Test {
protected:
    // Fails, rather than skips, where a part of the session is missing: the check installs them.
    void StartOn(Platform platform);
    void TearDown() override;

    // The log's lines once it holds at least `count` and then no more for a while, or once the
    // bound has passed. The focus must be in the log.
    Lines Log(std::size_t count) const;
    // The text of the control that has the focus, by Ctrl+A and Ctrl+C there.
    std::string FocusedText() const;

    void Keys(const std::vector<std::string>& wtypeArguments) const { FSession->Keys(wtypeArguments); }
    void Click(const Place& place, int button = 1) const;
    // A point of the window, (0, 0) at the top left corner of the menu bar: a menu's items.
    void ClickWindowAt(int x, int y) const;

    // An input method that the program types through, started in the session before it, with the
    // engine that takes the keys; set before StartOn. It stops before the session, whose home it
    // saves its state in as it ends.
    desktop::InputMethod FTypedThrough = desktop::InputMethod::None;
    std::string FEngine;
    std::unique_ptr<wayland::SwaySession> FSession;
    std::unique_ptr<desktop::InputMethodDaemon> FInputMethod;
    desktop::ChildProcess* FProgram = nullptr;
    std::vector<std::string> FVariables;  // the program's own, set before StartOn
    std::string FTitle = "Events Demo";
};
