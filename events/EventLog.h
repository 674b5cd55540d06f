#pragma once
// The lines that the events window writes to its log: one handler for each kind of event, each
// naming the kind and the class of the component on which the event occurred.
//
// A handler asks the sender for its class name and appends whole lines to the log; it reads
// nothing else and never changes the Key that it is passed, so the control goes on with the key
// as if no handler were bound. The lines are fixed texts for each class: each is made once, the
// first time that a sender of its class asks for it, and appended as it is from then on.

#include <deque>
#include <string>

#include "platform/core/Events.h"
#include "platform/core/Strings.h"

class TEventLog {
public:
    explicit TEventLog(TStrings& lines) : FLines(lines) {}

    void Click(TObject* Sender);
    void Enter(TObject* Sender);
    void Exit(TObject* Sender);  // the line, then a separator line of one space
    void KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void KeyPress(TObject* Sender, Char& Key);
    void KeyUp(TObject* Sender, Word& Key, TShiftState Shift);  // the line, then the separator
    void MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

private:
    // The fixed texts, each in front of the class name; a key press's goes after its key.
    enum TText { Clicked, Entered, Exited, WentDown, PressedAfterKey, WentUp, MouseWentDown, MouseWentUp, TextCount };
    struct TClassLines {
        std::string Name;
        AnsiString Lines[TextCount];  // empty until made
    };

    // The text followed by the sender's class name.
    const AnsiString& Line(TText text, TObject* Sender);
    void Log(TText text, TObject* Sender) { FLines.Add(Line(text, Sender)); }

    TStrings& FLines;
    std::deque<TClassLines> FClasses;  // by the name of each class heard from; they stay in place
    AnsiString FPressed;               // a key press's line, made again in the same room for each
};
