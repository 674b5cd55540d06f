/*
 * Turns the text of a version description into a TVersionInfo in two passes. The first goes line
 * by line, files each entry under its section and rejects unknown or repeated names. The second,
 * Build, fetches the entries by name, converts them to numbers, versions and strings, and checks
 * them against each other. Each entry keeps its line and column, so that a fault found in the
 * second pass is still reported at the value that caused it. The first fault ends the reading with
 * an exception.
 */
#include "tools/VersionDescription.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

namespace {

constexpr std::string_view FixedSection = "Fixed";
constexpr std::string_view TranslationSection = "Translation";
constexpr std::string_view StringsSection = "Strings";

// Build asks for each of these by name and fails when one is missing, so they are all required. A
// key added here is accepted by ReadEntry but reaches the record only once Build reads it as well.
constexpr std::array<std::string_view, 8> FixedKeys{"FileVersion", "ProductVersion", "FileFlagsMask", "FileFlags",
                                                    "FileOS",      "FileType",       "FileSubtype",   "FileDate"};
constexpr std::array<std::string_view, 2> TranslationKeys{"Language", "CodePage"};
// The string table holds these, in this order.
constexpr std::array<std::string_view, 10> StringKeys{
    "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};

// The value is an own copy, quotes and escapes included; Number, Version and Text interpret it
// later.
struct TEntry {
    std::string Value;  // as written, trimmed
    int Line = 0;
    int Column = 0;  // of the value
};

// The header's position is kept to report a key that the section lacks, which has no place of its
// own. The transparent comparison lets a string_view look up an entry without making a string.
struct TSection {
    int Line = 0;  // of the header
    int Column = 0;
    std::map<std::string, TEntry, std::less<>> Entries;
};

// Ties a section to the keys it may hold. The views point at the constant tables above, so a rule
// can be kept by pointer for the whole run.
struct TSectionRule {
    std::string_view Name;
    std::span<const std::string_view> Keys;
};

constexpr std::array<TSectionRule, 3> SectionRules{{
    {FixedSection, FixedKeys},
    {TranslationSection, TranslationKeys},
    {StringsSection, StringKeys},
}};

// A carriage return is not among the blanks; Read removes it from the line's end before trimming
// happens.
constexpr std::string_view Blanks = " \t";

std::string_view TrimRight(std::string_view text)
{
    std::size_t last = text.find_last_not_of(Blanks);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(Blanks);
    return first == std::string_view::npos ? std::string_view() : TrimRight(text.substr(first));
}

// Lists names for a message: the keys of [Translation] come out as "Language, CodePage".
std::string Joined(std::span<const std::string_view> names)
{
    std::string text;
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// Compares exactly, so [fixed] is not [Fixed]. Null means that there is no such section.
const TSectionRule* FindRule(std::string_view name)
{
    auto rule = std::find_if(SectionRules.begin(), SectionRules.end(),
                             [name](const TSectionRule& r) { return r.Name == name; });
    return rule == SectionRules.end() ? nullptr : &*rule;
}

// Serves for one description only: Read does not clear the sections, so a second call would take
// their headers for repeated ones.
class TDescriptionReader {
public:
    explicit TDescriptionReader(const AnsiString& where) : FWhere(where) {}
    TVersionInfo Read(const std::string& text);

private:
    [[noreturn]] void Fail(int line, int column, const std::string& fault) const;
    [[noreturn]] void Fail(const TEntry& entry, const std::string& fault) const;
    void ReadLine(std::string_view line, int number);
    void ReadHeader(std::string_view line, int number, std::size_t first);
    void ReadEntry(std::string_view line, int number, std::size_t first);
    TVersionInfo Build() const;
    const TEntry& Entry(std::string_view section, std::string_view key) const;
    std::uint64_t Number(std::string_view section, std::string_view key, std::uint64_t most) const;
    TVersionNumber Version(std::string_view key) const;
    AnsiString Text(std::string_view key) const;
    void CheckVersionString(std::string_view key, const TVersionNumber& number) const;
    void CheckFits(const TVersionInfo& info, std::string_view key) const;

    // Held by reference, so the caller's name must outlive the reader.
    const AnsiString& FWhere;
    std::map<std::string, TSection, std::less<>> FSections;
    // Points into FSections. That stays valid as sections are added, because a std::map does not
    // move its elements.
    TSection* FCurrent = nullptr;         // where entries go: null before the first header
    const TSectionRule* FRule = nullptr;  // the keys that FCurrent takes
    // A missing section is reported on the line after this one, as if at the end of the text.
    int FLineCount = 0;
};

void TDescriptionReader::Fail(int line, int column, const std::string& fault) const
{
    RaiseReadError(FWhere, {line, column}, fault);
}

void TDescriptionReader::Fail(const TEntry& entry, const std::string& fault) const
{
    Fail(entry.Line, entry.Column, fault);
}

TVersionInfo TDescriptionReader::Read(const std::string& text)
{
    std::vector<std::string_view> lines;
    // The views point into `text`, which must stay alive while the lines are read. A newline at
    // the very end starts no further line: "a\nb\n" gives two lines, and an empty text gives none.
    for (std::string_view rest = text; !rest.empty();) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
    }
    FLineCount = int(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) ReadLine(lines[i], int(i) + 1);
    return Build();
}

void TDescriptionReader::ReadLine(std::string_view line, int number)
{
    std::size_t first = line.find_first_not_of(Blanks);
    // A '#' opens a comment only as the first character that is not blank. After a value it
    // belongs to the value, so "FileOS = 4 # x" is later refused as not a number.
    if (first == std::string_view::npos || line[first] == '#') return;
    if (line[first] == '[') ReadHeader(line, number, first);
    else ReadEntry(line, number, first);
}

void TDescriptionReader::ReadHeader(std::string_view line, int number, std::size_t first)
{
    const int column = int(first) + 1;
    std::string_view header = TrimRight(line.substr(first));
    // The header starts with '[' and now surely ends with ']', so it has at least two characters
    // and the subtraction below cannot wrap around.
    if (!header.ends_with(']')) Fail(number, column, "section header has no closing ']'");
    std::string_view name = Trim(header.substr(1, header.size() - 2));
    const TSectionRule* rule = FindRule(name);
    if (!rule)
        Fail(number, column,
             "unknown section [" + std::string(name) + "] (the sections are [Fixed], [Translation] and [Strings])");
    // The section is entered even when it turns out to have no entries, so a repeated header is
    // caught either way. When the name is already there, the old element comes back untouched, and
    // its line goes into the message.
    auto [section, added] = FSections.try_emplace(std::string(name));
    if (!added)
        Fail(number, column,
             "section [" + std::string(name) + "] appears a second time (first on line " +
                 std::to_string(section->second.Line) + ")");
    section->second.Line = number;
    section->second.Column = column;
    FCurrent = &section->second;
    FRule = rule;
}

void TDescriptionReader::ReadEntry(std::string_view line, int number, std::size_t first)
{
    const int column = int(first) + 1;
    // The first '=' divides the line, so a value may itself contain more of them.
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) Fail(number, column, "expected \"Key = value\" or a [Section] header");
    std::string key(Trim(line.substr(first, equals - first)));
    if (key.empty()) Fail(number, column, "no key before '='");
    if (!FCurrent) Fail(number, column, key + " comes before any [Section] header");
    // FRule is set together with FCurrent, so the check on FCurrent above covers this use too.
    if (std::find(FRule->Keys.begin(), FRule->Keys.end(), key) == FRule->Keys.end())
        Fail(number, column,
             "unknown key " + key + " in [" + std::string(FRule->Name) + "] (it takes " + Joined(FRule->Keys) + ")");

    // In "FileOS = 0x4" the '=' is at offset 7 and the value at offset 9, hence column 10. For an
    // empty value the position is just past the end of the line; the entry is still stored, and
    // the conversion in the second pass decides whether to refuse it.
    std::size_t valueStart = line.find_first_not_of(Blanks, equals + 1);
    if (valueStart == std::string_view::npos) valueStart = line.size();
    TEntry entry{std::string(TrimRight(line.substr(valueStart))), number, int(valueStart) + 1};
    auto [previous, added] = FCurrent->Entries.try_emplace(key, std::move(entry));
    if (!added)
        Fail(number, column,
             key + " appears a second time in [" + std::string(FRule->Name) + "] (first on line " +
                 std::to_string(previous->second.Line) + ")");
}

// Finds an entry or fails, so callers need no check of their own. The reference leads into
// FSections, which no longer changes once Build runs.
const TEntry& TDescriptionReader::Entry(std::string_view section, std::string_view key) const
{
    auto found = FSections.find(section);
    if (found == FSections.end()) Fail(FLineCount + 1, 1, "no [" + std::string(section) + "] section");
    auto entry = found->second.Entries.find(key);
    if (entry == found->second.Entries.end())
        Fail(found->second.Line, found->second.Column, "[" + std::string(section) + "] has no " + std::string(key));
    return entry->second;
}

// Accepts decimal digits or hex ones after 0x, up to `most` inclusive: "0x1F" gives 31, and
// "0x10000" is out of range for Language, whose limit is 0xFFFF. A sign is refused, since
// from_chars takes none for an unsigned type, and so is a bare "0x".
std::uint64_t TDescriptionReader::Number(std::string_view section, std::string_view key, std::uint64_t most) const
{
    const TEntry& entry = Entry(section, key);
    std::string_view digits = entry.Value;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    std::uint64_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    // Checked before the range, so that digits followed by other text are called no number even
    // when they would overflow. Comparing `stop` with `end` is what catches such trailing text.
    if (error == std::errc::invalid_argument || stop != end)
        Fail(entry, std::string(key) + ": \"" + entry.Value +
                        "\" is not a number (write decimal digits, or 0x and hex digits)");
    // The error must be tested as well as the value: on overflow from_chars leaves `value` at 0,
    // which would pass the limit.
    if (error == std::errc::result_out_of_range || value > most)
        Fail(entry, std::string(key) + ": " + entry.Value + " is out of range (at most 0x" + Hex(most, 1) + ")");
    return value;
}

// Reads exactly four parts: "1.2.3" fails for want of a third dot, "1.2.3.4.5" because text
// remains after the fourth part, and "1.2.3.65536" because a part must fit in 16 bits.
TVersionNumber TDescriptionReader::Version(std::string_view key) const
{
    const TEntry& entry = Entry(FixedSection, key);
    std::array<Word, 4> parts{};
    const char* at = entry.Value.data();
    const char* end = at + entry.Value.size();
    bool good = true;
    for (std::size_t i = 0; i < parts.size() && good; ++i) {
        if (i > 0) good = at != end && *at++ == '.';
        unsigned part = 0;
        auto [stop, error] = std::from_chars(at, end, part);
        // Keeps an earlier failure, such as a missing dot, from being hidden by a number that
        // parses.
        good = good && error == std::errc() && part <= 0xFFFF;
        parts[i] = Word(part);
        at = stop;
    }
    if (!good || at != end)
        Fail(entry, std::string(key) + ": \"" + entry.Value +
                        "\" is not a version (four numbers from 0 to 65535 joined by dots)");
    return {parts[0], parts[1], parts[2], parts[3]};
}

// A string in double quotes; \" and \\ stand for a quote and a backslash. The description is
// UTF-8 and the record's strings are code page 1252. Columns count characters, not bytes.
AnsiString TDescriptionReader::Text(std::string_view key) const
{
    const TEntry& entry = Entry(StringsSection, key);
    const std::string& quoted = entry.Value;
    const std::string name(key);
    if (quoted.empty() || quoted[0] != '"') Fail(entry, name + ": expected a string in double quotes");
    std::string text;
    int column = entry.Column;
    // NextUtf8Character moves `i` past the character it reads, so `start` is kept to show the
    // offending byte.
    for (std::size_t i = 1; i < quoted.size();) {
        ++column;
        const std::size_t start = i;
        std::optional<char32_t> c = NextUtf8Character(quoted, i);
        if (!c) Fail(entry.Line, column, name + ": byte 0x" + Hex(Byte(quoted[start]), 2) + " is not UTF-8");
        // Only an unescaped quote gets here, because an escaped one is consumed together with its
        // backslash below. It must be the last character of the value.
        if (*c == '"') {
            if (i != quoted.size()) Fail(entry.Line, column + 1, name + ": text after the closing quote");
            return AnsiString(text);
        }
        // A backslash that ends the value has nothing to escape; it is kept as text and the string
        // then fails for having no closing quote.
        if (*c == '\\' && i < quoted.size()) {
            const char escaped = quoted[i++];
            if (escaped != '"' && escaped != '\\')
                Fail(entry.Line, column,
                     name + ": unknown escape, " + ShownChar(escaped) +
                         " after a backslash (only \\\" and \\\\ are escapes)");
            c = char32_t(escaped);
        }
        // Refuses the control ranges 0x00 to 0x1F and 0x7F to 0x9F before the code page is
        // consulted, so they get a message of their own.
        if (*c < 0x20 || (*c >= 0x7F && *c < 0xA0))
            Fail(entry.Line, column, name + ": a control character, " + CodePointText(*c) + ", in the string");
        const std::optional<char> held = CodePage1252Byte(*c);
        if (!held) Fail(entry.Line, column, name + ": " + CodePointText(*c) + " is not a character of code page 1252");
        text += *held;
    }
    Fail(entry, name + ": the string has no closing quote");
}

// A string is read whole before the record is made, so that one too long for it is known by its
// place: the first string, in the record's order, with which the record no longer fits.
void TDescriptionReader::CheckFits(const TVersionInfo& info, std::string_view key) const
{
    try {
        // The encoded bytes are dropped; only whether the encoder raises matters here.
        EncodeVersionInfo(info);
    } catch (const EReadError& e) {
        Fail(Entry(StringsSection, key),
             std::string(key) + ": the string is too long for the record (" + e.Message().str() + ")");
    }
}

// The string forms of the versions must say what the numbers say.
void TDescriptionReader::CheckVersionString(std::string_view key, const TVersionNumber& number) const
{
    const AnsiString expected = VersionText(number);
    // Compares the decoded string, while the message shows the value as written, with its quotes.
    if (Text(key) != expected)
        Fail(Entry(StringsSection, key), std::string(key) + " " + Entry(StringsSection, key).Value +
                                             " differs from the " + std::string(key) + " number in [Fixed], " +
                                             expected.str());
}

// Order decides which fault is reported first: [Fixed], then [Translation], then the strings. The
// limits given to Number match the width of each field, so the narrowing casts lose nothing.
TVersionInfo TDescriptionReader::Build() const
{
    constexpr std::uint64_t Dword = std::numeric_limits<std::uint32_t>::max();
    TVersionInfo info;
    info.FileVersion = Version("FileVersion");
    info.ProductVersion = Version("ProductVersion");
    info.FileFlagsMask = std::uint32_t(Number(FixedSection, "FileFlagsMask", Dword));
    info.FileFlags = std::uint32_t(Number(FixedSection, "FileFlags", Dword));
    info.FileOS = std::uint32_t(Number(FixedSection, "FileOS", Dword));
    info.FileType = std::uint32_t(Number(FixedSection, "FileType", Dword));
    info.FileSubtype = std::uint32_t(Number(FixedSection, "FileSubtype", Dword));
    info.FileDate = Number(FixedSection, "FileDate", std::numeric_limits<std::uint64_t>::max());
    info.Language = Word(Number(TranslationSection, "Language", 0xFFFF));
    info.CodePage = Word(Number(TranslationSection, "CodePage", 0xFFFF));
    for (std::string_view key : StringKeys) {
        info.Strings.push_back({AnsiString(key), Text(key)});
        // Runs after each string is added, on the record as filled so far, so a failure belongs to
        // the string just added.
        CheckFits(info, key);
    }
    // Both keys exist in [Fixed] and in [Strings], which is why one name serves to find the two
    // forms.
    CheckVersionString("FileVersion", info.FileVersion);
    CheckVersionString("ProductVersion", info.ProductVersion);
    return info;
}

}  // namespace

TVersionInfo ParseVersionDescription(const std::string& text, const AnsiString& where)
{
    return TDescriptionReader(where).Read(text);
}
