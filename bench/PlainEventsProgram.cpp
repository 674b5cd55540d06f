// The baseline of Quorvel: its window built in plain Qt, shown maximized, with the program's icon.

#include <QApplication>

#include "PlainWindows.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    const QIcon icon(PLAIN_ICON_FILE);
    QApplication::setWindowIcon(icon);
    PlainEventsWindow window = BuildPlainEventsWindow(icon);
    ShowPlainEventsWindow(window);
    const int status = QApplication::exec();
    delete window.Window;
    return status;
}
