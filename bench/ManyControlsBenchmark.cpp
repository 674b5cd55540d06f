// A window of many controls (ManyControls.h) read from its layout, against the same widgets built
// in plain Qt, at 20 to 16,000 controls: the time to build each window and to free it, warm, and
// their ratios at each size, which stay flat where both grow alike. Both are built hidden, and
// what the build posted is handled before the time is taken. The layout is parsed once, before;
// the window reads the parsed tree, as the programs' windows read theirs.
//
// many_controls_bench [--smoke] | --profile layout|code CONTROLS BUILDS: --smoke measures each size
// briefly, to show that it runs; --profile builds and frees one kind BUILDS times inside
// ProfiledBuilds, for callgrind:
//     valgrind --tool=callgrind --toggle-collect='*ProfiledBuilds*' many_controls_bench --profile layout 2000 5

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/LayoutParser.h"
#include "platform/core/LayoutReader.h"

#include "ManyControls.h"
#include "Samples.h"

namespace {

using Clock = std::chrono::steady_clock;

const int Sizes[] = {20, 200, 2000, 16000};

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// One kind of window: what builds it, and what frees it.
struct Kind {
    std::function<void()> Build;
    std::function<void()> Free;
};

Kind FromLayout(const TLayoutObject& layout, std::unique_ptr<TManyControls>& window)
{
    return {[&layout, &window] {
                window.reset(new TManyControls(nullptr));
                TLayoutReader(window.get(), "TMANYCONTROLS").Read(layout);
                QCoreApplication::sendPostedEvents();
            },
            [&window] { window.reset(); }};
}

Kind InCode(int controls, std::unique_ptr<QWidget>& window)
{
    return {[controls, &window] {
                window.reset(BuildManyControlsInCode(controls));
                QCoreApplication::sendPostedEvents();
            },
            [&window] { window.reset(); }};
}

// Milliseconds per window for building and for freeing, over `rounds` windows.
void Time(const Kind& kind, int rounds, Samples& build, Samples& free)
{
    double built = 0, freed = 0;
    for (int i = 0; i < rounds; ++i) {
        Clock::time_point start = Clock::now();
        kind.Build();
        built += Milliseconds(start);
        start = Clock::now();
        kind.Free();
        freed += Milliseconds(start);
    }
    build.Add(built / rounds);
    free.Add(freed / rounds);
}

void ProfiledBuilds(const Kind& kind, int builds)
{
    for (int i = 0; i < builds; ++i) kind.Build(), kind.Free();
}
// Called through a volatile pointer, so that it is never inlined: a profiler finds it by name.
void (*volatile const Profiled)(const Kind&, int) = ProfiledBuilds;

int Profile(const std::string& which, int controls, int builds)
{
    const TLayoutObject layout = ParseLayout(ManyControlsLayout(controls), "TMANYCONTROLS");
    std::unique_ptr<TManyControls> form;
    std::unique_ptr<QWidget> widget;
    const Kind kind = which == "code" ? InCode(controls, widget) : FromLayout(layout, form);
    ProfiledBuilds(kind, 2);  // warm
    Profiled(kind, builds);
    std::printf("built and freed a window of %d controls %d times %s\n", controls, builds,
                which == "code" ? "in code" : "from its layout");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    if (argc > 4 && std::strcmp(argv[1], "--profile") == 0)
        return Profile(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int samples = smoke ? 1 : 7;

    std::printf(
        "A window of panels of seven buttons, from its layout against the same widgets in plain Qt, warm:\n"
        "ms per window, median (range) of %d samples; ratios of the medians\n",
        samples);
    std::printf("  %8s  %-24s %-24s %-7s %-24s %-24s %s\n", "controls", "build, layout", "build, code", "ratio",
                "free, layout", "free, code", "ratio");
    for (int controls : Sizes) {
        const TLayoutObject layout = ParseLayout(ManyControlsLayout(controls), "TMANYCONTROLS");
        std::unique_ptr<TManyControls> form;
        std::unique_ptr<QWidget> widget;
        const Kind layoutKind = FromLayout(layout, form), codeKind = InCode(controls, widget);
        // Rounds of about the same work at each size; a first one that counts for nothing.
        const int rounds = smoke ? 1 : std::max(1, 4000 / controls);
        Samples layoutBuild, layoutFree, codeBuild, codeFree, ignored;
        Time(layoutKind, rounds, ignored, ignored);
        Time(codeKind, rounds, ignored, ignored);
        for (int i = 0; i < samples; ++i) {
            Time(layoutKind, rounds, layoutBuild, layoutFree);
            Time(codeKind, rounds, codeBuild, codeFree);
        }
        std::printf("  %8d  %-24s %-24s %-7s %-24s %-24s %s\n", controls, layoutBuild.Text(3).c_str(),
                    codeBuild.Text(3).c_str(), Ratio(layoutBuild, codeBuild).c_str(), layoutFree.Text(3).c_str(),
                    codeFree.Text(3).c_str(), Ratio(layoutFree, codeFree).c_str());
        PrintFigure("many_build_ratio_" + std::to_string(controls), layoutBuild.Median() / codeBuild.Median());
        PrintFigure("many_free_ratio_" + std::to_string(controls), layoutFree.Median() / codeFree.Median());
    }
    return 0;
}
