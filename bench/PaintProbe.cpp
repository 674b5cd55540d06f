// Loaded into a program under measurement (LD_PRELOAD): notes each paint of a top-level window,
// with the time (the monotonic clock, in microseconds), the window's frame and whether it is
// maximized, one line each, in the file that PAINT_PROBE_LOG names. The program is not changed.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class PaintNotes : public QObject {
public:
    explicit PaintNotes(std::FILE* file) : FFile(file) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) return false;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const QRect frame = widget->frameGeometry();
        std::fprintf(FFile, "%lld %d %d %d %d %d\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
                     frame.x(), frame.y(), frame.width(), frame.height(), widget->isMaximized() ? 1 : 0);
        std::fflush(FFile);
        return false;
    }

private:
    std::FILE* FFile;
};

void Install()
{
    const char* path = std::getenv("PAINT_PROBE_LOG");
    std::FILE* file = path ? std::fopen(path, "w") : nullptr;
    if (!file) return;
    QCoreApplication::instance()->installEventFilter(new PaintNotes(file));  // lives as long as the program
}

// Runs when the program makes its application object, before any window exists.
const bool installed = (qAddPreRoutine(Install), true);

}  // namespace
