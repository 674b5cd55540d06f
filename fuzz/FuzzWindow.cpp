/*
 * Publishes the window's fields and its empty handlers under the names that a layout may use.
 * Handlers are shared by signature: Key, for example, fits both key-down and key-up events.
 */
#include "FuzzWindow.h"

DEFINE_CLASS(TFuzzWindow)

void TFuzzWindow::Publish(TPublishedTable& table)
{
    TPublished<TFuzzWindow>(table)
        .Field("MainMenu1", &TFuzzWindow::MainMenu1)
        .Field("Item1", &TFuzzWindow::Item1)
        .Field("Memo1", &TFuzzWindow::Memo1)
        .Field("Panel1", &TFuzzWindow::Panel1)
        .Field("Button1", &TFuzzWindow::Button1)
        .Field("CheckBox1", &TFuzzWindow::CheckBox1)
        .Field("RadioButton1", &TFuzzWindow::RadioButton1)
        .Method("Click", &TFuzzWindow::Click)
        .Method("Key", &TFuzzWindow::Key)
        .Method("Press", &TFuzzWindow::Press)
        .Method("Mouse", &TFuzzWindow::Mouse);
}
