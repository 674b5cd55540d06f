/*
 * Ties the window class to its layout by name and passes events on to one shared log. Publish
 * pairs strings with the fields and handlers, so that the reader can fill the fields and bind the
 * events. The Button1 handlers go through Log(), which makes the TEventLog at first use, so Memo1
 * must be set before an event is logged. Exut1Click bypasses the log and ends the application.
 */
#include "events/Demo.h"

#include "platform/app/Application.h"

#include "shell/MainForm.h"

DEFINE_CLASS(TForm1)

TForm1* Form1 = nullptr;
// Lets code that includes only shell/MainForm.h create this window through its class, as
// ReadDemoLayout does.
const TClassOf<TForm1> TForm1Class = TClassOf<TForm1>::Of();

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

void TForm1::Publish(TPublishedTable& table)
{
    // The strings, not the C++ identifiers, are matched with the layout, so a string changed here
    // needs the same change there.
    TPublished<TForm1>(table)
        .Field("MainMenu1", &TForm1::MainMenu1)
        .Field("File1", &TForm1::File1)
        .Field("Exut1", &TForm1::Exut1)
        .Field("OtherMenu1", &TForm1::OtherMenu1)
        .Field("Menuchoice11", &TForm1::Menuchoice11)
        .Field("Menuchoice21", &TForm1::Menuchoice21)
        .Field("Memo1", &TForm1::Memo1, "Log")
        .Field("Panel1", &TForm1::Panel1)
        .Field("txtMemo", &TForm1::txtMemo, "Memo box")
        .Field("Button1", &TForm1::Button1)
        .Field("CheckBox1", &TForm1::CheckBox1)
        .Field("RadioButton1", &TForm1::RadioButton1)
        .Field("RadioButton2", &TForm1::RadioButton2)
        .Field("RadioButton3", &TForm1::RadioButton3)
        .Method("Button1Click", &TForm1::Button1Click)
        .Method("Button1Enter", &TForm1::Button1Enter)
        .Method("Button1Exit", &TForm1::Button1Exit)
        .Method("Button1KeyDown", &TForm1::Button1KeyDown)
        .Method("Button1KeyPress", &TForm1::Button1KeyPress)
        .Method("Button1KeyUp", &TForm1::Button1KeyUp)
        .Method("Button1MouseDown", &TForm1::Button1MouseDown)
        .Method("Button1MouseUp", &TForm1::Button1MouseUp)
        .Method("Exut1Click", &TForm1::Exut1Click);
}

TEventLog& TForm1::Log()
{
    // TEventLog keeps a reference to these lines, so it goes on writing to them even if Memo1 is
    // pointed elsewhere later.
    if (!FLog) FLog.emplace(*Memo1->Lines());
    return *FLog;
}

void TForm1::Button1Click(TObject* Sender) { Log().Click(Sender); }
void TForm1::Button1Enter(TObject* Sender) { Log().Enter(Sender); }
void TForm1::Button1Exit(TObject* Sender) { Log().Exit(Sender); }
void TForm1::Button1KeyDown(TObject* Sender, Word& Key, TShiftState Shift) { Log().KeyDown(Sender, Key, Shift); }
void TForm1::Button1KeyPress(TObject* Sender, Char& Key) { Log().KeyPress(Sender, Key); }
void TForm1::Button1KeyUp(TObject* Sender, Word& Key, TShiftState Shift) { Log().KeyUp(Sender, Key, Shift); }

void TForm1::Button1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    Log().MouseDown(Sender, Button, Shift, X, Y);
}

void TForm1::Button1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    Log().MouseUp(Sender, Button, Shift, X, Y);
}

void TForm1::Exut1Click(TObject*) { Application->Terminate(); }
