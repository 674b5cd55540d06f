// The baseline of Quorvel: its window built in plain Qt, shown maximized, with the program's icon.

#include <QApplication>

#include "PlainIcon.h"
#include "PlainWindows.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    const QIcon icon = PlainProgramIcon(PLAIN_ICON_FOLDER, "org.quorvel.Quorvel");
    QApplication::setWindowIcon(icon);
    PlainEventsWindow window = BuildPlainEventsWindow(icon);
    ShowPlainEventsWindow(window);
    const int status = QApplication::exec();
    delete window.Window;
    return status;
}
