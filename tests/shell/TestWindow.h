#pragma once
// The main window that the entry point builds in its tests, with switches for the failures that
// the tests need.

#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

class TForm1 : public TForm {
    DECLARE_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* Owner);
    static void Publish(TPublishedTable& table);

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Item1 = nullptr;
    void Item1Click(TObject* Sender);

    static inline bool FailConstruction = false;
    static inline int Constructed = 0;
};
