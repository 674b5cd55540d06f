// Freeing costs no more than building: a window with many menu items or many panels goes in less
// time than it took to make (about 5 ms against 100 ms for the menu, two thirds for the panels),
// where a cost that grew with the square of their number took many times as long.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"

namespace {

using std::chrono::milliseconds;

struct Costs {
    milliseconds Build, Free;
};

// Builds a window with `fill`, then frees it.
Costs BuildAndFree(const std::function<void(TForm&)>& fill)
{
    QElapsedTimer timer;
    timer.start();
    auto* window = new TForm(nullptr);
    fill(*window);
    const milliseconds build(timer.restart());
    delete window;
    return {build, milliseconds(timer.elapsed())};
}

void ExpectFreeingNoDearerThanBuilding(const Costs& costs)
{
    testing::Test::RecordProperty("build_ms", int(costs.Build.count()));
    testing::Test::RecordProperty("free_ms", int(costs.Free.count()));
    EXPECT_LT(costs.Free, costs.Build + milliseconds(100))
        << "built in " << costs.Build.count() << " ms, freed in " << costs.Free.count() << " ms";
}

TEST(FreeingCost, AShownMainMenuOfManyItems)
{
    ExpectFreeingNoDearerThanBuilding(BuildAndFree([](TForm& window) {
        auto* menu = new TMainMenu(&window);
        window.SetMenu(menu);
        for (int i = 0; i < 4000; ++i) {
            auto* item = new TMenuItem(&window);
            item->SetCaption("&Item");
            item->SetParentComponent(menu);
        }
        window.Show();
        QCoreApplication::processEvents();
    }));
}

// Freed before the event loop has taken their widgets' first requests, as a window whose layout
// fails is.
// The toolkit finds a widget among its siblings by a search from the oldest, and components go
// newest first: freeing tens of thousands of siblings keeps a small cost of the toolkit's that grows
// with the square of their number. The bound takes it; a cost of ours that grew so went far past it
// (35 s against 0.7 s to build).
TEST(FreeingCost, ManyPanels)
{
    const Costs costs = BuildAndFree([](TForm& window) {
        for (int i = 0; i < 20000; ++i) (new TPanel(&window))->SetParent(&window);
    });
    EXPECT_LT(costs.Free, 2 * costs.Build + milliseconds(200))
        << "built in " << costs.Build.count() << " ms, freed in " << costs.Free.count() << " ms";
}

}  // namespace
