#pragma once
// UTF-8 text read into the platform's strings: the readable sources that the build reads (the
// layouts, the version description) are UTF-8, and the strings that they give hold code page
// 1252, each character exactly or not at all.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The character that starts at `at` (before the end of the text), and moves `at` past it; nothing
// for bytes that are not UTF-8 (overlong forms, surrogates and values past U+10FFFF included),
// and then `at` has moved past the first byte.
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& at);

// The byte that holds the character in code page 1252, or nothing for one that the code page
// cannot hold (the five bytes that it leaves undefined included).
std::optional<char> CodePage1252Byte(char32_t c);

// "U+20AC"
std::string CodePointText(char32_t c);

// Whether a byte continues a character in UTF-8 rather than starting one: columns count
// characters, not bytes.
inline bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
