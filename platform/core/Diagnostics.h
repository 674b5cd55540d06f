#pragma once
// The kit for messages about bad input, shared by the layout parser and reader, the file formats
// and the build tools, so that every message says where and what in the same words:
//
//     <source>, line <L>, column <C>: <fault>
//
// Characters show as themselves in quotes when printable ('x') and by their code otherwise
// (byte 0x09); numbers in hexadecimal are upper case.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/AnsiString.h"

// A place in a text; lines and columns count from 1.
struct TTextPlace {
    int Line = 0;
    int Column = 0;

    friend bool operator==(const TTextPlace&, const TTextPlace&) = default;
};

// "line 3, column 7"
std::string PlaceText(TTextPlace place);

// "<source>, line 3, column 7: <fault>" as an EReadError.
[[noreturn]] void RaiseReadError(const AnsiString& source, TTextPlace place, const AnsiString& fault);

// 'x' for a printable ASCII character, "byte 0xE9" for any other.
std::string ShownChar(char c);

// A name or value from the input as a message shows it, so that the message stays one line of a
// readable length however the input runs: UTF-8 characters as themselves, a control character or
// a byte that is not UTF-8 by its code (\x00, \x0A, \xE9), and beyond its first 60 characters
// cut, saying so: "abc... (cut after 60 of its 2000000 characters)".
std::string ShownText(std::string_view text);
// The same in single quotes: 'abc' or 'abc...' (cut after 60 of its 2000000 characters).
std::string QuotedText(std::string_view text);

// Upper-case hexadecimal digits, padded with zeros to at least `width`: Hex(0x4E3, 4) is "04E3".
std::string Hex(std::uint64_t value, std::size_t width = 1);

// The most that ReadFile reads: far more than any file read here holds, and reached at once by
// an endless one (/dev/zero), which would otherwise take all memory.
inline constexpr std::size_t LargestReadFile = std::size_t{64} << 20;

// The whole of a file, byte for byte. Raises EReadError naming the file and the cause (a folder,
// no permission, more than LargestReadFile, no memory for it) when it cannot be read.
std::string ReadFile(const std::string& path);

// Writes the whole of a file. Raises Exception naming the file and the cause when it cannot, and
// then leaves no part of it behind.
void WriteFile(const std::string& path, std::string_view bytes);

// Removes an output that a step which failed may have left, so that no stale or partial file
// passes for its result. Only a file goes: a folder or a device given as the output stays.
void RemoveOutput(const std::string& path);
