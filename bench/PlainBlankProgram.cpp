// The baseline of Nothing: its blank window in plain Qt, centred on the desktop, with its icon.

#include <QApplication>

#include "PlainIcon.h"
#include "PlainWindows.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QApplication::setWindowIcon(PlainProgramIcon(PLAIN_ICON_FOLDER, "org.quorvel.Nothing"));
    QWidget* window = BuildPlainBlankWindow();
    ShowPlainBlankWindow(window);
    const int status = QApplication::exec();
    delete window;
    return status;
}
