#pragma once
// Module Demo: the events window of Quorvel. Its layout, Demo.layout, holds everything that the
// window shows and binds every event; the class holds a field for each component of the layout
// and the handlers that the layout names.

#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"

#include "events/EventLog.h"
#include "shell/MainForm.h"  // Form1

class TForm1 : public TForm {
    DECLARE_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* Owner);
    static void Publish(TPublishedTable& table);

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Exut1 = nullptr;
    TMenuItem* OtherMenu1 = nullptr;
    TMenuItem* Menuchoice11 = nullptr;
    TMenuItem* Menuchoice21 = nullptr;
    TMemo* Memo1 = nullptr;
    TPanel* Panel1 = nullptr;
    TMemo* txtMemo = nullptr;
    TButton* Button1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;

    // The log handlers: each appends its lines to the log, Memo1.
    void Button1Click(TObject* Sender);
    void Button1Enter(TObject* Sender);
    void Button1Exit(TObject* Sender);
    void Button1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Button1KeyPress(TObject* Sender, Char& Key);
    void Button1KeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    void Button1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void Button1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    // File > Exit: ends the program.
    void Exut1Click(TObject* Sender);

private:
    // The log's handlers, made as the first event is logged: the log memo comes with the layout.
    TEventLog& Log();

    std::optional<TEventLog> FLog;
};
