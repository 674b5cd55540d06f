/*
 * Writes a layout tree as text that the layout parser accepts, and compares two trees. WriteLayout
 * recurses through the components and turns each value into the notation of its kind; SameLayout
 * recurses the same way and leaves source positions out of the comparison.
 */
#include "LayoutWriter.h"

#include <cstdint>
#include <limits>

#include "platform/core/Ascii.h"
#include "platform/core/Diagnostics.h"

namespace {

// The parser refuses a raw line break in a string and reads exactly two digits after \x, so
// unprintable bytes are written as \x with a width of two.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += std::string("\\") + c;
        else if (IsAsciiPrintable(c)) out += c;
        else out += "\\x" + Hex(static_cast<unsigned char>(c), 2);
    }
    return out + "\"";
}

// Above the signed range only hexadecimal is taken: the bits of a 32-bit word.
std::string Number(std::int64_t value)
{
    // 2147483647 is still written in decimal, while 2147483648 goes out in hexadecimal, because
    // the parser refuses it as a decimal number.
    if (value > std::numeric_limits<std::int32_t>::max()) return "0x" + Hex(std::uint64_t(value));
    return std::to_string(value);
}

std::string Value(const TLayoutValue& value)
{
    std::string out;
    switch (value.Kind) {
    case TValueKind::Integer: return Number(value.Number);
    case TValueKind::String: return Quoted(value.Text);
    case TValueKind::Identifier: return value.Text;
    case TValueKind::Set:
        for (const std::string& item : value.Items) out += (out.empty() ? "" : ", ") + item;
        return "[" + out + "]";
    case TValueKind::Strings:
        // Strings are parted by blanks alone, since the parser takes no comma here; an empty list
        // becomes ( ).
        for (const std::string& item : value.Items) out += " " + Quoted(item);
        return "(" + out + " )";
    case TValueKind::Bytes:
        for (Byte byte : value.Bytes) out += Hex(byte, 2);
        return "<" + out + ">";
    }
    return out;
}

void Write(const TLayoutObject& object, const std::string& indent, std::string& out)
{
    out += indent + object.Name + " : " + object.ClassName + " {\n";
    for (const TLayoutProperty& property : object.Properties)
        out += indent + "  " + property.Path + " = " + Value(property.Value) + "\n";
    // Children follow all the properties, even if the source mixed them; the tree keeps the two in
    // separate lists, so parsing gives the same tree.
    for (const TLayoutObject& child : object.Children) Write(child, indent + "  ", out);
    out += indent + "}\n";
}

bool SameValue(const TLayoutValue& a, const TLayoutValue& b)
{
    if (a.Kind != b.Kind) return false;
    switch (a.Kind) {
    case TValueKind::Integer: return a.Number == b.Number;  // its text is as written
    case TValueKind::String:
    case TValueKind::Identifier: return a.Text == b.Text;
    case TValueKind::Set:
    case TValueKind::Strings: return a.Items == b.Items;
    case TValueKind::Bytes: return a.Bytes == b.Bytes;
    }
    return false;
}

}  // namespace

std::string WriteLayout(const TLayoutObject& layout)
{
    std::string out;
    Write(layout, "", out);
    return out;
}

bool SameLayout(const TLayoutObject& a, const TLayoutObject& b)
{
    // Equal sizes are established first, so that the loops below can index b with a's positions.
    if (a.Name != b.Name || a.ClassName != b.ClassName || a.Properties.size() != b.Properties.size() ||
        a.Children.size() != b.Children.size())
        return false;
    for (std::size_t i = 0; i < a.Properties.size(); ++i)
        if (a.Properties[i].Path != b.Properties[i].Path || !SameValue(a.Properties[i].Value, b.Properties[i].Value))
            return false;
    for (std::size_t i = 0; i < a.Children.size(); ++i)
        if (!SameLayout(a.Children[i], b.Children[i])) return false;
    return true;
}
