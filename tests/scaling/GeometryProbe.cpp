// Builds the events window as the program does, on the display of its environment and with the
// toolkit's scaling as that says, and prints what it shows in device pixels, one line each:
//     scale <device pixel ratio> <logical dots per inch>
//     <control> <left> <top> <width> <height>    (within the control's parent)
//     menubar <height>
//     menu <height>                              (the pop-up of Other Menu, two items)
//     scrollbar <width>                          (the vertical one of txtMemo)

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/NativeApplication.h"

#include "events/Demo.h"
#include "shell/MainForm.h"

namespace {

constexpr int PollMilliseconds = 20;

void PrintFrame(TControl* control, qreal ratio)
{
    const QRect frame = control->Widget()->geometry();
    std::printf("%s %d %d %d %d\n", control->Name().c_str(), qRound(frame.left() * ratio), qRound(frame.top() * ratio),
                qRound(frame.width() * ratio), qRound(frame.height() * ratio));
}

void PrintWindow()
{
    QWidget* window = Form1->Widget();
    const qreal ratio = window->devicePixelRatioF();
    std::printf("scale %g %g\n", ratio, window->screen()->logicalDotsPerInchY());
    for (TControl* control :
         std::initializer_list<TControl*>{Form1->Panel1, Form1->Memo1, Form1->txtMemo, Form1->Button1, Form1->CheckBox1,
                                          Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3})
        PrintFrame(control, ratio);
    std::printf("menubar %d\n", qRound(Form1->MainMenu1->MenuBar()->height() * ratio));
    std::printf("menu %d\n", qRound(Form1->OtherMenu1->Action()->menu()->sizeHint().height() * ratio));
    std::printf("scrollbar %d\n", qRound(Form1->txtMemo->Editor()->verticalScrollBar()->width() * ratio));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    NativeApplication qt(argc, argv);
    Application = new TApplication(nullptr);
    Application->CreateForm(TForm1Class, &Form1);
    Form1->Show();
    // Measured once the window is on the screen, its menu bar and aligned controls placed.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        QWindow* window = Form1->Widget()->windowHandle();
        if (!window || !window->isExposed()) return;
        PrintWindow();
        QCoreApplication::quit();
    });
    poll.start(PollMilliseconds);
    QApplication::exec();
    delete Application;
    return 0;
}
