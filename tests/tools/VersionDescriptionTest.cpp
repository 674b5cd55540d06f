/*
 * Checks that ParseVersionDescription turns the readable text of a version record into a
 * TVersionInfo, or throws an EReadError that names the file, line and column at fault. The parser
 * tests start from the one text in Description and swap a piece of it, so its layout is shared by
 * them: a line added or moved there shifts the line numbers in the expected messages. The last two
 * tests look at the build instead: one compares the generated record and constant with
 * res/version.txt, the other runs VersionCompiler as a process and needs the built tool in place.
 */
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

#include "generated/ProgramVersion.h"
#include "tools/VersionDescription.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The readable description

const std::string Description = R"(# A record for the tests
[Fixed]
FileVersion = 1.2.3.4
ProductVersion = 5.6.7.8
FileFlagsMask = 0x3F
FileFlags = 0x2
FileOS = 0x40004
FileType = 1
FileSubtype = 7
FileDate = 0x123456789ABCDEF0

[Translation]
Language = 0x0409
CodePage = 1252

[Strings]
  # in an order of their own: the record keeps the standard one
Comments = "last \"quoted\" \\ back"
ProductVersion = "5.6.7.8"
CompanyName = "Makers)"
                                "\xC2\xA9"
                                R"("
FileDescription = "A description"
FileVersion = "1.2.3.4"
InternalName = "Inner"
LegalCopyright = "Copyright"
LegalTrademarks = ""
OriginalFilename = ""
ProductName = ""
)";

TEST(VersionDescription, ReadsEveryValue)
{
    // No two of the numbers in the description are alike, so a value that lands in the wrong field
    // fails one of these checks.
    const TVersionInfo info = ParseVersionDescription(Description, "test.txt");
    EXPECT_EQ(info.FileVersion, (TVersionNumber{1, 2, 3, 4}));
    EXPECT_EQ(info.ProductVersion, (TVersionNumber{5, 6, 7, 8}));
    EXPECT_EQ(info.FileFlagsMask, 0x3Fu);
    EXPECT_EQ(info.FileFlags, 0x2u);
    EXPECT_EQ(info.FileOS, 0x40004u);
    EXPECT_EQ(info.FileType, 1u);
    EXPECT_EQ(info.FileSubtype, 7u);
    EXPECT_EQ(info.FileDate, 0x123456789ABCDEF0u);
    EXPECT_EQ(info.Language, 0x0409);
    EXPECT_EQ(info.CodePage, 1252);
    const std::vector<TVersionString> strings = {
        {"CompanyName", "Makers\xA9"},   {"FileDescription", "A description"},
        {"FileVersion", "1.2.3.4"},      {"InternalName", "Inner"},
        {"LegalCopyright", "Copyright"}, {"LegalTrademarks", ""},
        {"OriginalFilename", ""},        {"ProductName", ""},
        {"ProductVersion", "5.6.7.8"},   {"Comments", "last \"quoted\" \\ back"},
    };
    EXPECT_EQ(info.Strings, strings);
}

TEST(VersionDescription, LineEndsAndBlanksDoNotMatter)
{
    std::string crlf;
    // Both branches have to be std::string for the conditional to have one type. A blank line
    // becomes a bare "\r\n", so this also covers a line that holds nothing but a carriage return.
    for (char c : Description) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ParseVersionDescription(crlf, "crlf.txt"), ParseVersionDescription(Description, "test.txt"));

    std::string spaced = Description;
    // 16 is the length of the text looked for. Were that text gone from Description, find would
    // give npos and replace would throw std::out_of_range, so the test cannot pass on an unchanged
    // text.
    spaced.replace(spaced.find("FileOS = 0x40004"), 16, "\t FileOS\t=   0x40004 \t");
    EXPECT_EQ(ParseVersionDescription(spaced, "spaced.txt"), ParseVersionDescription(Description, "test.txt"));
}

TEST(VersionDescription, LargestNumbersFit)
{
    std::string text = Description;
    // The largest value of 64 bits, written in decimal where Description has hexadecimal, so both
    // notations are read for this field. One more, 18446744073709551616, is the Over64Bits case
    // below.
    text.replace(text.find("0x123456789ABCDEF0"), 18, "18446744073709551615");
    // The search text includes " = " because FileFlagsMask comes first in the description and
    // starts with the same letters.
    text.replace(text.find("FileFlags = 0x2"), 15, "FileFlags = 0xFFFFFFFF");
    const TVersionInfo info = ParseVersionDescription(text, "test.txt");
    EXPECT_EQ(info.FileDate, ~std::uint64_t(0));
    EXPECT_EQ(info.FileFlags, 0xFFFFFFFFu);
}

// One edit of Description and the error it must lead to. Only the first occurrence of From is
// replaced, so From must be long enough to hit the intended line.
struct TBadDescription {
    const char* Name;
    std::string From;     // text of Description to replace...
    std::string To;       // ...with this
    std::string Message;  // the expected start of the message
};

const std::vector<TBadDescription> BadDescriptions = {
    {"UnknownKey", "FileOS =", "FileOs =", "test.txt, line 7, column 1: unknown key FileOs in [Fixed]"},
    {"UnknownStringKey", "ProductName", "Product", "test.txt, line 27, column 1: unknown key Product in [Strings]"},
    {"BadNumber", "0x40004", "0x4z", "test.txt, line 7, column 10: FileOS: \"0x4z\" is not a number"},
    {"EmptyNumber", "FileType = 1", "FileType =", "test.txt, line 8, column 11: FileType: \"\" is not a number"},
    {"BareHexPrefix", "FileType = 1", "FileType = 0x", "test.txt, line 8, column 12: FileType: \"0x\" is not a number"},
    {"Negative", "FileType = 1", "FileType = -1", "test.txt, line 8, column 12: FileType: \"-1\" is not a number"},
    {"Over16Bits", "Language = 0x0409", "Language = 0x10000",
     "test.txt, line 13, column 12: Language: 0x10000 is out of range (at most 0xFFFF)"},
    {"Over32Bits", "FileOS = 0x40004", "FileOS = 4294967296",
     "test.txt, line 7, column 10: FileOS: 4294967296 is out of range (at most 0xFFFFFFFF)"},
    {"Over64Bits", "0x123456789ABCDEF0", "18446744073709551616",
     "test.txt, line 10, column 12: FileDate: 18446744073709551616 is out of range"},
    {"ThreePartVersion", "1.2.3.4\n", "1.2.3\n",
     "test.txt, line 3, column 15: FileVersion: \"1.2.3\" is not a version"},
    {"FivePartVersion", "1.2.3.4\n", "1.2.3.4.5\n",
     "test.txt, line 3, column 15: FileVersion: \"1.2.3.4.5\" is not a version"},
    {"VersionPartTooBig", "5.6.7.8\n", "5.6.7.65536\n",
     "test.txt, line 4, column 18: ProductVersion: \"5.6.7.65536\" is not a version"},
    {"EmptyVersionPart", "1.2.3.4\n", "1..3.4\n",
     "test.txt, line 3, column 15: FileVersion: \"1..3.4\" is not a version"},
    {"DuplicateKey", "FileType = 1", "FileOS = 1",
     "test.txt, line 8, column 1: FileOS appears a second time in [Fixed] (first on line 7)"},
    {"DuplicateSection", "[Translation]", "[Fixed]",
     "test.txt, line 12, column 1: section [Fixed] appears a second time (first on line 2)"},
    {"MissingKey", "FileDate = 0x123456789ABCDEF0", "# no date", "test.txt, line 2, column 1: [Fixed] has no FileDate"},
    {"MissingString", "ProductName = \"\"", "", "test.txt, line 16, column 1: [Strings] has no ProductName"},
    {"MissingSection", "[Translation]\nLanguage = 0x0409\nCodePage = 1252\n", "",
     "test.txt, line 25, column 1: no [Translation] section"},
    {"UnknownSection", "[Translation]", "[Other]", "test.txt, line 12, column 1: unknown section [Other]"},
    {"UnclosedHeader", "[Translation]", "[Translation",
     "test.txt, line 12, column 1: section header has no closing ']'"},
    {"KeyBeforeSection", "# A record for the tests", "FileOS = 1",
     "test.txt, line 1, column 1: FileOS comes before any [Section] header"},
    {"NoEquals", "FileOS = 0x40004", "FileOS 0x40004", "test.txt, line 7, column 1: expected \"Key = value\""},
    {"NoKey", "FileOS = 0x40004", " = 0x40004", "test.txt, line 7, column 2: no key before '='"},
    {"Unquoted", "\"Inner\"", "Inner",
     "test.txt, line 23, column 16: InternalName: expected a string in double quotes"},
    {"Unterminated", "\"Inner\"", "\"Inner",
     "test.txt, line 23, column 16: InternalName: the string has no closing quote"},
    {"EndsInBackslash", "\"Inner\"", "\"Inner\\\"",
     "test.txt, line 23, column 16: InternalName: the string has no closing quote"},
    {"AfterQuote", "\"Inner\"", "\"Inner\" # note",
     "test.txt, line 23, column 23: InternalName: text after the closing quote"},
    {"UnknownEscape", "\"Inner\"", "\"In\\ner\"",
     "test.txt, line 23, column 19: InternalName: unknown escape, 'n' after a backslash"},
    {"ControlCharacter", "\"Inner\"", "\"In\tner\"",
     "test.txt, line 23, column 19: InternalName: a control character, U+0009, in the string"},
    {"VersionStringDiffers", "FileVersion = \"1.2.3.4\"", "FileVersion = \"1.2\"",
     "test.txt, line 22, column 15: FileVersion \"1.2\" differs from the FileVersion number in [Fixed], 1.2.3.4"},
};

class VersionDescriptionBad : public testing::TestWithParam<TBadDescription> {};

// Makes the edit, then expects EReadError. An exception of another type is not caught here and
// fails the case through the test framework.
TEST_P(VersionDescriptionBad, NamesTheLineAndFault)
{
    std::string text = Description;
    const std::size_t at = text.find(GetParam().From);
    // Stops the case when From is no longer in Description; without this, replace would throw and
    // the report would not show which text was missing.
    ASSERT_NE(at, std::string::npos) << GetParam().From;
    text.replace(at, GetParam().From.size(), GetParam().To);
    try {
        ParseVersionDescription(text, "test.txt");
        FAIL() << "accepted:\n" << text;
    } catch (const EReadError& error) {
        const std::string message = error.Message().str();
        // Only the start is compared, so a row can leave out the explanation that ends some
        // messages, such as the "(four numbers from 0 to 65535 joined by dots)" after "is not a
        // version". A message shorter than expected still fails, since substr then gives all of
        // it.
        EXPECT_EQ(message.substr(0, GetParam().Message.size()), GetParam().Message) << message;
    }
}

// Name becomes part of the test's name, so it must be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Descriptions, VersionDescriptionBad, testing::ValuesIn(BadDescriptions),
                         [](const auto& info) { return std::string(info.param.Name); });

// The description is UTF-8; the record holds code page 1252, each character exactly or an error at
// its place. Columns count characters: "€" is one.
TEST(VersionDescription, TextIsCodePage1252ExactlyOrAnErrorAtItsPlace)
{
    const auto internalName = [](const std::string& quoted) {
        std::string text = Description;
        text.replace(text.find("\"Inner\""), 7, quoted);
        return text;
    };
    // Quoted is what the description says, in UTF-8; Stored is what the record must hold, one byte
    // for each character.
    const struct {
        const char* What;
        std::string Quoted;
        std::string Stored;
    } good[] = {
        {"euro sign", "\"\xE2\x82\xAC 5\"", "\x80 5"},
        {"the code page's block of 0x80 to 0x9F", "\"\xE2\x80\x9A\xC5\xB8\xE2\x84\xA2\"", "\x82\x9F\x99"},
        {"Latin-1", "\"\xC3\xA9t\xC3\xA9 \xC2\xA0\xC3\xBF\"", "\xE9t\xE9 \xA0\xFF"},
        {"the limit of one string", "\"" + std::string(30000, 'x') + "\"", std::string(30000, 'x')},
    };
    for (const auto& c : good) {
        const TVersionInfo info = ParseVersionDescription(internalName(c.Quoted), "test.txt");
        // Index 3 is InternalName in the record's own order, as ReadsEveryValue lists it, not its
        // place in the description.
        EXPECT_EQ(info.Strings[3].Value, AnsiString(c.Stored)) << c.What;
    }
    // These messages are compared whole, not by their start. In the last row, the block's 140034
    // bytes are 6 for its three leading 16-bit fields, 26 for the 13 UTF-16 units of the name with
    // its terminator, and 140002 for 70001 units of value. The accepted string of 30000 characters
    // needs 60034 by the same sum.
    const struct {
        const char* What;
        std::string Quoted;
        std::string Message;
    } bad[] = {
        {"beyond the code page", "\"ab\xE4\xB8\xAD\"",
         "test.txt, line 23, column 19: InternalName: U+4E2D is not a character of code page 1252"},
        {"after a character of three bytes", "\"\xE2\x82\xAC\xF0\x9F\x98\x80\"",
         "test.txt, line 23, column 18: InternalName: U+1F600 is not a character of code page 1252"},
        {"a byte the code page leaves undefined", "\"\xC2\x81\"",
         "test.txt, line 23, column 17: InternalName: a control character, U+0081, in the string"},
        {"a byte of code page 1252 as written before", "\"Makers\xA9\"",
         "test.txt, line 23, column 23: InternalName: byte 0xA9 is not UTF-8"},
        {"a sequence cut short", "\"\xE2\x82\"", "test.txt, line 23, column 17: InternalName: byte 0xE2 is not UTF-8"},
        {"an overlong form", "\"\xC0\xA2\"", "test.txt, line 23, column 17: InternalName: byte 0xC0 is not UTF-8"},
        {"a surrogate", "\"\xED\xA0\x80\"", "test.txt, line 23, column 17: InternalName: byte 0xED is not UTF-8"},
        {"a string too long for the record", "\"" + std::string(70000, 'x') + "\"",
         "test.txt, line 23, column 16: InternalName: the string is too long for the record (version record: block "
         "\"InternalName\" is 140034 bytes, more than the 65535 a block can hold)"},
    };
    for (const auto& c : bad) {
        try {
            ParseVersionDescription(internalName(c.Quoted), "test.txt");
            // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and
            // skip the rows that follow.
            ADD_FAILURE() << "accepted " << c.What;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().str(), c.Message) << c.What;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// What the build makes of res/version.txt

TEST(GeneratedVersion, TheProgramsConstantIsTheRecordsFileVersion)
{
    const std::string path = QUORVEL_GENERATED_DIR "/version.bin";
    const std::string file = ReadFile(path);
    // Decodes the bytes the build wrote instead of parsing the description again, so that the
    // record itself is under test.
    const TVersionInfo record = DecodeVersionInfo(std::vector<Byte>(file.begin(), file.end()), path);
    EXPECT_EQ(VersionText(record.FileVersion), ProgramVersion);
    // Compares every value of the record with a fresh reading of its source, so a record generated
    // from an older res/version.txt fails here.
    EXPECT_EQ(ParseVersionDescription(ReadFile(QUORVEL_SOURCE_DIR "/res/version.txt"), "version.txt"), record);
}

// A description that the build cannot use stops it: VersionCompiler says where and why, exits 1
// and leaves neither a record nor a header behind, not even those of an earlier run.
TEST(VersionCompiler, ABadDescriptionStopsTheBuildAndLeavesNoOutput)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const std::filesystem::path dir = directory.path().toStdString();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the compiler starts. The version has two numbers instead of four.
    std::ofstream(dir / "version.txt") << "[Fixed]\nFileVersion = 1.2\n";
    // Stand for the output of an earlier run. Without them the checks at the end would pass even
    // if the compiler merely wrote nothing.
    for (const char* stale : {"version.bin", "ProgramVersion.h"}) std::ofstream(dir / stale) << "stale";

    // Declared after the directory, so it is destroyed first and the process is gone before its
    // files are removed.
    QProcess compiler;
    compiler.start(QUORVEL_TOOLS_DIR "/VersionCompiler", {QString::fromStdString((dir / "version.txt").string()),
                                                          QString::fromStdString((dir / "version.bin").string()),
                                                          QString::fromStdString((dir / "ProgramVersion.h").string())});
    // False if the program could not start or is still running after ten seconds; the exit code
    // means something only once it has finished.
    ASSERT_TRUE(compiler.waitForFinished(10000));
    EXPECT_EQ(compiler.exitCode(), 1);
    // The whole of standard error is compared, so an extra line fails too. Column 15 follows the
    // 14 characters of "FileVersion = ".
    EXPECT_EQ(compiler.readAllStandardError().toStdString(),
              "VersionCompiler: " + (dir / "version.txt").string() +
                  ", line 2, column 15: FileVersion: \"1.2\" is not a version (four numbers from 0 to 65535 "
                  "joined by dots)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "version.bin"));
    EXPECT_FALSE(std::filesystem::exists(dir / "ProgramVersion.h"));
}

}  // namespace
