// The layout text: every kind of value, nesting, comments, and the errors with their places.

#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"

namespace {

// TTEST is the name the parser puts in front of its messages, which is why the expected errors
// below begin with "layout TTEST, ".
TLayoutObject Parse(std::string_view text) { return ParseLayout(text, "TTEST"); }

// The value of the one property of a small layout.
TLayoutValue ValueOf(const std::string& value)
{
    TLayoutObject root = Parse("A : T { V = " + value + " }");
    EXPECT_EQ(root.Properties.size(), 1u) << value;
    return root.Properties.empty() ? TLayoutValue{} : root.Properties[0].Value;
}

// The message of the EReadError that the text raises; empty where it parses.
std::string ErrorOf(std::string_view text)
{
    // Any other type of exception passes through and fails the test that called. The tests that
    // damage a layout rely on that to tell a reported fault from an unforeseen one.
    try {
        Parse(text);
    } catch (const EReadError& e) {
        return e.Message().str();
    }
    return {};
}

// Nested(2) gives "C1 : T {", "C2 : T {", "}" and "}", each on a line of its own. Component n
// therefore begins at line n, column 1, which is the place expected where the nesting goes too
// deep.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 1; i <= depth; ++i) text += "C" + std::to_string(i) + " : T {\n";
    for (int i = 1; i <= depth; ++i) text += "}\n";
    return text;
}

// A layout with every construct, for the tests that cut and damage it.
const std::string Everything =
    "# a window\n"
    "Form1 : TForm1 {\n"
    "    Caption = \"Events \\\"Demo\\\" \\\\ \\x41\"  # a comment\n"
    "    Left = -291\n"
    "    Color = 0x8000000F\n"
    "    Font.Style = [fsBold, fsItalic]\n"
    "    Empty = []\n"
    "    Icon = <00 0a FF\n"
    "            10>\n"
    "    Panel1 : TPanel {\n"
    "        Lines = (\"first\" \"second\"\n"
    "                 \"\")\n"
    "        OnClick = Button1Click\n"
    "    }\n"
    "}\n";

// ---------------------------------------------------------------------------------------------
// The tree

TEST(LayoutTree, ComponentsAndPropertiesKeepTheirOrderNamesClassesAndPlaces)
{
    TLayoutObject root = Parse(Everything);
    EXPECT_EQ(root.Name, "Form1");
    EXPECT_EQ(root.ClassName, "TForm1");
    EXPECT_EQ(root.Where.Line, 2);
    EXPECT_EQ(root.Where.Column, 1);

    std::vector<std::string> paths;
    for (const TLayoutProperty& p : root.Properties) paths.push_back(p.Path);
    // Panel1 is absent here because components inside a component go into Children. Font.Style
    // stays one property with a dotted path and is not split into levels.
    EXPECT_EQ(paths, (std::vector<std::string>{"Caption", "Left", "Color", "Font.Style", "Empty", "Icon"}));
    EXPECT_EQ(root.Properties[1].Where.Line, 4);
    EXPECT_EQ(root.Properties[1].Where.Column, 5);
    // The property and its value each have a place. Left begins at column 5 behind four blanks,
    // and "Left = " is seven characters long, so the value begins at column 12.
    EXPECT_EQ(root.Properties[1].Value.Where.Column, 12);

    // ASSERT, because the next line takes the first child and would read past an empty list.
    ASSERT_EQ(root.Children.size(), 1u);
    const TLayoutObject& panel = root.Children[0];
    EXPECT_EQ(panel.Name, "Panel1");
    EXPECT_EQ(panel.ClassName, "TPanel");
    EXPECT_EQ(panel.Where.Line, 10);
    EXPECT_EQ(panel.Where.Column, 5);
    ASSERT_EQ(panel.Properties.size(), 2u);
    EXPECT_EQ(panel.Properties[0].Value.Items, (std::vector<std::string>{"first", "second", ""}));
    // A handler's name is an identifier like a constant such as clBtnFace. The tree does not tell
    // an event from another property.
    EXPECT_EQ(panel.Properties[1].Value.Kind, TValueKind::Identifier);
    EXPECT_EQ(panel.Properties[1].Value.Text, "Button1Click");
    EXPECT_EQ(panel.Properties[1].Where.Line, 13);
}

TEST(LayoutTree, ChildrenStandInTheOrderOfTheTextAtEveryLevel)
{
    // N stands between A1 and A2 in the text. Properties and children are kept in two lists, so
    // each list has its own order, and a property does not have to come before the children.
    TLayoutObject root = Parse("R : T { A : T { A1 : U { } N = 1 A2 : U { } } B : V { } }");
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].Name, "A");
    EXPECT_EQ(root.Children[1].Name, "B");
    EXPECT_EQ(root.Children[1].ClassName, "V");
    const TLayoutObject& a = root.Children[0];
    ASSERT_EQ(a.Children.size(), 2u);
    EXPECT_EQ(a.Children[0].Name, "A1");
    EXPECT_EQ(a.Children[1].Name, "A2");
    ASSERT_EQ(a.Properties.size(), 1u);
    EXPECT_EQ(a.Properties[0].Path, "N");
}

TEST(LayoutTree, NestedPropertyPathsJoinTheirNamesWithDots)
{
    TLayoutObject root = Parse("A : T { Font.Name = \"x\" Outer . Inner . Leaf = 1 }");
    ASSERT_EQ(root.Properties.size(), 2u);
    EXPECT_EQ(root.Properties[0].Path, "Font.Name");
    // The blanks around the dots separate tokens and do not become part of the path.
    EXPECT_EQ(root.Properties[1].Path, "Outer.Inner.Leaf");
}

TEST(LayoutTree, CommentsAndBlanksMayStandAnywhereBetweenTokens)
{
    TLayoutObject root = Parse(
        "# head\n\t A # name\n : # colon\n T # class\n { # open\n"
        " S # before =\n = # after =\n \"# not a comment\" # tail\n"
        " L = ( # in a list\n \"x\" # \n ) Z = [ # in a set\n a # \n , b ] # end\n"
        " B = < # in data\n ab # \n > } # after the end\n# last line without a newline");
    EXPECT_EQ(root.Name, "A");
    ASSERT_EQ(root.Properties.size(), 4u);
    // Between quotes a '#' is an ordinary character. Outside them it starts a comment even within
    // a list, a set or binary data, and the comment at the very end is closed by the end of the
    // text.
    EXPECT_EQ(root.Properties[0].Value.Text, "# not a comment");
    EXPECT_EQ(root.Properties[1].Value.Items, (std::vector<std::string>{"x"}));
    EXPECT_EQ(root.Properties[2].Value.Items, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(root.Properties[3].Value.Bytes, (std::vector<Byte>{0xAB}));
}

// CR LF, LF and CR alone each end a line, in any mixture.
TEST(LayoutTree, EachKindOfLineEndCountsOnce)
{
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const std::string e = end;
        TLayoutObject root = Parse("# comment" + e + "A : T {" + e + "  N = 1" + e + "  M = 2 # comment" + e + "}" + e);
        ASSERT_EQ(root.Properties.size(), 2u);
        // On failure the length of the line end is printed, as the characters themselves would not
        // show. It is 2 for CR LF and 1 for either character alone.
        EXPECT_EQ(root.Properties[1].Where.Line, 4) << e.size();
        EXPECT_EQ(root.Properties[1].Where.Column, 3) << e.size();
    }
    TLayoutObject mixed = Parse("A : T {\r  N = 1\n\r\n  M = 2\r\r\n  L = 3 }");
    ASSERT_EQ(mixed.Properties.size(), 3u);
    EXPECT_EQ(mixed.Properties[1].Where.Line, 4);
    EXPECT_EQ(mixed.Properties[2].Where.Line, 6);
}

TEST(LayoutTree, ComponentsMayNestSixtyFourDeep)
{
    // Sixty-four is the last depth allowed, and the error cases below try sixty-five. The root
    // counts as the first level, so depth starts at 1 and grows with each step down to a first
    // child.
    TLayoutObject level = Parse(Nested(64));
    int depth = 1;
    for (const TLayoutObject* o = &level; !o->Children.empty(); o = &o->Children[0]) ++depth;
    EXPECT_EQ(depth, 64);
}

// ---------------------------------------------------------------------------------------------
// Values

TEST(LayoutValues, IntegersAreDecimalOrHexadecimalWithin32Bits)
{
    struct TCase {
        const char* Text;
        // Wider than the 32 bits of the values, because 0xFFFFFFFF is expected as 4294967295 and
        // not as -1.
        std::int64_t Expected;
    };
    // The range depends on how the number is written. Decimal runs from -2147483648 to 2147483647,
    // while hexadecimal without a minus goes up to 0xFFFFFFFF. With a minus, both end at
    // -2147483648.
    const TCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"0x1F", 31},
        {"0XfF", 255},
        {"-0x10", -16},
        {"0xFFFFFFFF", 0xFFFFFFFFLL},  // the bits of a colour or a flag word
        {"-0x80000000", -2147483648LL},
    };
    for (const TCase& c : cases) {
        TLayoutValue value = ValueOf(c.Text);
        EXPECT_EQ(value.Kind, TValueKind::Integer) << c.Text;
        EXPECT_EQ(value.Number, c.Expected) << c.Text;
    }
}

TEST(LayoutValues, AStringHoldsEveryRawAsciiByteButItsQuoteBackslashAndLineEnds)
{
    // 124 of the 128 ASCII bytes, among them NUL and tab, which stand in the text as they are. The
    // four left out would end the string, start an escape or break the line.
    std::string raw;
    for (int b = 0; b < 128; ++b)
        if (b != '"' && b != '\\' && b != '\n' && b != '\r') raw += char(b);
    TLayoutValue value = ValueOf("\"" + raw + "\"");
    EXPECT_EQ(value.Kind, TValueKind::String);
    EXPECT_EQ(value.Text, raw);
}

// The text is UTF-8: each character of code page 1252 becomes the byte that the code page gives
// it, the same that the platform's strings show as that character.
TEST(LayoutValues, AStringInUtf8HoldsEachCharacterOfCodePage1252AsItsByte)
{
    // Three characters of two, two and three bytes become one byte each: C3 89 gives C9, C3 A9
    // gives E9 and E2 82 AC gives 80.
    EXPECT_EQ(ValueOf("\"\xC3\x89vents D\xC3\xA9mo \xE2\x82\xAC\"").Text, "\xC9vents D\xE9mo \x80");
    std::string utf8 = "\"", expected;
    // From 0xA0 up, code page 1252 agrees with Latin-1, so all 96 bytes stand for a character and
    // none is skipped. The UTF-8 comes from the platform's own conversion, which checks the parser
    // and that conversion against each other.
    for (int b = 0xA0; b < 0x100; ++b) {
        utf8 += ToQString(AnsiString(char(b))).toStdString();
        expected += char(b);
    }
    for (int b = 0x80; b < 0xA0; ++b) {
        const QString held = ToQString(AnsiString(char(b)));
        // A byte without a character comes back as the code point of the same number, such as
        // U+0081 for 0x81, and the parser refuses that in a string. A defined byte in this range
        // has its character elsewhere, as 0x80 has at U+20AC, so the comparison leaves out just
        // the undefined ones.
        if (held.at(0).unicode() == b) continue;  // left undefined by the code page
        utf8 += held.toStdString();
        expected += char(b);
    }
    EXPECT_EQ(ValueOf(utf8 + "\"").Text, expected);
}

TEST(LayoutValues, EveryByteCanBeWrittenAsAnEscape)
{
    const char* hex = "0123456789abcdef";
    std::string escaped = "\"";
    std::string expected;
    // All 256 values are tried, including NUL, the line ends and bytes such as 0x81 that cannot be
    // written as a character. An escape gives its byte directly, without the check against the
    // code page.
    for (int b = 0; b < 256; ++b) {
        // Upper and lower case digits both work.
        char high = b % 2 ? char(std::toupper(hex[b / 16])) : hex[b / 16];
        // The first digit is upper case for odd values and the second is lower case throughout, so
        // both cases meet in one escape: 0xAB is written \xAb and 0xAA is written \xaa.
        escaped += std::string("\\x") + high + hex[b % 16];
        expected += char(b);
    }
    // Adds the two short escapes, for a quote and for a backslash, and then the quote that closes
    // the string.
    escaped += "\\\"\\\\\"";
    expected += "\"\\";
    EXPECT_EQ(ValueOf(escaped).Text, expected);
    EXPECT_EQ(ValueOf("\"\"").Text, "");
}

TEST(LayoutValues, IdentifiersSetsListsAndBinaryData)
{
    // Both lists are compared in every row, so a set must leave Bytes empty and binary data must
    // leave Items empty.
    struct TCase {
        const char* Text;
        TValueKind Kind;
        std::vector<std::string> Items;  // Set and Strings
        std::vector<Byte> Bytes;
    };
    // Strings in a list need nothing between them. In the long row "a" is followed directly by a
    // string holding one escaped quote, and the doubled quotes where they meet end one string and
    // begin the next. Members of a set, by contrast, need a comma.
    const TCase cases[] = {
        {"[]", TValueKind::Set, {}, {}},
        {"[ \n ]", TValueKind::Set, {}, {}},
        {"[fsBold]", TValueKind::Set, {"fsBold"}, {}},
        {"[a,b , c]", TValueKind::Set, {"a", "b", "c"}, {}},
        {"()", TValueKind::Strings, {}, {}},
        {"(\"a\")", TValueKind::Strings, {"a"}, {}},
        {"(\"a\"\"\\\"\" \"\"\n\"\\x41\")", TValueKind::Strings, {"a", "\"", "", "A"}, {}},
        {"<>", TValueKind::Bytes, {}, {}},
        {"<00 01 fF>", TValueKind::Bytes, {}, {0x00, 0x01, 0xFF}},
        {"<0001FF7a>", TValueKind::Bytes, {}, {0x00, 0x01, 0xFF, 0x7A}},
        {"<0 0\n1\n0>", TValueKind::Bytes, {}, {0x00, 0x10}},  // digits pair up across blanks
    };
    for (const TCase& c : cases) {
        TLayoutValue value = ValueOf(c.Text);
        EXPECT_EQ(value.Kind, c.Kind) << c.Text;
        EXPECT_EQ(value.Items, c.Items) << c.Text;
        EXPECT_EQ(value.Bytes, c.Bytes) << c.Text;
    }
    // True comes back as an identifier like any other name. What it means is not settled in the
    // tree.
    for (const char* ident : {"clBtnFace", "_x1", "True"}) {
        TLayoutValue value = ValueOf(ident);
        EXPECT_EQ(value.Kind, TValueKind::Identifier);
        EXPECT_EQ(value.Text, ident);
    }
}

// ---------------------------------------------------------------------------------------------
// Errors

struct TBadLayout {
    const char* What;
    // A std::string, since some of the layouts contain a NUL that would end a C string too early.
    // Those are built with an explicit length.
    std::string Text;
    std::string Message;  // after "layout TTEST, "
};

// Where a construct is left open, the place depends on its kind. For a component it is the point
// where the text ends, and the innermost open one is named: B, not A. For a string, a set, a list
// or binary data it is the opening character, so "A : T { B = <00" is reported at column 13 and
// not at 16.
TEST(LayoutErrors, EachFaultIsReportedWithItsLineAndColumn)
{
    // Inside a string the place is that of the offending character. In "a\qb" beginning at column
    // 13, the backslash is at 15 and the q that is reported at 16. Columns count characters and
    // not bytes: after a string of two accented letters the 1 is at column 20, although 21 bytes
    // stand before it. Where a long name is cut in the message, the column still counts its full
    // length.
    const TBadLayout cases[] = {
        {"empty", "", "line 1, column 1: the layout is empty"},
        {"only comments", "  # nothing\n\n", "line 3, column 1: the layout is empty"},
        {"no component name", "{ }", "line 1, column 1: expected a component name, found '{'"},
        {"no colon", "A T { }", "line 1, column 3: expected ':' after the component name, found 'T'"},
        {"no class name", "A : { }", "line 1, column 5: expected a class name, found '{'"},
        {"no opening brace", "A : T N = 1 }", "line 1, column 7: expected '{' to open the component, found 'N'"},
        {"missing '}'", "A : T { N = 1", "line 1, column 14: the layout ends inside A: '}' is missing"},
        {"missing inner '}'", "A : T {\n B : U {\n N = 1",
         "line 3, column 7: the layout ends inside B: '}' is missing"},
        {"missing outer '}'", "A : T {\n B : U { }\n", "line 3, column 1: the layout ends inside A: '}' is missing"},
        {"missing '='", "A : T { N 1 }", "line 1, column 11: expected '=' after the property name N, found '1'"},
        {"ends at the name", "A : T { N",
         "line 1, column 10: the layout ends where '=' after the property name N should be"},
        {"missing '=' on a path", "A : T { F.N 1 }",
         "line 1, column 13: expected '=' after the property name F.N, found '1'"},
        {"dot without a name", "A : T { Font. = 1 }",
         "line 1, column 15: expected a property name after '.', found '='"},
        {"text after the end", "A : T { } x", "line 1, column 11: unexpected 'x' after the end of the layout"},
        {"second root", "A : T { }\nB : T { }", "line 2, column 1: unexpected 'B' after the end of the layout"},
        {"extra '}'", "A : T { }}", "line 1, column 10: unexpected '}' after the end of the layout"},
        {"control byte", "A : T { \x01 }", "line 1, column 9: expected a property or component name, found byte 0x01"},
        {"byte above ASCII", "A : T { \xE9 = 1 }",
         "line 1, column 9: expected a property or component name, found byte 0xE9"},
        {"no value", "A : T { X = ] }", "line 1, column 13: expected a value, found ']'"},
        {"ends at the value", "A : T { X =", "line 1, column 12: the layout ends where a value should be"},

        {"unterminated string at a line end", "A : T {\n  S = \"abc\n}", "line 2, column 7: unterminated string"},
        {"unterminated string at a carriage return", "A : T { S = \"abc\r\n}",
         "line 1, column 13: unterminated string"},
        {"unterminated string at the end", "A : T { S = \"abc", "line 1, column 13: unterminated string"},
        {"backslash at the end", "A : T { S = \"abc\\", "line 1, column 13: unterminated string"},
        {"bad escape", "A : T { S = \"a\\qb\" }",
         "line 1, column 16: unknown escape \\q in a string (use \\\", \\\\ or \\xHH)"},
        {"an escape of a control character", std::string("A : T { S = \"a\\\0b\" }", 20),
         "line 1, column 16: unknown escape \\ before byte 0x00 in a string (use \\\", \\\\ or \\xHH)"},
        {"an escape of a character beyond ASCII", "A : T { S = \"a\\\xC3\xA9\" }",
         "line 1, column 16: unknown escape \\ before byte 0xC3 in a string (use \\\", \\\\ or \\xHH)"},
        {"a backslash at a line end", "A : T { S = \"a\\\nb\" }", "line 1, column 13: unterminated string"},
        {"\\x with one digit", "A : T { S = \"\\x4\" }",
         "line 1, column 15: \\x must be followed by two hexadecimal digits"},
        {"\\x with a bad digit", "A : T { S = \"\\xg0\" }",
         "line 1, column 15: \\x must be followed by two hexadecimal digits"},
        {"\\x at the end", "A : T { S = \"\\x", "line 1, column 15: \\x must be followed by two hexadecimal digits"},

        {"letters after digits", "A : T { N = 12ab }", "line 1, column 13: bad number '12ab'"},
        {"a fraction", "A : T { N = 1.5 }", "line 1, column 13: bad number '1.5'"},
        {"bad hexadecimal digit", "A : T { N = 0xG1 }", "line 1, column 13: bad number '0xG1'"},
        {"no hexadecimal digits", "A : T { N = 0x }", "line 1, column 13: bad number '0x'"},
        {"a minus alone", "A : T { N = - }", "line 1, column 13: bad number '-'"},
        {"two minus signs", "A : T { N = --1 }", "line 1, column 13: bad number '-'"},
        {"above the largest", "A : T { N = 2147483648 }",
         "line 1, column 13: number 2147483648 does not fit in 32 bits"},
        {"below the smallest", "A : T { N = -2147483649 }",
         "line 1, column 13: number -2147483649 does not fit in 32 bits"},
        {"hexadecimal above 32 bits", "A : T { N = 0x100000000 }",
         "line 1, column 13: number 0x100000000 does not fit in 32 bits"},
        {"negative hexadecimal below", "A : T { N = -0x80000001 }",
         "line 1, column 13: number -0x80000001 does not fit in 32 bits"},
        {"beyond 64 bits", "A : T { N = 99999999999999999999 }",
         "line 1, column 13: number 99999999999999999999 does not fit in 32 bits"},

        {"odd hexadecimal digits", "A : T { B = <0 1 2> }",
         "line 1, column 19: binary data has an odd number of hexadecimal digits"},
        {"bad digit in binary data", "A : T { B = <0g> }",
         "line 1, column 15: expected a hexadecimal digit or '>' in binary data, found 'g'"},
        {"unclosed binary data", "A : T { B = <00",
         "line 1, column 13: the layout ends inside binary data: '>' is missing"},
        {"unclosed set", "A : T { S = [a, b", "line 1, column 13: the layout ends inside a set: ']' is missing"},
        {"unclosed empty set", "A : T { S = [", "line 1, column 13: the layout ends inside a set: ']' is missing"},
        {"set ends after a comma", "A : T { S = [a,\n",
         "line 1, column 13: the layout ends inside a set: ']' is missing"},
        {"set without commas", "A : T { S = [a b] }",
         "line 1, column 16: expected ',' or ']' between set members, found 'b'"},
        {"set member not an identifier", "A : T { S = [a, 1] }", "line 1, column 17: expected a set member, found '1'"},
        {"set with a trailing comma", "A : T { S = [a,] }", "line 1, column 16: expected a set member, found ']'"},
        {"unclosed list", "A : T { L = (\"a\"",
         "line 1, column 13: the layout ends inside a list of strings: ')' is missing"},
        {"list item not a string", "A : T { L = (\"a\" 1) }",
         "line 1, column 18: expected a string or ')' in a list of strings, found '1'"},

        {"a byte that is not UTF-8", "A : T { S = \"\xE9t\xE9\" }",
         "line 1, column 14: byte 0xE9 in a string is not UTF-8"},
        {"a character cut short at the end", "A : T { S = \"\xE2\x82",
         "line 1, column 14: byte 0xE2 in a string is not UTF-8"},
        {"an overlong form", "A : T { S = \"\xC1\x81\" }", "line 1, column 14: byte 0xC1 in a string is not UTF-8"},
        {"a character outside code page 1252", "A : T { S = \"\xC3\xA4\xE2\x82\xAC\xC4\x80\" }",
         "line 1, column 16: U+0100 in a string is not a character of code page 1252"},
        {"a byte that code page 1252 leaves undefined, as its code point", "A : T { S = \"\xC2\x81\" }",
         "line 1, column 14: U+0081 in a string is not a character of code page 1252"},
        {"an emoji", "A : T {\n S = \"\xF0\x9F\x98\x80\" }",
         "line 2, column 7: U+1F600 in a string is not a character of code page 1252"},
        {"columns count characters", "A : T { S = \"\xC3\xA9\xC3\xA9\" N 1 }",
         "line 1, column 20: expected '=' after the property name N, found '1'"},
        {"a character beyond ASCII outside a string", "A : T { \xC3\x89 = 1 }",
         "line 1, column 9: expected a property or component name, found byte 0xC3"},

        {"lines ended by CR alone", "A : T {\r\r  N 1\r}",
         "line 3, column 5: expected '=' after the property name N, found '1'"},
        {"only comments ended by CR alone", "# nothing\r# at all\r", "line 3, column 1: the layout is empty"},
        {"a string ended by CR alone", "A : T {\r S = \"abc\r}", "line 2, column 6: unterminated string"},

        // A name or value is quoted cut to a readable length, saying where.
        {"a long name", "A : T { " + std::string(2000000, 'N') + " 1 }",
         "line 1, column 2000010: expected '=' after the property name " + std::string(60, 'N') +
             "... (cut after 60 of its 2000000 characters), found '1'"},
        {"a long number", "A : T { N = 1" + std::string(99, 'x') + " }",
         "line 1, column 13: bad number '1" + std::string(59, 'x') + "...' (cut after 60 of its 100 characters)"},
        {"a long component", "A : T { " + std::string(61, 'B') + " : U {",
         "line 1, column 76: the layout ends inside " + std::string(60, 'B') +
             "... (cut after 60 of its 61 characters): '}' is missing"},

        {"nested 65 deep", Nested(65), "line 65, column 1: components are nested more than 64 deep"},
        {"place after CRLF lines", "A : T {\r\n\r\n  N 1\r\n}",
         "line 3, column 5: expected '=' after the property name N, found '1'"},
    };
    // Exact comparison makes the wording of the parser's messages part of what is tested, so a
    // changed message needs its row changed as well. The description is printed on failure because
    // several rows share one message.
    for (const TBadLayout& c : cases) EXPECT_EQ(ErrorOf(c.Text), "layout TTEST, " + c.Message) << c.What;
}

TEST(LayoutErrors, AValidLayoutCutAnywhereBeforeItsLastBraceIsAnError)
{
    // The uncut layout has to parse first. If it already had a fault, every cut behind that fault
    // would give an error and the loop would show nothing.
    ASSERT_EQ(ErrorOf(Everything), "");
    std::size_t lastBrace = Everything.rfind('}');
    // The longest cut lacks just the root's closing brace and the newline behind it. One byte more
    // would give a complete layout, since the final newline is not needed, so the loop ends there.
    for (std::size_t length = 0; length <= lastBrace; ++length) {
        // The view stops in the middle of a longer string, with no terminator at its end. A parser
        // that ignored the length would find the rest of the layout there and report no error.
        std::string message = ErrorOf(std::string_view(Everything).substr(0, length));
        EXPECT_TRUE(message.starts_with("layout TTEST, line ")) << "cut at " << length << ": " << message;
    }
}

// An empty message is accepted because some replacements do no harm, such as a letter changed
// within the comment on the first line or a byte replaced by itself.
TEST(LayoutErrors, ALayoutWithAnyByteReplacedParsesOrRaisesAReadError)
{
    // Each replacement opens, closes or breaks some construct; none may crash or hang.
    const char awkward[] = {'\0', '"', '\\', '{', '}', ':', '=', '.', '#', '\n',
                            '[',  ']', '(',  ')', '<', '>', '-', 'x', '0', '\xFF'};
    for (std::size_t at = 0; at < Everything.size(); ++at) {
        for (char replacement : awkward) {
            // A new copy for each replacement, so that exactly one byte differs from the valid
            // layout at any time.
            std::string damaged = Everything;
            damaged[at] = replacement;
            // An exception other than EReadError is not caught in ErrorOf and ends the test as a
            // failure, so what is accepted is either a parsed layout or a message with a place.
            std::string message = ErrorOf(damaged);
            EXPECT_TRUE(message.empty() || message.starts_with("layout TTEST, line "))
                << "byte " << at << " replaced: " << message;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The build's form: <@file> where binary data stands

std::vector<TLayoutEmbedding> EmbeddingsOf(std::string_view text)
{
    // The parser fills the list passed to it and the tree it returns is dropped. A fault in the
    // text leaves as an exception, and the caller then gets no list at all.
    std::vector<TLayoutEmbedding> embeddings;
    ParseLayoutSource(text, "TTEST", embeddings);
    return embeddings;
}

TEST(LayoutSource, AnEmbeddingIsBinaryDataNamingAFileWithItsPlaceAndExtent)
{
    // The same notation appears in a comment and in a string, where it must not count. The two
    // real ones stand at different depths, which shows that one list collects them from the whole
    // tree in the order of the text.
    const std::string text =
        "# <@not.ico> in a comment\nA : T {\n  S = \"<@not.ico>\"\n  I = <@flask.ico>\n"
        "  B : U { J = <@x> K = <00> }\n}";
    const std::vector<TLayoutEmbedding> embeddings = EmbeddingsOf(text);
    ASSERT_EQ(embeddings.size(), 2u);
    EXPECT_EQ(embeddings[0].Name, "flask.ico");
    EXPECT_EQ(embeddings[0].Where, (TLayoutPosition{4, 7}));
    // Begin and End are offsets in the text, with End one past the closing '>', so their
    // difference is the length of the whole notation with its brackets.
    EXPECT_EQ(text.substr(embeddings[0].Begin, embeddings[0].End - embeddings[0].Begin), "<@flask.ico>");
    EXPECT_EQ(embeddings[1].Name, "x");
    EXPECT_EQ(embeddings[1].Where, (TLayoutPosition{5, 15}));
    std::vector<TLayoutEmbedding> none;
    // A second parse of the same text, this time for the tree. An embedding stands there as binary
    // data without any bytes, because the parser records the file's name but does not load it. The
    // data written out as <00> in the child keeps its byte.
    const TLayoutObject root = ParseLayoutSource(text, "TTEST", none);
    EXPECT_EQ(root.Properties[0].Value.Text, "<@not.ico>");
    EXPECT_EQ(root.Properties[1].Value.Kind, TValueKind::Bytes);
    EXPECT_TRUE(root.Properties[1].Value.Bytes.empty());
    EXPECT_EQ(root.Children[0].Properties[1].Value.Bytes, std::vector<Byte>{0});
}

TEST(LayoutSource, AnEmbeddingIsAnErrorOutsideTheBuildAndWhereMalformed)
{
    // Without a list for embeddings the parser allows nothing but digits in binary data, so the
    // fault is the '@' at column 14, right behind the '<'.
    EXPECT_EQ(ErrorOf("A : T { I = <@flask.ico> }"),
              "layout TTEST, line 1, column 14: expected a hexadecimal digit or '>' in binary data, found '@'");
    // A missing name or end is reported at the '<', while a character not allowed in a name is
    // reported at its own place: in "<@a b>" beginning at column 13 the blank is at 16. The
    // literal with \x1B is split in two because the b after it is a hexadecimal digit and would be
    // read as part of the escape.
    const TBadLayout cases[] = {
        {"no name", "A : T {\n I = <@> }", "line 2, column 6: <@> names no file"},
        {"no end", "A : T {\n I = <@flask.ico\n}", "line 2, column 6: '>' is missing after the file name in <@"},
        {"a blank in the name", "A : T { I = <@a b> }", "line 1, column 16: a file name in <@...> holds no blanks"},
        {"a NUL in the name", std::string("A : T { I = <@flask.ico\0x> }", 29),
         "line 1, column 24: a file name in <@...> holds no control characters, found byte 0x00"},
        {"a control character in the name",
         "A : T { I = <@a\x1B"
         "b> }",
         "line 1, column 16: a file name in <@...> holds no control characters, found byte 0x1B"},
        {"in a set", "A : T { I = [<@a>] }", "line 1, column 14: expected a set member, found '<'"},
    };
    for (const TBadLayout& c : cases) {
        // ErrorOf cannot be used here. It parses without a list for embeddings and would stop at
        // the '@' before reaching the faults in the name.
        try {
            EmbeddingsOf(c.Text);
            ADD_FAILURE() << c.What << " parsed";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().str(), "layout TTEST, " + c.Message) << c.What;
        }
    }
}

// A compiled layout's first line names its source, and its lines count from the next one.
TEST(CompiledLayouts, TheSourceLineNamesTheFileAndIsNotCounted)
{
    const TLayoutText compiled = CompiledLayout("#source events/Demo.layout\r\nA : T {\n N 1 }", "TFORM1");
    EXPECT_EQ(compiled.Source, "events/Demo.layout");
    EXPECT_EQ(compiled.Text, "A : T {\n N 1 }");
    // In all of these the name passed in is used instead. The marker must be written without a
    // blank after the '#', must name something and must be followed by a line end.
    const struct {
        const char* What;
        std::string Text;
        std::string Source;
    } others[] = {
        {"no source line", "A : T { }", "TFORM1"},
        {"another comment", "# source x\nA : T { }", "TFORM1"},
        {"nothing after it", "#source x", "TFORM1"},
        {"an empty name", "#source \nA : T { }", "TFORM1"},
    };
    for (const auto& c : others) EXPECT_EQ(CompiledLayout(c.Text, "TFORM1").Source, c.Source) << c.What;
    // This writes the line that CompiledLayout reads. Its newline is part of the form: without it
    // the layout would run on in the same line, and no source would be recognised.
    EXPECT_EQ(SourceLine("blank/Nada.layout"), "#source blank/Nada.layout\n");
}

}  // namespace
