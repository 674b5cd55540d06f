// A program for the tests of the start-up code: its WinMain does what its command line says.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImage>
#include <QStyle>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/core/Exceptions.h"

#include "platform/app/Application.h"
#include "platform/app/WinMain.h"

int WinMain(HInstance, HInstance, const char* CmdLine, int)
{
    std::string command = CmdLine;
    if (command == "throw-outside-family") throw std::runtime_error("the probe failed on purpose");
    if (command == "return-7") return 7;
    if (command == "title") return Application->Title() == "startup_probe" ? 0 : 1;
    if (command == "version") return QCoreApplication::applicationVersion() == "1.0.0.0" ? 0 : 1;
    if (command == "icon") return Application->Icon().isNull() ? 1 : 0;
    // The error box that a failure at start shows, before any window.
    if (command == "error-box") {
        Application->ShowException(Exception("the probe's start failed on purpose"));
        return 1;
    }
    // Whose event loop the program runs on.
    if (command == "event-loop") {
        std::printf("%s\n", QCoreApplication::eventDispatcher()->metaObject()->className());
        return 0;
    }
    // An image scaled larger than the memory that the test leaves the probe: the toolkit says that
    // it is out of memory and makes a null image.
    if (command == "huge-image") {
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::white);
        return icon.scaled(1 << 15, 1 << 15).isNull() ? 4 : 0;
    }
    // What the toolkit made of its options, whatever options follow.
    if (command.starts_with("toolkit")) {
        std::printf("platform %s, %s, style %s, %d argument(s)\n", qPrintable(QApplication::platformName()),
                    QApplication::isRightToLeft() ? "right to left" : "left to right",
                    qPrintable(QApplication::style()->name()), int(QCoreApplication::arguments().size()));
        return 0;
    }
    return 0;
}
