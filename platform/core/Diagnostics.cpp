#include "platform/core/Diagnostics.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/core/Ascii.h"
#include "platform/core/Exceptions.h"

std::string PlaceText(TTextPlace place)
{
    return "line " + std::to_string(place.Line) + ", column " + std::to_string(place.Column);
}

void RaiseReadError(const AnsiString& source, TTextPlace place, const AnsiString& fault)
{
    throw EReadError(source + ", " + PlaceText(place) + ": " + fault);
}

std::string ShownChar(char c)
{
    if (IsAsciiPrintable(c)) return std::string("'") + c + "'";
    return "byte 0x" + Hex(static_cast<unsigned char>(c), 2);
}

std::string Hex(std::uint64_t value, std::size_t width)
{
    std::array<char, 16> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    const std::string text = AsciiUpperCase(std::string_view(digits.data(), end));
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EReadError("cannot open " + AnsiString(path) + " for reading");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw EReadError("cannot read " + AnsiString(path));
    return bytes;
}
