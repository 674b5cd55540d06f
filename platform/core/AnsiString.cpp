#include "platform/core/AnsiString.h"

#include <QString>

#include <array>

namespace {

// Code page 1252 differs from Latin-1 only in 0x80-0x9F; the five bytes that it leaves undefined
// keep their own value, as C1 control characters.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t ControlPictures = 0x2400;  // U+2400..U+241F picture the bytes 0..31
constexpr char16_t DeletePicture = 0x2421;

constexpr bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

constexpr char16_t ToUnicode(unsigned char byte, ControlChars controls)
{
    if (controls == ControlChars::Pictures && IsControl(byte))
        return byte == 0x7F ? DeletePicture : char16_t(ControlPictures + byte);
    if (byte >= 0x80 && byte < 0xA0) return HighControlBlock[byte - 0x80];
    return byte;
}

// Each byte's unit, for each way of showing control characters: a look-up for each byte, as
// text converted for the screen (a memo's lines) goes through here byte by byte.
using UnitTable = std::array<char16_t, 256>;
constexpr UnitTable UnitsOf(ControlChars controls)
{
    UnitTable units{};
    for (int byte = 0; byte < 256; ++byte)
        units[std::size_t(byte)] = ToUnicode(static_cast<unsigned char>(byte), controls);
    return units;
}
constexpr UnitTable UnitsAsIs = UnitsOf(ControlChars::AsIs);
constexpr UnitTable UnitsShowingPictures = UnitsOf(ControlChars::Pictures);

char FromUnicode(char16_t unit, ControlChars controls)
{
    if (controls == ControlChars::Pictures) {
        if (unit >= ControlPictures && unit < ControlPictures + 0x20) return char(unit - ControlPictures);
        if (unit == DeletePicture) return char(0x7F);
    }
    if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100)) return char(unit);
    for (std::size_t i = 0; i < HighControlBlock.size(); ++i)
        if (HighControlBlock[i] == unit) return char(0x80 + i);
    return '?';
}

}  // namespace

QString ToQString(const AnsiString& text, ControlChars controls)
{
    QString result;
    result.reserve(qsizetype(text.Length()));
    AppendToQString(result, text, controls);
    return result;
}

void AppendToQString(QString& to, const AnsiString& text, ControlChars controls)
{
    // Written in place: appending unit by unit checks the room and the sharing for each.
    const qsizetype start = to.size();
    to.resize(start + qsizetype(text.Length()));
    QChar* unit = to.data() + start;
    const UnitTable& units = controls == ControlChars::Pictures ? UnitsShowingPictures : UnitsAsIs;
    for (char byte : text.str()) *unit++ = QChar(units[static_cast<unsigned char>(byte)]);
}

AnsiString FromQString(const QString& text, ControlChars controls)
{
    std::string result;
    result.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar unit = text[i];
        // A character beyond the basic plane is one character, though Qt holds it in two units.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += '?';
            ++i;
            continue;
        }
        result += FromUnicode(unit.unicode(), controls);
    }
    return AnsiString(std::move(result));
}
