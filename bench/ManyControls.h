#pragma once
// A window of many controls, for the benchmarks of how its cost grows with their number: panels of
// seven buttons each, with names and tab orders, as a layout and as the same widgets in plain Qt.

#include <QWidget>

#include <string>

#include "platform/core/Published.h"

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

class TManyControls : public TForm {
    DECLARE_CLASS(TManyControls, TForm)
public:
    using TForm::TForm;
    static void Publish(TPublishedTable& table)
    {
        TPublished<TManyControls>(table)
            .Field("Panel1", &TManyControls::Panel1)
            .Field("Button1", &TManyControls::Button1);
    }
    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
};

// The layout of a window of `controls` controls, panels and buttons together.
std::string ManyControlsLayout(int controls);

// The same window in plain Qt, built hidden; the caller owns it.
QWidget* BuildManyControlsInCode(int controls);
