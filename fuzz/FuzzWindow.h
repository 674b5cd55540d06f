#pragma once
// The window that the layout reader's fuzz target reads layouts into: a field of every control
// class, so that a layout may hold any of them, and a handler of every event type that does
// nothing.

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"

class TFuzzWindow : public TForm {
    DECLARE_CLASS(TFuzzWindow, TForm)
public:
    using TForm::TForm;
    static void Publish(TPublishedTable& table);

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Item1 = nullptr;
    TMemo* Memo1 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TRadioButton* RadioButton1 = nullptr;

    void Click(TObject*) {}
    void Key(TObject*, Word&, TShiftState) {}
    void Press(TObject*, Char&) {}
    void Mouse(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
};
