/*
 * The tests work on byte ranges alone, and the functions that fold the case of whole strings apply
 * the single-character ones to each byte.
 */
#include "platform/core/Ascii.h"

#include <algorithm>

bool IsIdentifier(std::string_view text)
{
    // The empty test comes first because front() needs a character.
    return !text.empty() && IsIdentStart(text.front()) && std::all_of(text.begin() + 1, text.end(), IsIdentPart);
}

int HexDigitValue(char c)
{
    if (IsAsciiDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string AsciiUpperCase(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
    return upper;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    // The four-iterator form compares lengths too, so a prefix does not equal the longer text.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
