/*
 * Turns each event into a line of text that ends with the sender's class name, and adds it to the
 * caller's string list through Log. Sender must not be null, because Log asks it for its class.
 */
#include "events/EventLog.h"

namespace {
const AnsiString Separator = " ";
}  // namespace

void TEventLog::Log(const AnsiString& text, TObject* Sender) { FLines.Add(text + AnsiString(Sender->ClassName())); }

void TEventLog::Click(TObject* Sender) { Log("CLICK on a ", Sender); }

void TEventLog::Enter(TObject* Sender) { Log("ENTER in a ", Sender); }

void TEventLog::Exit(TObject* Sender)
{
    Log("EXIT from a ", Sender);
    FLines.Add(Separator);
}

void TEventLog::KeyDown(TObject* Sender, Word&, TShiftState) { Log("KEY DOWN in a ", Sender); }

// For the key a on a TButton the line reads: KEY PRESS [ a ] in a TButton.
void TEventLog::KeyPress(TObject* Sender, Char& Key) { Log("KEY PRESS [ " + AnsiString(Key) + " ] in a ", Sender); }

void TEventLog::KeyUp(TObject* Sender, Word&, TShiftState)
{
    Log("KEY UP in a ", Sender);
    FLines.Add(Separator);
}

void TEventLog::MouseDown(TObject* Sender, TMouseButton, TShiftState, Integer, Integer)
{
    Log("MOUSE DOWN in a ", Sender);
}

void TEventLog::MouseUp(TObject* Sender, TMouseButton, TShiftState, Integer, Integer) { Log("MOUSE UP in a ", Sender); }
