#pragma once
// A window that tests read layouts into, built without a layout of its own: a field for each of
// the controls that their layouts name.

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"

class TLayoutWindow : public TForm {
    DECLARE_CLASS(TLayoutWindow, TForm)
public:
    using TForm::TForm;
    static void Publish(TPublishedTable& table);

    TMainMenu* MainMenu1 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TMemo* Memo1 = nullptr;
    TButton* Button1 = nullptr;
};
