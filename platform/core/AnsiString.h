#pragma once
// Strings of 8-bit characters (code page 1252), the platform's text type.
// Text crosses into Qt only through ToQString/FromQString below.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class QString;

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* text) : FText(text ? text : "") {}
    AnsiString(std::string text) : FText(std::move(text)) {}
    AnsiString(std::string_view text) : FText(text) {}
    AnsiString(const char* data, std::size_t length) : FText(data, length) {}
    explicit AnsiString(char character) : FText(1, character) {}

    std::size_t Length() const { return FText.size(); }
    bool IsEmpty() const { return FText.empty(); }
    const char* c_str() const { return FText.c_str(); }
    const std::string& str() const { return FText; }
    char operator[](std::size_t index) const { return FText[index]; }

    AnsiString& operator+=(const AnsiString& tail)
    {
        FText += tail.FText;
        return *this;
    }
    friend AnsiString operator+(AnsiString head, const AnsiString& tail) { return head += tail; }
    friend bool operator==(const AnsiString&, const AnsiString&) = default;
    friend auto operator<=>(const AnsiString&, const AnsiString&) = default;

private:
    std::string FText;
};

// How control characters (0-31 and 127) are shown when text goes to the screen.
enum class ControlChars {
    AsIs,      // passed through unchanged
    Pictures,  // shown as their Unicode control pictures, and read back as the bytes they stand for
};

// Code page 1252 to Unicode. Bytes that the code page leaves undefined map to the C1 code points of
// the same value, as the desktop's own conversion does.
QString ToQString(const AnsiString& text, ControlChars controls = ControlChars::AsIs);
// The same, appended to `to`: one unit of Qt's text for each character.
void AppendToQString(QString& to, const AnsiString& text, ControlChars controls = ControlChars::AsIs);

// Unicode to code page 1252; a character that the code page cannot hold becomes '?'.
AnsiString FromQString(const QString& text, ControlChars controls = ControlChars::AsIs);
