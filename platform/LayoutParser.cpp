/*
 * Reads layout text into a tree of components in one forward pass, by recursive descent. Layout
 * reads the root through Object, which calls itself for child components and Property for the
 * rest; Property hands over to Value, which picks a reader by the first character. All of them
 * share one position in the text, and Next alone moves it, keeping the line count in step. The
 * first error ends the parse with an EReadError that gives source, line and column.
 */
#include "LayoutParser.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string>

#include "Exceptions.h"

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// Gives -1 for anything that is not a hexadecimal digit, including the '\0' that Peek returns at
// the end of the text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps messages readable: a printable character appears in quotes, while a line feed appears as
// byte 10.
AnsiString Shown(char c)
{
    if (std::isprint(static_cast<unsigned char>(c))) return "'" + AnsiString(c) + "'";
    return "byte " + AnsiString(std::to_string(static_cast<unsigned char>(c)));
}

// Serves for one parse, as the position is never reset. It keeps a view of the text and a
// reference to the source name, so both must outlive it; the tree that it returns holds its own
// strings.
class Parser {
public:
    Parser(std::string_view text, const AnsiString& source) : FText(text), FSource(source) {}

    TLayoutObject Layout()
    {
        SkipBlanks();
        if (AtEnd()) Fail("the layout is empty");
        TLayoutObject root = Object(Identifier("a component name"));
        SkipBlanks();
        // A layout has exactly one root; only blanks and comments may follow it.
        if (!AtEnd()) Fail("unexpected " + Shown(Peek()) + " after the end of the layout");
        return root;
    }

private:
    // -- characters ------------------------------------------------------------------------
    bool AtEnd() const { return FPos >= FText.size(); }
    // The '\0' at the end lets callers compare the next character without a test for the end. A
    // zero byte in the text looks the same, so AtEnd decides where the difference matters.
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }
    // Columns count bytes from 1: at offset 12 on a line that starts at offset 10, the column is
    // 3.
    TLayoutPosition Here() const { return {FLine, int(FPos - FLineStart) + 1}; }

    // Does not check for the end, so the caller must know that a character is left.
    char Next()
    {
        char c = FText[FPos++];
        if (c == '\n') {
            ++FLine;
            FLineStart = FPos;
        }
        return c;
    }

    void SkipBlanks()
    {
        while (!AtEnd()) {
            char c = Peek();
            // A comment runs up to the line feed, which the next round skips as a blank. Strings
            // are read without this method, so a # inside one is text.
            if (c == '#') {
                while (!AtEnd() && Peek() != '\n') Next();
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                Next();
            } else {
                return;
            }
        }
    }

    [[noreturn]] void Fail(const AnsiString& what) const { Fail(what, Here()); }
    [[noreturn]] void Fail(const AnsiString& what, TLayoutPosition where) const
    {
        throw EReadError(LayoutPlace(FSource, where) + what);
    }

    void Expect(char wanted, const AnsiString& context)
    {
        SkipBlanks();
        if (AtEnd()) Fail(AnsiString("the layout ends where '") + AnsiString(wanted) + "' " + context + " should be");
        if (Peek() != wanted)
            Fail(AnsiString("expected '") + AnsiString(wanted) + "' " + context + ", found " + Shown(Peek()));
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
        // Taken after the blanks and before the name, so that errors point at its first character.
        TLayoutPosition where = Here();
        if (AtEnd()) Fail(AnsiString("the layout ends where ") + what + " should be");
        if (!IsIdentStart(Peek())) Fail(AnsiString("expected ") + what + ", found " + Shown(Peek()));
        std::string text;
        while (!AtEnd() && IsIdentPart(Peek())) text += Next();
        return {text, where};
    }

    // -- grammar ---------------------------------------------------------------------------
    TLayoutObject Object(Name name)
    {
        // Bounded, so that no layout can exhaust the stack.
        constexpr int MaxDepth = 64;
        // The root counts as 1, so 64 levels pass and the 65th component fails at its name. The
        // count drops again at the closing brace, so siblings do not add up.
        if (++FDepth > MaxDepth) Fail("components are nested more than 64 deep", name.Where);
        TLayoutObject object;
        object.Name = name.Text;
        object.Where = name.Where;
        Expect(':', "after the component name");
        object.ClassName = Identifier("a class name").Text;
        Expect('{', "to open the component");
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail("the layout ends inside " + AnsiString(object.Name) + ": '}' is missing");
            if (Peek() == '}') {
                Next();
                --FDepth;
                return object;
            }
            Name first = Identifier("a property or component name");
            SkipBlanks();
            // Properties and children both begin with a name, and the character after it decides:
            // Button1 : starts a child, Width = a property. Anything else, the end of the text
            // included, goes to Property, which reports the missing '='.
            if (Peek() == ':')
                object.Children.push_back(Object(first));
            else
                object.Properties.push_back(Property(first));
        }
    }

    TLayoutProperty Property(Name first)
    {
        TLayoutProperty property;
        property.Path = first.Text;
        property.Where = first.Where;
        SkipBlanks();
        // Blanks around the dots are dropped, so Font . Name is stored as Font.Name.
        while (Peek() == '.') {
            Next();
            property.Path += "." + Identifier("a property name after '.'").Text;
            SkipBlanks();
        }
        Expect('=', "after the property name " + property.Path);
        property.Value = Value();
        return property;
    }

    TLayoutValue Value()
    {
        SkipBlanks();
        TLayoutValue value;
        value.Where = Here();
        if (AtEnd()) Fail("the layout ends where a value should be");
        // The first character settles the kind of value, so no reader ever has to back up.
        char c = Peek();
        if (c == '"') {
            value.Kind = TValueKind::String;
            value.Text = String();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            value.Kind = TValueKind::Integer;
            value.Number = Number();
        } else if (IsIdentStart(c)) {
            value.Kind = TValueKind::Identifier;
            value.Text = Identifier("a value").Text;
        } else if (c == '[') {
            value.Kind = TValueKind::Set;
            value.Items = SetItems();
        } else if (c == '(') {
            value.Kind = TValueKind::Strings;
            value.Items = StringItems();
        } else if (c == '<') {
            value.Kind = TValueKind::Bytes;
            value.Bytes = HexBytes();
        } else {
            Fail("expected a value, found " + Shown(c));
        }
        return value;
    }

    std::string String()
    {
        TLayoutPosition start = Here();
        Next();  // the opening quote
        std::string text;
        for (;;) {
            // A string must close on its own line. The error points at the opening quote, since
            // the place where the line ends says little about the mistake.
            if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail("unterminated string", start);
            char c = Next();
            if (c == '"') return text;
            if (c != '\\') {
                text += c;
                continue;
            }
            TLayoutPosition escape = Here();
            if (AtEnd()) Fail("unterminated string", start);
            char kind = Next();
            if (kind == '"' || kind == '\\') {
                text += kind;
            } else if (kind == 'x') {
                // At the end of the text Peek gives '\0', which is no digit, so a cut-off escape
                // fails here before Next could run past the end.
                int high = HexDigit(Peek());
                if (high < 0) Fail("\\x must be followed by two hexadecimal digits", escape);
                Next();
                int low = HexDigit(Peek());
                if (low < 0) Fail("\\x must be followed by two hexadecimal digits", escape);
                Next();
                // For \x41 the digits 4 and 1 give 4 * 16 + 1 = 65, the letter A.
                text += char(high * 16 + low);
            } else {
                Fail("unknown escape \\" + AnsiString(kind) + " in a string (use \\\", \\\\ or \\xHH)", escape);
            }
        }
    }

    // Reads a decimal or 0x number with an optional minus sign. The prefix is skipped and not
    // stored: -0x10 leaves the digits -10, read in base 16 as 16 and then negated to -16.
    std::int64_t Number()
    {
        TLayoutPosition start = Here();
        std::string digits;
        if (Peek() == '-') digits += Next();
        bool hex = false;
        if (Peek() == '0' && FPos + 1 < FText.size() && (FText[FPos + 1] == 'x' || FText[FPos + 1] == 'X')) {
            Next();
            Next();
            hex = true;
        }
        while (!AtEnd() && IsIdentPart(Peek())) digits += Next();
        std::int64_t value = 0;
        const char* first = digits.data() + (digits.starts_with('-') ? 1 : 0);
        const char* last = digits.data() + digits.size();
        auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
        // Catches a lone minus sign or 0x, characters that do not belong to the base, and values
        // too large even for 64 bits.
        if (first == last || end != last || error != std::errc())
            Fail("bad number '" + AnsiString(digits) + "'", start);
        if (digits.starts_with('-')) value = -value;
        // Hexadecimal may use all 32 bits and stays positive: 0x80000000 gives 2147483648, while
        // the same number in decimal is refused. The lower limit is -2147483648 in both forms.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > (hex ? std::int64_t(std::numeric_limits<std::uint32_t>::max())
                         : std::int64_t(std::numeric_limits<std::int32_t>::max())))
            Fail("number " + AnsiString(digits) + " does not fit in 32 bits", start);
        return value;
    }

    std::vector<std::string> SetItems()
    {
        Next();  // '['
        std::vector<std::string> items;
        SkipBlanks();
        // The empty set is accepted only here, before the first member. After a comma a name must
        // follow, so [a,] fails.
        if (Peek() == ']') {
            Next();
            return items;
        }
        for (;;) {
            items.push_back(Identifier("a set member").Text);
            SkipBlanks();
            if (AtEnd()) Fail("the layout ends inside a set: ']' is missing");
            if (Peek() == ']') {
                Next();
                return items;
            }
            Expect(',', "between set members");
        }
    }

    std::vector<std::string> StringItems()
    {
        Next();  // '('
        std::vector<std::string> items;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail("the layout ends inside a list of strings: ')' is missing");
            if (Peek() == ')') {
                Next();
                return items;
            }
            // Strings follow each other with no separator but blanks; a comma between them is an
            // error.
            if (Peek() != '"') Fail("expected a string or ')' in a list of strings, found " + Shown(Peek()));
            items.push_back(String());
        }
    }

    std::vector<Byte> HexBytes()
    {
        TLayoutPosition start = Here();
        Next();  // '<'
        std::vector<Byte> bytes;
        // The first digit of a byte waits here for the second; -1 means that none is waiting.
        int pending = -1;
        for (;;) {
            // Blanks, line breaks and comments may stand between any two digits, even those of one
            // byte: 4 A is still 4 * 16 + 10 = 74.
            SkipBlanks();
            if (AtEnd()) Fail("the layout ends inside binary data: '>' is missing", start);
            if (Peek() == '>') {
                if (pending >= 0) Fail("binary data has an odd number of hexadecimal digits");
                Next();
                return bytes;
            }
            int digit = HexDigit(Peek());
            if (digit < 0) Fail("expected a hexadecimal digit or '>' in binary data, found " + Shown(Peek()));
            Next();
            if (pending < 0) {
                pending = digit;
            } else {
                bytes.push_back(Byte(pending * 16 + digit));
                pending = -1;
            }
        }
    }

    std::string_view FText;
    const AnsiString& FSource;
    std::size_t FPos = 0;
    int FLine = 1;
    // Offset of the current line's first character, from which Here works out the column.
    std::size_t FLineStart = 0;
    int FDepth = 0;
};

}  // namespace

TLayoutObject ParseLayout(std::string_view text, const AnsiString& source)
{
    return Parser(text, source).Layout();
}

// Ends in a colon and a space, so that the message can follow directly.
AnsiString LayoutPlace(const AnsiString& source, TLayoutPosition where)
{
    return "layout " + source + ", line " + AnsiString(std::to_string(where.Line)) + ", column " +
           AnsiString(std::to_string(where.Column)) + ": ";
}

// Each phrase carries its article, ready to be set into a sentence.
const char* KindName(TValueKind kind)
{
    switch (kind) {
    case TValueKind::Integer: return "an integer";
    case TValueKind::String: return "a string";
    case TValueKind::Identifier: return "an identifier";
    case TValueKind::Set: return "a set";
    case TValueKind::Strings: return "a list of strings";
    case TValueKind::Bytes: return "binary data";
    }
    return "a value";
}
