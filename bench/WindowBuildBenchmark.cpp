// How long building the events window takes, warm: from its layout, as the program builds it,
// against building the same widgets in code with plain Qt. Also counts the font and palette
// changes that reach the widgets while each is built.
//
// `window_bench --profile layout|code N` builds only one kind, warm, N times inside ProfiledBuilds,
// for an instruction count of warm builds alone:
//     valgrind --tool=callgrind --toggle-collect='*ProfiledBuilds*' window_bench --profile layout 20

#include <QApplication>
#include <QEvent>
#include <QIcon>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "PlainWindows.h"
#include "Samples.h"
#include "events/Demo.h"

namespace {

using Clock = std::chrono::steady_clock;

struct AppearanceChanges {
    int Fonts = 0;
    int Palettes = 0;
};

struct AppearanceCounter : QObject {
    AppearanceChanges Seen;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange) ++Seen.Fonts;
        if (event->type() == QEvent::PaletteChange) ++Seen.Palettes;
        return false;
    }
};

// Each build runs to the point where the event loop's first pass would find the window ready:
// what the build posted for later (the memo box's text among it) is handled before it goes.
void BuildFromLayout()
{
    std::unique_ptr<TComponent> form(TForm1::classid()->Create(nullptr));
    QCoreApplication::sendPostedEvents();
}

// A program in plain Qt reads its icon once, as the programs' windows decode theirs once.
const QIcon& PlainIcon()
{
    static const QIcon* icon = new QIcon(QUORVEL_GENERATED_DIR "/flask.ico");  // lives to the end
    return *icon;
}

void BuildInCode()
{
    std::unique_ptr<QWidget> window(BuildPlainEventsWindow(PlainIcon()).Window);
    QCoreApplication::sendPostedEvents();
}

// Microseconds for one build, over `builds` builds.
template <class Build> double Time(Build build, int builds)
{
    const auto start = Clock::now();
    for (int i = 0; i < builds; ++i) build();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / builds;
}

template <class Build> AppearanceChanges Count(Build build)
{
    AppearanceCounter counter;
    qApp->installEventFilter(&counter);
    build();
    qApp->removeEventFilter(&counter);
    return counter.Seen;
}

void ProfiledBuilds(void (*build)(), int builds)
{
    for (int i = 0; i < builds; ++i) build();
}
// Called through a volatile pointer, so that it is never inlined: a profiler finds it by name.
void (*volatile const Profiled)(void (*)(), int) = ProfiledBuilds;

int Profile(const std::string& kind, int builds)
{
    void (*build)() = kind == "code" ? BuildInCode : BuildFromLayout;
    for (int i = 0; i < 5; ++i) build();
    Profiled(build, builds);
    std::printf("built the events window %d times %s\n", builds, kind == "code" ? "in code" : "from its layout");
    return 0;
}

}  // namespace

// window_bench [samples [builds per sample]] | --profile layout|code builds
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    if (argc > 3 && std::string(argv[1]) == "--profile") return Profile(argv[2], std::atoi(argv[3]));
    const int samples = argc > 1 ? std::atoi(argv[1]) : 30;
    const int builds = argc > 2 ? std::atoi(argv[2]) : 20;

    for (int i = 0; i < 5; ++i) BuildFromLayout(), BuildInCode();  // warm: fonts, styles, icon
    Samples layout, code;
    for (int i = 0; i < samples; ++i) {
        layout.Add(Time(BuildFromLayout, builds));
        code.Add(Time(BuildInCode, builds));
    }
    const AppearanceChanges layoutChanges = Count(BuildFromLayout), codeChanges = Count(BuildInCode);

    std::printf("Building the events window, warm: microseconds per window, median (range) of %d samples of %d\n",
                samples, builds);
    std::printf("  %-22s %-26s %12s %15s\n", "", "time", "font changes", "palette changes");
    std::printf("  %-22s %-26s %12d %15d\n", "from its layout", layout.Text().c_str(), layoutChanges.Fonts,
                layoutChanges.Palettes);
    std::printf("  %-22s %-26s %12d %15d\n", "plain Qt, in code", code.Text().c_str(), codeChanges.Fonts,
                codeChanges.Palettes);
    std::printf("  layout / code: %s\n", Ratio(layout, code).c_str());
    return 0;
}
