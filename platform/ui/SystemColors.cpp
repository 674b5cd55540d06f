#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

SystemColorsFollower* First = nullptr;
SystemColorsFollower* Last = nullptr;

// Hears of the application's palette changes: the toolkit sets the palette from the desktop's
// colour scheme, at start-up and whenever the scheme changes, and tells every window of it. The
// watch is a window that never shows, so that it hears of the change as the windows do: a filter
// on the application object would see every event of the program. The windows hear of it as the
// event loop next runs, and so do the followers.
class SystemColorWatch : public QWidget {
public:
    static void Ensure()
    {
        // One for each application object, which deletes it first thing when it goes, while
        // widgets may still go.
        if (FWatch || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        FWatch = new SystemColorWatch;
        qAddPostRoutine([] { delete FWatch.data(); });
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange) SystemColorsFollower::NotifyAll();
        return QWidget::event(event);
    }

private:
    SystemColorWatch() { setAttribute(Qt::WA_QuitOnClose, false); }

    static inline QPointer<SystemColorWatch> FWatch;
};

}  // namespace

void SystemColorsFollower::Start()
{
    if (FFollowing) return;
    SystemColorWatch::Ensure();
    FFollowing = true;
    FPrevious = Last;
    FNext = nullptr;
    (Last ? Last->FNext : First) = this;
    Last = this;
}

void SystemColorsFollower::Stop()
{
    if (!FFollowing) return;
    FFollowing = false;
    (FPrevious ? FPrevious->FNext : First) = FNext;
    (FNext ? FNext->FPrevious : Last) = FPrevious;
    FPrevious = FNext = nullptr;
}

void SystemColorsFollower::NotifyAll()
{
    for (SystemColorsFollower* follower = First; follower; follower = follower->FNext) follower->FApply();
}
