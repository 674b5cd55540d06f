// How long a window takes to read a layout of many controls and to be freed again, and how that
// grows with their number: panels of seven buttons each, with names and tab orders.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/LayoutParser.h"
#include "platform/core/LayoutReader.h"
#include "platform/core/Published.h"

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

namespace {

// The form that the generated layouts describe. Just two of its controls have published fields,
// both null at construction, however many the layout names; LayoutOf produces both names from two
// components up.
class TManyControls : public TForm {
    DECLARE_CLASS(TManyControls, TForm)
public:
    using TForm::TForm;
    static void Publish(TPublishedTable& table)
    {
        TPublished<TManyControls>(table)
            .Field("Panel1", &TManyControls::Panel1)
            .Field("Button1", &TManyControls::Button1);
    }
    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
};
DEFINE_CLASS(TManyControls)

constexpr int ButtonsPerPanel = 7;

// Writes a layout with exactly the given number of components, counting panels as well as buttons.
// Buttons take their number from the running count, so names stay unique but skip: Panel1 holds
// Button1 to Button7, and Panel2, the ninth component, starts with Button9. The last panel may be
// short or empty.
std::string LayoutOf(int components)
{
    std::string text = "Window : TManyControls {\n";
    int made = 0;
    for (int panel = 1; made < components; ++panel) {
        text += "  Panel" + std::to_string(panel) + " : TPanel { Top = " + std::to_string(panel) + "\n";
        ++made;
        for (int i = 0; i < ButtonsPerPanel && made < components; ++i, ++made)
            text += "    Button" + std::to_string(made) + " : TButton { Left = " + std::to_string(i * 80) +
                    " TabOrder = " + std::to_string(i) + " Caption = \"Press\" }\n";
        text += "  }\n";
    }
    return text + "}\n";
}

void ReadWindowLayout(benchmark::State& state)
{
    // Parsing happens once, outside the loop, so the timing covers constructing the window,
    // reading the parsed layout into it and freeing it at the end of each pass.
    const TLayoutObject layout = ParseLayout(LayoutOf(int(state.range(0))), "TMANYCONTROLS");
    for (auto _ : state) {
        std::unique_ptr<TManyControls> window(new TManyControls(nullptr));
        TLayoutReader(window.get(), "TMANYCONTROLS").Read(layout);
        benchmark::DoNotOptimize(window->ComponentCount());
    }
    state.SetComplexityN(state.range(0));
}
// The second size is eight times the first, so linear growth would show as roughly eight times the
// time; Complexity fits the curve from the N set above.
BENCHMARK(ReadWindowLayout)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
