#pragma once
// The lines that the events window writes to its log: one handler for each kind of event, each
// naming the kind and the class of the component on which the event occurred.
//
// A handler asks the sender for its class name and appends whole lines to the log; it reads
// nothing else, keeps nothing between calls and never changes the Key that it is passed, so the
// control goes on with the key as if no handler were bound.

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
    void Log(const AnsiString& text, TObject* Sender);

    TStrings& FLines;
};
