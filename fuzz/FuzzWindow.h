#pragma once
// The window that the layout reader's fuzz target reads layouts into: it publishes every control
// class without a field, so that a layout may hold any of them or none, and a handler of every
// event type that does nothing.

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

    void Click(TObject*) {}
    void Key(TObject*, Word&, TShiftState) {}
    void Press(TObject*, Char&) {}
    void Mouse(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
};
