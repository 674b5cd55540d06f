#pragma once
// Character classes and letter case of ASCII text. Names, identifiers and digits in the formats
// that the library reads are ASCII, and these never consult the user's locale: under tr_TR the
// C library's toupper('i') is no 'I', and a byte above 127 may count as a letter, so the same
// text would be read or named differently on another desktop.

#include <string>
#include <string_view>

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
// Printable ASCII: from the space to the tilde.
inline bool IsAsciiPrintable(char c) { return c >= 0x20 && c < 0x7F; }

// An identifier is a letter or '_', then letters, digits and '_'.
inline bool IsIdentStart(char c) { return IsAsciiLetter(c) || c == '_'; }
inline bool IsIdentPart(char c) { return IsIdentStart(c) || IsAsciiDigit(c); }
bool IsIdentifier(std::string_view text);

// The value of a hexadecimal digit of either case, or -1 for any other character.
int HexDigitValue(char c);

char AsciiUpper(char c);
char AsciiLower(char c);
// Only the 26 letters change; every other byte stays as it is.
std::string AsciiUpperCase(std::string_view text);
// Equal apart from the case of ASCII letters.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
