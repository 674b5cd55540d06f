/*
 * Parses the text of a layout into a tree of TLayoutObject by recursive descent, one character at
 * a time and without a separate token pass. Layout reads the root, Object calls itself for
 * children and Property for the rest, and Value picks a reader by the first character. They share
 * one position, moved only by Next, which keeps line and column in step with it for messages. A
 * fault in the text throws out through Fail, so a caller gets a whole tree or none. The last
 * functions write and strip a first line that names the source.
 */
#include "platform/core/LayoutParser.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/Ascii.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Utf8.h"

namespace {

// Good for one call of Layout, since position and depth are not set back. The text and the source
// name are not copied, so both must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const AnsiString& source, std::vector<TLayoutEmbedding>* embeddings = nullptr)
        : FText(text), FSource(source), FEmbeddings(embeddings)
    {
    }

    TLayoutObject Layout()
    {
        SkipBlanks();
        if (AtEnd()) Fail("the layout is empty");
        TLayoutObject root = Object(Identifier("a component name"));
        SkipBlanks();
        if (!AtEnd()) Fail("unexpected " + ShownChar(Peek()) + " after the end of the layout");
        return root;
    }

private:
    // -- characters ------------------------------------------------------------------------
    bool AtEnd() const { return FPos >= FText.size(); }
    // Gives a null character at the end, which matches no token, so callers may compare without
    // asking AtEnd first. A null byte in the text looks the same.
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }
    TLayoutPosition Here() const { return {FLine, FColumn}; }
    static bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

    // CR, LF and CR LF each end a line; columns count characters of the UTF-8 text.
    char Next()
    {
        char c = FText[FPos++];
        // The CR of a CR LF does not end the line; the LF after it does, so the pair counts once.
        // UTF-8 continuation bytes leave the column alone: é takes two bytes and one column.
        if (c == '\n' || (c == '\r' && Peek() != '\n')) {
            ++FLine;
            FColumn = 1;
        } else if (!IsUtf8Continuation(c)) {
            ++FColumn;
        }
        return c;
    }

    void SkipBlanks()
    {
        while (!AtEnd()) {
            char c = Peek();
            // A comment can stand wherever blanks are skipped, inside sets and binary data too,
            // but not inside strings.
            if (c == '#') {
                while (!AtEnd() && !IsLineEnd(Peek())) Next();
            } else if (IsAsciiBlank(c)) {
                Next();
            } else {
                return;
            }
        }
    }

    [[noreturn]] void Fail(const AnsiString& what) const { Fail(what, Here()); }
    [[noreturn]] void Fail(const AnsiString& what, TLayoutPosition where) const
    {
        RaiseReadError("layout " + FSource, where, what);
    }

    void Expect(char wanted, const AnsiString& context)
    {
        SkipBlanks();
        if (AtEnd()) Fail(AnsiString("the layout ends where '") + AnsiString(wanted) + "' " + context + " should be");
        if (Peek() != wanted)
            Fail(AnsiString("expected '") + AnsiString(wanted) + "' " + context + ", found " + ShownChar(Peek()));
        Next();
    }

    // -- tokens ----------------------------------------------------------------------------
    struct Name {
        std::string Text;
        TLayoutPosition Where;
    };

    Name Identifier(const char* what)
    {
        SkipBlanks();
        TLayoutPosition where = Here();
        if (AtEnd()) Fail(AnsiString("the layout ends where ") + what + " should be");
        if (!IsIdentStart(Peek())) Fail(AnsiString("expected ") + what + ", found " + ShownChar(Peek()));
        std::string text;
        while (!AtEnd() && IsIdentPart(Peek())) text += Next();
        return {text, where};
    }

    // -- grammar ---------------------------------------------------------------------------
    TLayoutObject Object(Name name)
    {
        // Bounded, so that no layout can exhaust the stack.
        constexpr int MaxDepth = 64;
        // The root counts as 1, so the 65th level fails. The count goes down only at the closing
        // brace, since a fault in between ends the whole parse.
        if (++FDepth > MaxDepth) Fail("components are nested more than 64 deep", name.Where);
        TLayoutObject object;
        object.Name = name.Text;
        object.Where = name.Where;
        Expect(':', "after the component name");
        object.ClassName = Identifier("a class name").Text;
        Expect('{', "to open the component");
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail("the layout ends inside " + ShownText(object.Name) + ": '}' is missing");
            if (Peek() == '}') {
                Next();
                --FDepth;
                return object;
            }
            Name first = Identifier("a property or component name");
            SkipBlanks();
            // The name alone does not tell a component from a property; the character after it
            // does, which is why Object is handed a name already read. At the end of the text Peek
            // gives no ':', and Property reports what is missing.
            if (Peek() == ':') object.Children.push_back(Object(first));
            else object.Properties.push_back(Property(first));
        }
    }

    TLayoutProperty Property(Name first)
    {
        TLayoutProperty property;
        property.Path = first.Text;
        property.Where = first.Where;
        SkipBlanks();
        // Blanks around the dots are dropped, so "Font . Name" gives the path "Font.Name".
        while (Peek() == '.') {
            Next();
            property.Path += "." + Identifier("a property name after '.'").Text;
            SkipBlanks();
        }
        Expect('=', "after the property name " + ShownText(property.Path));
        property.Value = Value();
        return property;
    }

    TLayoutValue Value()
    {
        SkipBlanks();
        TLayoutValue value;
        value.Where = Here();
        if (AtEnd()) Fail("the layout ends where a value should be");
        char c = Peek();
        if (c == '"') {
            value.Kind = TValueKind::String;
            value.Text = String();
        } else if (c == '-' || IsAsciiDigit(c)) {
            value.Kind = TValueKind::Integer;
            value.Number = Number(value.Text);
        } else if (IsIdentStart(c)) {
            value.Kind = TValueKind::Identifier;
            value.Text = Identifier("a value").Text;
        } else if (c == '[') {
            value.Kind = TValueKind::Set;
            value.Items = SetItems();
        } else if (c == '(') {
            value.Kind = TValueKind::Strings;
            value.Items = StringItems();
        } else if (c == '<' && FEmbeddings && FPos + 1 < FText.size() && FText[FPos + 1] == '@') {
            value.Kind = TValueKind::Bytes;
            // The value's Bytes stay empty; the name and place go to FEmbeddings. The '@' must
            // follow the '<' directly. Without a list to fill, the value goes to HexBytes, which
            // rejects the '@'.
            Embedding();
        } else if (c == '<') {
            value.Kind = TValueKind::Bytes;
            value.Bytes = HexBytes();
        } else {
            Fail("expected a value, found " + ShownChar(c));
        }
        return value;
    }

    std::string String()
    {
        TLayoutPosition start = Here();
        Next();  // the opening quote
        std::string text;
        for (;;) {
            if (AtEnd() || IsLineEnd(Peek())) Fail("unterminated string", start);
            // A character beyond ASCII is decoded from UTF-8 and becomes one byte of code page
            // 1252, while \x puts its byte in as given: both é and \xE9 add the byte 0xE9.
            if (static_cast<unsigned char>(Peek()) >= 0x80) {
                text += Character();
                continue;
            }
            char c = Next();
            if (c == '"') return text;
            if (c != '\\') {
                text += c;
                continue;
            }
            TLayoutPosition escape = Here();
            if (AtEnd() || IsLineEnd(Peek())) Fail("unterminated string", start);
            char kind = Next();
            if (kind == '"' || kind == '\\') {
                text += kind;
            } else if (kind == 'x') {
                int high = HexDigitValue(Peek());
                if (high < 0) Fail("\\x must be followed by two hexadecimal digits", escape);
                Next();
                int low = HexDigitValue(Peek());
                if (low < 0) Fail("\\x must be followed by two hexadecimal digits", escape);
                Next();
                // For \xE9 this is 14 * 16 + 9 = 233.
                text += char(high * 16 + low);
            } else {
                const AnsiString shown =
                    IsAsciiPrintable(kind) ? "\\" + AnsiString(kind) : "\\ before " + ShownChar(kind);
                Fail("unknown escape " + shown + " in a string (use \\\", \\\\ or \\xHH)", escape);
            }
        }
    }

    // A character of a string beyond ASCII, in UTF-8: the byte of code page 1252 that holds it.
    char Character()
    {
        const TLayoutPosition where = Here();
        // Decoding moves a copy of the position, so that FPos still stands on the character when a
        // message shows it. The loop below then goes through Next, which keeps the column right.
        std::size_t end = FPos;
        const std::optional<char32_t> c = NextUtf8Character(FText, end);
        if (!c) Fail(ShownChar(Peek()) + " in a string is not UTF-8", where);
        const std::optional<char> held = CodePage1252Byte(*c);
        if (!held) Fail(CodePointText(*c) + " in a string is not a character of code page 1252", where);
        while (FPos < end) Next();
        return *held;
    }

    // `written` gets the number as it stands, sign and 0x included, for messages.
    std::int64_t Number(std::string& written)
    {
        TLayoutPosition start = Here();
        std::size_t from = FPos;
        bool negative = Peek() == '-';
        if (negative) Next();
        bool hex = false;
        if (Peek() == '0' && FPos + 1 < FText.size() && (FText[FPos + 1] == 'x' || FText[FPos + 1] == 'X')) {
            Next();
            Next();
            hex = true;
        }
        std::size_t digitsFrom = FPos;
        // A fraction is read with the number, so that it is reported as one bad number.
        while (!AtEnd() && (IsIdentPart(Peek()) || Peek() == '.')) Next();
        written = FText.substr(from, FPos - from);
        std::string_view digits = FText.substr(digitsFrom, FPos - digitsFrom);
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // from_chars stops at the first character that is no digit, so 12ab ends early at the 'a'
        // and is a bad number. On overflow it still runs to the last digit, so a number too long
        // for 64 bits passes here and is reported below as not fitting.
        if (digits.empty() || end != digits.data() + digits.size() ||
            (error != std::errc() && error != std::errc::result_out_of_range))
            Fail("bad number " + QuotedText(written), start);
        if (negative) value = -value;
        // Hexadecimal reaches 0xFFFFFFFF, for the bits of colours and flag words.
        if (error == std::errc::result_out_of_range || value < std::numeric_limits<std::int32_t>::min() ||
            value > (hex ? std::int64_t(std::numeric_limits<std::uint32_t>::max())
                         : std::int64_t(std::numeric_limits<std::int32_t>::max())))
            Fail("number " + ShownText(written) + " does not fit in 32 bits", start);
        // So 0x80000000 gives 2147483648, while the same number in decimal is refused. The lower
        // bound is -2147483648 for both.
        return value;
    }

    std::vector<std::string> SetItems()
    {
        TLayoutPosition start = Here();
        Next();  // '['
        auto skipInside = [&] {
            SkipBlanks();
            if (AtEnd()) Fail("the layout ends inside a set: ']' is missing", start);
        };
        std::vector<std::string> items;
        skipInside();
        if (Peek() == ']') {
            Next();
            return items;
        }
        for (;;) {
            // After a comma another member must come, so [a,] fails here. Order and duplicates are
            // kept as written.
            items.push_back(Identifier("a set member").Text);
            skipInside();
            if (Peek() == ']') {
                Next();
                return items;
            }
            if (Peek() != ',') Fail("expected ',' or ']' between set members, found " + ShownChar(Peek()));
            Next();
            skipInside();
        }
    }

    std::vector<std::string> StringItems()
    {
        TLayoutPosition start = Here();
        Next();  // '('
        std::vector<std::string> items;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail("the layout ends inside a list of strings: ')' is missing", start);
            if (Peek() == ')') {
                Next();
                return items;
            }
            if (Peek() != '"') Fail("expected a string or ')' in a list of strings, found " + ShownChar(Peek()));
            items.push_back(String());
        }
    }

    std::vector<Byte> HexBytes()
    {
        TLayoutPosition start = Here();
        Next();  // '<'
        std::vector<Byte> bytes;
        // The first digit of a byte until its second arrives, or -1. Blanks may fall between the
        // two: the digits 4 and 1, even when apart, give the one byte 4 * 16 + 1 = 65.
        int pending = -1;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail("the layout ends inside binary data: '>' is missing", start);
            if (Peek() == '>') {
                if (pending >= 0) Fail("binary data has an odd number of hexadecimal digits");
                Next();
                return bytes;
            }
            int digit = HexDigitValue(Peek());
            if (digit < 0) Fail("expected a hexadecimal digit or '>' in binary data, found " + ShownChar(Peek()));
            Next();
            if (pending < 0) {
                pending = digit;
            } else {
                bytes.push_back(Byte(pending * 16 + digit));
                pending = -1;
            }
        }
    }

    // `<@name>`: the name runs to the '>', on the same line.
    void Embedding()
    {
        TLayoutEmbedding embedding;
        embedding.Where = Here();
        // Begin and End are byte offsets around the whole <@name>, End being one past the '>'. For
        // <@a.ico> at offset 10 they are 10 and 18.
        embedding.Begin = FPos;
        Next();  // '<'
        Next();  // '@'
        for (;;) {
            if (AtEnd() || IsLineEnd(Peek())) Fail("'>' is missing after the file name in <@", embedding.Where);
            if (Peek() == '>') break;
            if (IsAsciiBlank(Peek())) Fail("a file name in <@...> holds no blanks");
            if (static_cast<unsigned char>(Peek()) < 0x20 || Peek() == 0x7F)
                Fail("a file name in <@...> holds no control characters, found " + ShownChar(Peek()));
            // Nothing skips blanks or comments in this loop, so a '#' is part of the name.
            embedding.Name += Next();
        }
        if (embedding.Name.empty()) Fail("<@> names no file", embedding.Where);
        Next();  // '>'
        embedding.End = FPos;
        FEmbeddings->push_back(std::move(embedding));
    }

    std::string_view FText;
    const AnsiString& FSource;
    // Null when the layout may hold no <@name>; otherwise the caller's list, to which entries are
    // appended.
    std::vector<TLayoutEmbedding>* FEmbeddings;
    std::size_t FPos = 0;
    int FLine = 1;
    int FColumn = 1;
    int FDepth = 0;
};

constexpr std::string_view SourcePrefix = "#source ";

}  // namespace

TLayoutObject ParseLayout(std::string_view text, const AnsiString& source) { return Parser(text, source).Layout(); }

TLayoutObject ParseLayoutSource(std::string_view text, const AnsiString& source,
                                std::vector<TLayoutEmbedding>& embeddings)
{
    return Parser(text, source, &embeddings).Layout();
}

TLayoutText CompiledLayout(std::string_view text, const AnsiString& name)
{
    const std::size_t end = text.find('\n');
    // Without a complete first line of this form the text is passed on whole, under the given
    // name. The prefix holds no line feed, so end is never less than its size and the subtraction
    // below cannot wrap.
    if (!text.starts_with(SourcePrefix) || end == std::string_view::npos) return {text, name};
    // For "#source main.lay" the line feed is at 16 and the prefix takes 8, which leaves the 8
    // characters of main.lay.
    std::string_view source = text.substr(SourcePrefix.size(), end - SourcePrefix.size());
    if (source.ends_with('\r')) source.remove_suffix(1);
    return {text.substr(end + 1), source.empty() ? name : AnsiString(source)};
}

// CompiledLayout reads the name back up to the first line feed, so the source must hold none.
std::string SourceLine(const AnsiString& source) { return std::string(SourcePrefix) + source.str() + "\n"; }
