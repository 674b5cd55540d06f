// The baseline of Nothing: its blank window in plain Qt, centred on the desktop, with its icon.

#include <QApplication>

#include "PlainWindows.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QApplication::setWindowIcon(QIcon(PLAIN_ICON_FILE));
    QWidget* window = BuildPlainBlankWindow();
    ShowPlainBlankWindow(window);
    const int status = QApplication::exec();
    delete window;
    return status;
}
