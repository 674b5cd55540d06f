/*
 * Publishes four handler names, one for each event signature, so that a layout can bind an event
 * by writing Click, Key, Press or Mouse.
 */
#include "FuzzWindow.h"

DEFINE_CLASS(TFuzzWindow)

void TFuzzWindow::Publish(TPublishedTable& table)
{
    TPublished<TFuzzWindow>(table)
        .Class<TMainMenu>()
        .Class<TMenuItem>()
        .Class<TMemo>()
        .Class<TPanel>()
        .Class<TButton>()
        .Class<TCheckBox>()
        .Class<TRadioButton>()
        .Method("Click", &TFuzzWindow::Click)
        .Method("Key", &TFuzzWindow::Key)
        .Method("Press", &TFuzzWindow::Press)
        .Method("Mouse", &TFuzzWindow::Mouse);
}
