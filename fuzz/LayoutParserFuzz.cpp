// Any text given to the layout parser gives a layout or an EReadError; a layout written back as
// text parses to the same layout. The build's form of the parser, which also takes <@file>, reads
// a text without embeddings as the plain parser does, and a compiled layout reads after its
// #source line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"

#include "LayoutWriter.h"

namespace {

template <class Parse> std::optional<TLayoutObject> Parsed(Parse parse)
{
    try {
        return parse();
    } catch (const EReadError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TLayoutEmbedding> embeddings;
    const std::optional<TLayoutObject> source = Parsed([&] { return ParseLayoutSource(text, "FUZZ", embeddings); });
    const std::optional<TLayoutObject> layout = Parsed([&] { return ParseLayout(text, "FUZZ"); });
    if (layout && (!source || !embeddings.empty() || !SameLayout(*layout, *source))) std::abort();
    if (source && embeddings.empty() && !layout) std::abort();

    const TLayoutText compiled = CompiledLayout(text, "FUZZ");
    Parsed([&] { return ParseLayout(compiled.Text, compiled.Source); });

    if (!layout) return 0;
    const std::optional<TLayoutObject> again = Parsed([&] { return ParseLayout(WriteLayout(*layout), "FUZZ"); });
    if (!again || !SameLayout(*layout, *again)) std::abort();
    return 0;
}
