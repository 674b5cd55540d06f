// Freeing costs no more than building: a window with many menu items or many controls of one kind
// goes in less time than it took to make (about 5 ms against 100 ms for the menu, two fifths of it
// for the controls), where a cost that grew with the square of their number took many times as
// long.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"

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

// `slack` takes the noise of a small measurement.
void ExpectFreeingNoDearerThanBuilding(const Costs& costs, milliseconds slack)
{
    testing::Test::RecordProperty("build_ms", int(costs.Build.count()));
    testing::Test::RecordProperty("free_ms", int(costs.Free.count()));
    EXPECT_LT(costs.Free, costs.Build + slack)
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
                                      }),
                                      milliseconds(100));
}

// Freed before the event loop has taken their widgets' first requests, as a window whose layout
// fails is. The toolkit finds a widget among its siblings by a search from the oldest, and
// components go newest first: deleted one by one, tens of thousands of sibling widgets cost their
// number squared, as did the layout requests that each memo's widget queues; both took about twice
// as long to free as to build. Left to their parent, the widgets go in one pass.
struct Kind {
    const char* Name;
    int Count;
    std::function<TControl*(TComponent* owner)> Make;
};

const Kind Kinds[] = {
    {"panels", 40000, [](TComponent* owner) { return new TPanel(owner); }},
    {"buttons", 40000, [](TComponent* owner) { return new TButton(owner); }},
    {"check boxes", 40000, [](TComponent* owner) { return new TCheckBox(owner); }},
    {"radio buttons", 40000, [](TComponent* owner) { return new TRadioButton(owner); }},
    {"memos", 4000, [](TComponent* owner) { return new TMemo(owner); }},
};

TEST(FreeingCost, ManyControlsOfEachKind)
{
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        ExpectFreeingNoDearerThanBuilding(BuildAndFree([&](TForm& window) {
                                              for (int i = 0; i < kind.Count; ++i)
                                                  kind.Make(&window)->SetParent(&window);
                                          }),
                                          milliseconds(0));
    }
}

}  // namespace
