/*
 * Words error messages about input text and moves whole files in and out of memory. ShownText and
 * QuotedText share one pass over the text, Shown, and differ only in the quotes. ReadFile and
 * WriteFile go through the C library and word its failures through Cause, which takes the error
 * code as an argument because errno may change with the next library call. WriteFile calls
 * RemoveOutput when a write breaks off.
 */
#include "platform/core/Diagnostics.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>

#include "platform/core/Ascii.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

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
    // The cast keeps the byte between 0 and 255: where char is signed, 0xE9 would otherwise widen
    // to a 64-bit value of sixteen digits.
    return "byte 0x" + Hex(static_cast<unsigned char>(c), 2);
}

namespace {

constexpr std::size_t LongestShown = 60;  // characters

struct TShown {
    std::string Text;
    std::string Cut;  // what follows the text when it was cut, or nothing
};

// Each character counts once: a character of UTF-8 as itself, a control character and a byte that
// is not UTF-8 by its code, so that the message is one line of text.
TShown Shown(std::string_view text)
{
    TShown shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> c = NextUtf8Character(text, at);
        // Characters past the 60th are still decoded and counted, because the note on the cut
        // gives the total.
        if (++characters > LongestShown) continue;
        if (c && *c >= 0x20 && *c != 0x7F && (*c < 0x80 || *c >= 0xA0)) {
            shown.Text.append(text.substr(start, at - start));
            continue;
        }
        // Written byte by byte: the control character U+0085, held as C2 85, shows as \xC2\x85 and
        // counts once.
        for (std::size_t byte = start; byte < at; ++byte)
            shown.Text += "\\x" + Hex(static_cast<unsigned char>(text[byte]), 2);
    }
    if (characters > LongestShown)
        shown.Cut =
            " (cut after " + std::to_string(LongestShown) + " of its " + std::to_string(characters) + " characters)";
    return shown;
}

}  // namespace

std::string ShownText(std::string_view text)
{
    TShown shown = Shown(text);
    return shown.Cut.empty() ? shown.Text : shown.Text + "..." + shown.Cut;
}

std::string QuotedText(std::string_view text)
{
    TShown shown = Shown(text);
    return "'" + shown.Text + (shown.Cut.empty() ? "'" : "...'" + shown.Cut);
}

std::string Hex(std::uint64_t value, std::size_t width)
{
    // Sixteen digits hold any 64-bit value, so the conversion cannot run out of room.
    std::array<char, 16> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    const std::string text = AsciiUpperCase(std::string_view(digits.data(), end));
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

namespace {

// A file closed when it goes out of scope.
using TFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string Cause(const char* what, const std::string& path, int error)
{
    return "cannot " + std::string(what) + " " + path + ": " + std::strerror(error);
}

}  // namespace

// Through the C library, which says why (a folder, no permission) where a stream says nothing or
// throws from deep inside its buffer.
std::string ReadFile(const std::string& path)
{
    const auto fail = [&](const char* what) { throw EReadError(Cause(what, path, errno)); };
    TFile file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) fail("open");
    std::string bytes;
    std::array<char, 65536> buffer;
    try {
        for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0;) {
            // Checked before the chunk is appended, so a file of exactly the limit still passes.
            // The exception is no bad_alloc, so the handler below does not catch it.
            if (bytes.size() + got > LargestReadFile)
                throw EReadError("cannot read " + path + ": it is longer than " +
                                 std::to_string(LargestReadFile >> 20) + " MiB, the most that is read");
            bytes.append(buffer.data(), got);
        }
    } catch (const std::bad_alloc&) {
        // Frees what was read so far, so that building the message finds memory.
        std::string().swap(bytes);
        throw EReadError("cannot read " + path + ": out of memory");
    }
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    if (std::ferror(file.get())) fail("read");
    return bytes;
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw Exception(Cause("write", path, errno));
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved here because fclose may overwrite errno.
    int error = errno;
    // Closing flushes the buffer, so a full disk may show only now. An earlier failure keeps its
    // own error code.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) return;
    RemoveOutput(path);
    throw Exception(Cause("write", path, error));
}

void RemoveOutput(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
}
