// The shared pieces of read errors: the place, characters and hexadecimal as messages show them,
// and reading a whole file.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

namespace {

TEST(Diagnostics, ThePlaceComesBeforeTheFault)
{
    try {
        // The position is given as line, then column. The source's name is passed as it should
        // appear and the fault follows the colon unchanged.
        RaiseReadError("layout TFORM1", {3, 7}, "bad number '1x'");
        FAIL() << "no error raised";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message().str(), "layout TFORM1, line 3, column 7: bad number '1x'");
    }
}

TEST(Diagnostics, CharactersShowAsThemselvesOnlyWhenPrintable)
{
    // The blank and '~' are the two ends of printable ASCII, and 0x7F is the first character past
    // it. Where char is signed, 0xE9 and 0xFF are negative, so they come out with two digits only
    // if they are taken as unsigned bytes.
    const struct {
        char Character;
        const char* Shown;
    } cases[] = {{'a', "'a'"},          {' ', "' '"},          {'~', "'~'"},
                 {'\'', "'''"},         {'\0', "byte 0x00"},   {'\t', "byte 0x09"},
                 {'\x7F', "byte 0x7F"}, {'\xE9', "byte 0xE9"}, {'\xFF', "byte 0xFF"}};
    for (const auto& c : cases) EXPECT_EQ(ShownChar(c.Character), c.Shown);
}

// A value quoted from the input keeps a message one line of text of a readable length.
TEST(Diagnostics, AQuotedValueIsOneLineOfTextCutAfterSixtyCharacters)
{
    // Seventy characters of two bytes each. The cut counts characters, so sixty of them, or 120
    // bytes, are left and no character is split.
    std::string longUtf8;
    for (int i = 0; i < 70; ++i) longUtf8 += "\xC3\xA9";
    // A byte 0x80 cannot begin a UTF-8 character, so each one counts as a character and shows as
    // four. The limit applies to the characters of the input: sixty of them give 240 on the
    // screen.
    std::string escaped;
    for (int i = 0; i < 60; ++i) escaped += "\\x80";
    const struct {
        const char* What;
        std::string Text;
        std::string Quoted;
    } cases[] = {
        {"plain", "abc", "'abc'"},
        {"empty", "", "''"},
        {"UTF-8", "D\xC3\xA9mo \xE2\x82\xAC", "'D\xC3\xA9mo \xE2\x82\xAC'"},
        {"a NUL", std::string("a\0b", 3), "'a\\x00b'"},
        {"line ends and a C1 control", "a\r\nb\xC2\x85", "'a\\x0D\\x0Ab\\xC2\\x85'"},
        {"a byte that is not UTF-8", "caf\xE9", "'caf\\xE9'"},
        {"sixty characters", std::string(60, 'a'), "'" + std::string(60, 'a') + "'"},
        {"sixty-one", std::string(61, 'a'), "'" + std::string(60, 'a') + "...' (cut after 60 of its 61 characters)"},
        {"long UTF-8, cut by characters", longUtf8,
         "'" + longUtf8.substr(0, 120) + "...' (cut after 60 of its 70 characters)"},
        {"a long run of bytes that continue no character", std::string(100, '\x80'),
         "'" + escaped + "...' (cut after 60 of its 100 characters)"},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedText(c.Text), c.Quoted) << c.What;
}

TEST(Diagnostics, HexIsUpperCaseAndPaddedToTheWidth)
{
    // The width is a minimum. 0xABC keeps its three digits at width 2, while 0x4E3 gains a leading
    // zero at width 4.
    EXPECT_EQ(Hex(0), "0");
    EXPECT_EQ(Hex(0xABC, 2), "ABC");
    EXPECT_EQ(Hex(0x4E3, 4), "04E3");
    EXPECT_EQ(Hex(std::numeric_limits<std::uint64_t>::max()), "FFFFFFFFFFFFFFFF");
}

TEST(Diagnostics, ReadFileGivesEveryByte)
{
    // The file must have been generated by the build before this test runs. Its content does not
    // matter beyond being binary: finding a NUL shows that reading did not stop at one.
    const std::string bytes = ReadFile(QUORVEL_GENERATED_DIR "/version.bin");
    EXPECT_GT(bytes.size(), 0u);
    EXPECT_NE(bytes.find('\0'), std::string::npos) << "binary data is read whole, NULs included";
}

// Catches the base class, so that failures to read and to write both come back as text. Success
// gives "no error", which matches none of the expected messages and so fails the comparison.
template <class F> std::string ErrorOf(F action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message().str();
    }
    return "no error";
}

// Each failure is one message with the file and the cause; a folder once ended the program.
TEST(Diagnostics, FilesThatCannotBeReadOrWrittenAreNamedWithTheCause)
{
    // The causes are the system's own error texts, and the paths assume Linux: /tmp is a
    // directory, and the memory file opens but fails on reading at address 0, where nothing is
    // mapped. The last path treats a file as a folder.
    const struct {
        const char* Path;
        const char* Message;
    } reads[] = {
        {"/nonexistent/version.txt", "cannot open /nonexistent/version.txt: No such file or directory"},
        {"/tmp", "cannot read /tmp: Is a directory"},
        {"/proc/self/mem", "cannot read /proc/self/mem: Input/output error"},  // open, but no byte reads
        {QUORVEL_GENERATED_DIR "/version.bin/x",
         "cannot open " QUORVEL_GENERATED_DIR "/version.bin/x: Not a directory"},
    };
    for (const auto& c : reads) EXPECT_EQ(ErrorOf([&] { ReadFile(c.Path); }), c.Message) << c.Path;
    EXPECT_EQ(ErrorOf([] { WriteFile("/tmp", "x"); }), "cannot write /tmp: Is a directory");
    EXPECT_EQ(ErrorOf([] { WriteFile("/nonexistent/out", "x"); }),
              "cannot write /nonexistent/out: No such file or directory");
}

}  // namespace
