/*
 * Decodes UTF-8 strictly, one character a call, and maps characters back to single bytes of code
 * page 1252.
 */
#include "platform/core/Utf8.h"

#include <QString>

#include "platform/core/AnsiString.h"
#include "platform/core/Diagnostics.h"

// Needs at to be inside text. On failure at has passed the lead byte and any continuation bytes
// accepted, so a caller can go on from there.
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + std::size_t(length - 1) > text.size()) return std::nullopt;
    // For E2 82 AC the mask 0x0F leaves 2, and the loop makes 0x82, then 0x20AC.
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (next & 0x3F);
        ++at;
    }
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

// Through the platform's own table of the code page, so that reading and showing agree.
std::optional<char> CodePage1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    // A byte that the table shows as its own number is passed over and matches nothing.
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        const char16_t held = ToQString(AnsiString(char(byte))).at(0).unicode();
        if (held == c && held != byte) return char(byte);
    }
    return std::nullopt;
}

std::string CodePointText(char32_t c) { return "U+" + Hex(c, 4); }
