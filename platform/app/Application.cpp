/*
 * Carries the program from its first form to its end: CreateInstance records the main form, Run
 * shows it and enters Qt's loop, and Terminate leaves that loop. FTerminated is never cleared, so
 * a request made before Run still counts. An exception given to AbandonRun waits in FAbandoned
 * until the loop has returned.
 */
#include "platform/app/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/core/Exceptions.h"
#include "platform/core/Resources.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSizes.h"

#include "platform/ui/Form.h"

DEFINE_CLASS(TApplication)

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    FTitle = FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    LoadIcon();
}

void TApplication::LoadIcon()
{
    if (!ResourceExists("MAINICON")) return;
    FIcon = DecodedIcon(LoadResource("MAINICON"), "icon MAINICON");
    QApplication::setWindowIcon(FIcon);
}

void TApplication::Initialize()
{
    if (InitProc) InitProc();
}

void TApplication::CreateInstance(TClass InstanceClass, void* Reference)
{
    TComponent* instance = InstanceClass->Create(this);
    InstanceClass->StoreReference(Reference, instance);
    // A component that is not a form leaves the place open for a later one.
    if (!FMainForm)
        if (auto* form = dynamic_cast<TCustomForm*>(instance)) FMainForm = form;
}

void TApplication::Run()
{
    if (!FMainForm || FTerminated) return;
    FMainForm->Show();
    // Show can run code that terminates; with FRunning still false no exit is sent, so exec must
    // not start.
    if (!FTerminated) {
        FRunning = true;
        QApplication::exec();
        FRunning = false;
    }
    if (FAbandoned) std::rethrow_exception(std::exchange(FAbandoned, nullptr));
}

void TApplication::Terminate()
{
    FTerminated = true;
    if (FRunning) QCoreApplication::exit(0);
}

void TApplication::ShowException(const Exception& E)
{
    QMessageBox box(QMessageBox::Critical, ToQString(FTitle), ToQString(E.Message()), QMessageBox::Ok);
    box.exec();
}

void TApplication::HandleException(const Exception& E) { ShowException(E); }

void TApplication::FormClosed(TCustomForm* form)
{
    if (form == FMainForm) Terminate();
}

void TApplication::AbandonRun(std::exception_ptr exception)
{
    // The first exception is kept; later ones, arriving while the loop winds down, are dropped.
    if (!FAbandoned) FAbandoned = exception;
    Terminate();
}
