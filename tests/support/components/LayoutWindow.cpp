#include "LayoutWindow.h"

DEFINE_CLASS(TLayoutWindow)

void TLayoutWindow::Publish(TPublishedTable& table)
{
    TPublished<TLayoutWindow>(table)
        .Field("MainMenu1", &TLayoutWindow::MainMenu1)
        .Field("Panel1", &TLayoutWindow::Panel1)
        .Field("Panel2", &TLayoutWindow::Panel2)
        .Field("Memo1", &TLayoutWindow::Memo1)
        .Field("Button1", &TLayoutWindow::Button1);
}
