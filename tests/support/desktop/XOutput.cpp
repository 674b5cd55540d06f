/*
 * Parses the text that xwininfo and xprop print into geometry, property values and lists, and
 * throws OutputError with a place when the text does not fit. Geometry and PropertyValue work on
 * the whole output line by line. The string PropertyValue returns is then meant for Numbers,
 * Atoms, WindowIds or QuotedText, which treat it as a single line, so their columns count from the
 * start of the value. Faults pass through Fault, which receives offsets from 0 and reports columns
 * from 1. Nothing is kept between calls.
 */
#include "support/desktop/XOutput.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/core/Diagnostics.h"

namespace desktop {

namespace xoutput {

namespace {

// Text is a view into the output being read, so a Line must not outlive that output. Number counts
// from 1.
struct Line {
    int Number = 0;
    std::string_view Text;
};

// Columns here count from 0, as offsets into the line.
[[noreturn]] void Fault(std::string_view source, int line, std::size_t column, const std::string& what)
{
    throw OutputError(std::string(source) + ", " + PlaceText({line, static_cast<int>(column) + 1}) + ": " + what);
}

std::vector<Line> Lines(std::string_view text)
{
    std::vector<Line> lines;
    for (int number = 1; !text.empty(); ++number) {
        // A last line without a newline ends at the end of the text. Blank lines are kept, so that
        // the numbers match the output, but a final newline adds no line of its own: "a\n" is one
        // line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back({number, text.substr(0, end)});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits "a, b, c" and hands each item, trimmed, to take with its column; an empty value has no
// items, but an empty item between commas is handed on for take to reject.
template <class Take> void Items(std::string_view value, Take take)
{
    if (Trimmed(value).empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string_view item = value.substr(start, comma - start);
        // For an item that is empty or all blanks the search finds nothing, and the column falls
        // at the item's end. In "1,,3" the middle item has start 2 and lead 0, which is reported
        // as column 3.
        const std::size_t lead = std::min(item.find_first_not_of(" \t"), item.size());
        take(Trimmed(item), start + lead);
        // Checked after the item is handed on, so "1," still yields an empty second item before
        // the loop ends.
        if (comma == value.size()) return;
        start = comma + 1;
    }
}

// A fault about something missing, reported at the end of the output.
[[noreturn]] void Missing(std::string_view output, std::string_view source, const std::string& what)
{
    Fault(source, static_cast<int>(Lines(output).size()) + 1, 0, "the output ends without " + what);
}

long Number(std::string_view text, int base, std::string_view source, int line, std::size_t column)
{
    long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "4x6" parses as 4 and leaves "x6". Values too large for a long are refused through the error
    // code.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        Fault(source, line, column, "\"" + std::string(text) + "\" is not a number");
    return number;
}

}  // namespace

Rect Geometry(std::string_view output, std::string_view source)
{
    // The order matches the fields of Rect, since the result is built from the values by index.
    constexpr std::array<std::string_view, 4> keys{
        "Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"};
    std::array<std::optional<long>, 4> values;
    for (const Line& line : Lines(output)) {
        const std::string_view text = Trimmed(line.Text);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The key must open the trimmed line, so "Relative upper-left X:" is not taken for the
            // absolute one. If a key occurs twice, the later line wins.
            if (!text.starts_with(keys[i])) continue;
            const std::string_view number = Trimmed(text.substr(keys[i].size()));
            // The number is looked up in the untrimmed line, so that the column includes the
            // indent: "4x6" in "  Width: 4x6" is at offset 9, column 10.
            values[i] = Number(number, 10, source, line.Number, line.Text.find(number));
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!values[i]) Missing(output, source, "a \"" + std::string(keys[i]) + "\" line");
    return {static_cast<int>(*values[0]), static_cast<int>(*values[1]), static_cast<int>(*values[2]),
            static_cast<int>(*values[3])};
}

// xprop writes "NAME(TYPE) = value", "NAME(WINDOW): window id # value" for windows, and
// "NAME:  not found." for a property the window does not have.
std::optional<std::string> PropertyValue(std::string_view output, std::string_view property, std::string_view source)
{
    for (const Line& line : Lines(output)) {
        if (!line.Text.starts_with(property)) continue;
        const std::string_view rest = line.Text.substr(property.size());
        // Nothing is returned only for these two exact endings. A property that is set but empty
        // gives an empty string below, so callers can tell the two apart.
        if (rest == ":  not found." || rest == ":  no such atom on any window.") return std::nullopt;
        const std::size_t typeEnd = rest.starts_with("(") ? rest.find(')') : std::string_view::npos;
        if (typeEnd == std::string_view::npos) continue;  // another property with a longer name
        const std::string_view after = rest.substr(typeEnd + 1);
        for (const std::string_view separator : {" = ", ": window id # "})
            if (after.starts_with(separator)) return std::string(after.substr(separator.size()));
        // An empty value may come without the blank that ends each separator above.
        if (after == " =" || after == ": window id #") return std::string();
        Fault(source, line.Number, property.size() + typeEnd + 1,
              "expected \" = \" after the type of " + std::string(property));
    }
    Missing(output, source, "a line for " + std::string(property));
}

std::vector<long> Numbers(std::string_view value, std::string_view source)
{
    std::vector<long> numbers;
    Items(value,
          [&](std::string_view item, std::size_t column) { numbers.push_back(Number(item, 10, source, 1, column)); });
    return numbers;
}

std::vector<std::string> Atoms(std::string_view value, std::string_view source)
{
    std::vector<std::string> atoms;
    Items(value, [&](std::string_view item, std::size_t column) {
        if (item.empty() || item.find_first_of(" \t\"") != std::string_view::npos)
            Fault(source, 1, column, "\"" + std::string(item) + "\" is not an atom name");
        atoms.emplace_back(item);
    });
    return atoms;
}

std::vector<WindowId> WindowIds(std::string_view value, std::string_view source)
{
    std::vector<WindowId> windows;
    Items(value, [&](std::string_view item, std::size_t column) {
        // The prefix is required here and then cut off, because from_chars does not accept "0x"
        // even in base 16. The column moves on by the same 2.
        if (!item.starts_with("0x")) Fault(source, 1, column, "\"" + std::string(item) + "\" is not a window id");
        windows.push_back(static_cast<WindowId>(Number(item.substr(2), 16, source, 1, column + 2)));
    });
    return windows;
}

// xprop quotes the text and escapes quotes, backslashes and control characters with a backslash
// (octal for the latter).
std::string QuotedText(std::string_view value, std::string_view source)
{
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        Fault(source, 1, 0, "expected text in double quotes, found " + std::string(value));
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        // The backslash stands right before the closing quote, so there is nothing left for it to
        // escape.
        if (i + 2 >= value.size()) Fault(source, 1, i, "the text ends in a lone backslash");
        // Takes at most three octal digits, so a digit that follows them stays ordinary text:
        // "\0111" is a tab and then "1". The closing quote is no digit, so the search always finds
        // an end.
        const std::size_t digits = std::min(value.find_first_not_of("01234567", i + 1), i + 4);
        if (digits == i + 1) {
            // No octal digit follows, so the next character is taken as it is. Stepping over it
            // here keeps an escaped backslash from starting another escape.
            text += value[++i];
            continue;
        }
        text += static_cast<char>(Number(value.substr(i + 1, digits - i - 1), 8, source, 1, i));
        // Stops on the last digit, as the loop's own increment moves past it.
        i = digits - 1;
    }
    return text;
}

}  // namespace xoutput

}  // namespace desktop
