/*
 * Turns events into log lines made of a fixed text and the sender's class name. Handlers other
 * than KeyPress hand a TText to Log, which takes the finished line from Line's cache. KeyPress
 * builds its line around the key and takes only the tail from that cache.
 */
#include "events/EventLog.h"

#include <algorithm>
#include <string_view>

namespace {

const AnsiString Separator = " ";
const AnsiString PressedBeforeKey = "KEY PRESS [ ";

// Indexed by TText, so the order must match that enum: PressedAfterKey is 4 and picks " ] in a ".
const char* const Texts[] = {"CLICK on a ", "ENTER in a ",  "EXIT from a ",     "KEY DOWN in a ",
                             " ] in a ",    "KEY UP in a ", "MOUSE DOWN in a ", "MOUSE UP in a "};

}  // namespace

// Found by the name itself, which a class keeps as long as it lives: another class may take the
// place of one that has gone.
const AnsiString& TEventLog::Line(TText text, TObject* Sender)
{
    const ShortString& name = Sender->ClassType()->ClassName();
    const std::string_view named(name.Chars, name.Length);
    auto found = std::find_if(FClasses.begin(), FClasses.end(), [&](const TClassLines& c) { return c.Name == named; });
    // Adding at a deque's end keeps references to its elements valid but not iterators, so found
    // takes insert's result.
    if (found == FClasses.end()) found = FClasses.insert(FClasses.end(), TClassLines{std::string(named), {}});
    AnsiString& line = found->Lines[text];
    // No fixed text is empty, so an empty slot means a line not yet made.
    if (line.IsEmpty()) line = AnsiString(Texts[text]) + AnsiString(named);
    return line;
}

void TEventLog::Click(TObject* Sender) { Log(Clicked, Sender); }

void TEventLog::Enter(TObject* Sender) { Log(Entered, Sender); }

void TEventLog::Exit(TObject* Sender)
{
    Log(Exited, Sender);
    FLines.Add(Separator);
}

void TEventLog::KeyDown(TObject* Sender, Word&, TShiftState) { Log(WentDown, Sender); }

void TEventLog::KeyPress(TObject* Sender, Char& Key)
{
    // The key a on a class named TButton gives "KEY PRESS [ a ] in a TButton".
    FPressed = PressedBeforeKey;
    FPressed += AnsiString(Key);
    FPressed += Line(PressedAfterKey, Sender);
    FLines.Add(FPressed);
}

void TEventLog::KeyUp(TObject* Sender, Word&, TShiftState)
{
    Log(WentUp, Sender);
    FLines.Add(Separator);
}

void TEventLog::MouseDown(TObject* Sender, TMouseButton, TShiftState, Integer, Integer) { Log(MouseWentDown, Sender); }

void TEventLog::MouseUp(TObject* Sender, TMouseButton, TShiftState, Integer, Integer) { Log(MouseWentUp, Sender); }
