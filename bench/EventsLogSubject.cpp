// The log benchmark's subject for the project: the events window, built from its layout, in the
// project's own application, which delivers every event as the programs do (see LogSubject.h).

#include <memory>

#include "platform/app/NativeApplication.h"

#include "LogSubject.h"
#include "events/Demo.h"

namespace {

class EventsWindow : public LogSubject {
public:
    EventsWindow() : FForm(static_cast<TForm1*>(TForm1::classid()->Create(nullptr))) {}
    QWidget* Window() const override { return FForm->Widget(); }
    QPlainTextEdit* Log() const override { return FForm->Memo1->Editor(); }
    QPlainTextEdit* KeyTarget() const override { return FForm->txtMemo->Editor(); }
    QWidget* Button() const override { return FForm->Button1->Widget(); }
    void Hold(int lines) override
    {
        for (const std::string& line : HeldLines(lines)) FForm->Memo1->Lines()->Add(line);
        HandleEverything();
    }
    void Log4(int key) override
    {
        for (const std::string& line : KeyLines(key)) FForm->Memo1->Lines()->Add(line);
    }

private:
    std::unique_ptr<TForm1> FForm;
};

}  // namespace

int main(int argc, char** argv)
{
    NativeApplication qt(argc, argv);
    EventsWindow window;
    return RunLogSubject(window);
}
