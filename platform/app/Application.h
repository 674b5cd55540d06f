#pragma once
// The application object: it creates the main window, runs the message loop until it is asked
// to end, and shows the exceptions that reach it.

#include <QIcon>

#include <exception>

#include "platform/core/Component.h"

#include "platform/ui/ApplicationHost.h"

class Exception;
class TCustomForm;

class TApplication : public TComponent, public TApplicationHost {
    DECLARE_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);

    // Runs the start-up hook, InitProc, where one is installed.
    void Initialize();
    // Constructs an instance of the class with the application as owner and stores it in the
    // reference, given by address, of that class's pointer type. The first window made this way
    // is the main window. An exception leaves the reference unchanged.
    template <class T> void CreateForm(TClassOf<T> InstanceClass, T** Reference)
    {
        CreateInstance(InstanceClass.Class(), Reference);
    }
    // Shows the main window as its WindowState says, then dispatches messages until the
    // application is terminated. Returns at once without a main window or once terminated.
    void Run();
    // Asks the message loop to end; returns at once.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Shows the exception's message in a modal error box captioned with the title, and returns
    // when the user dismisses it.
    void ShowException(const Exception& E);
    // What the message loop does with an Exception that a handler raised.
    void HandleException(const Exception& E) override;
    // Ends the message loop for an exception outside the Exception family; Run raises it again.
    void AbandonRun(std::exception_ptr exception) override;
    // Closing the main window ends the program.
    void FormClosed(TCustomForm* form) override;

    TCustomForm* MainForm() const { return FMainForm; }
    // The program file's name, unless set otherwise.
    const AnsiString& Title() const { return FTitle; }
    void SetTitle(const AnsiString& value) { FTitle = value; }
    // From the resource MAINICON; every window without an icon of its own shows it.
    const QIcon& Icon() const { return FIcon; }
    // The current hint: the text of what the pointer last rested on. Nothing shows it.
    const AnsiString& Hint() const { return FHint; }
    void SetHint(const AnsiString& value) override { FHint = value; }

    void (*InitProc)() = nullptr;

private:
    void CreateInstance(TClass InstanceClass, void* Reference);
    void LoadIcon();

    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FRunning = false;
    std::exception_ptr FAbandoned;
    AnsiString FTitle;
    AnsiString FHint;
    QIcon FIcon;
};

// The program's one application object, made by the start-up code before WinMain runs.
extern TApplication* Application;
