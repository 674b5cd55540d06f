#pragma once
// Module Nada: the empty main window of Nothing. All that it shows is its layout, Nada.layout.

#include "platform/ui/Form.h"

#include "shell/MainForm.h"  // Form1

class TForm1 : public TForm {
    DECLARE_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* Owner);
};
