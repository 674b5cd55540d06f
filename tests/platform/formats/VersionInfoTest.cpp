/*
 * Checks EncodeVersionInfo and DecodeVersionInfo against a record layout worked out byte by byte,
 * then against each other. TinyRecord() is the common starting point: the layout tests read its
 * encoded bytes through WordAt, DwordAt and KeyAt, and the malformed cases damage those same bytes
 * at fixed offsets and compare the error text. A change to TinyRecord() that moves a block
 * therefore also moves the offsets in TinyLayout, the padding list and MalformedRecords. The last
 * test decodes a record file made by the build and needs that file to exist when it runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

#include "platform/formats/VersionInfo.h"

namespace {

// Reads a word low byte first, so bytes 0xBD 0x04 give 0x04BD. The checked at() turns an offset
// past the end into an exception instead of a stray read.
Word WordAt(const std::vector<Byte>& bytes, std::size_t at) { return Word(bytes.at(at) | bytes.at(at + 1) << 8); }

std::uint32_t DwordAt(const std::vector<Byte>& bytes, std::size_t at)
{
    // The high word is widened before the shift: as an int, 0xFEEF shifted by 16 would not fit.
    return WordAt(bytes, at) | std::uint32_t(WordAt(bytes, at + 2)) << 16;
}

// Writes low byte first, the inverse of WordAt. Both bytes must already exist, since at() does not
// grow the vector.
void PutWord(std::vector<Byte>& bytes, std::size_t at, Word value)
{
    bytes.at(at) = Byte(value & 0xFF);
    bytes.at(at + 1) = Byte(value >> 8);
}

// Collects words up to the terminating NUL, which is not part of the result. A key without one
// ends in the exception from WordAt once the bytes run out.
std::u16string KeyAt(const std::vector<Byte>& bytes, std::size_t at)
{
    std::u16string key;
    for (; WordAt(bytes, at) != 0; at += 2) key += char16_t(WordAt(bytes, at));
    return key;
}

// Every fixed number differs from the others, so that a field written to the wrong place shows.
TVersionInfo TinyRecord()
{
    TVersionInfo info;
    info.FileVersion = {1, 2, 3, 4};
    info.ProductVersion = {5, 6, 7, 8};
    info.FileFlagsMask = 0x3F;
    info.FileFlags = 0x2;
    info.FileOS = 0x40004;
    info.FileType = 0x1;
    info.FileSubtype = 0x7;
    // The two halves differ, so writing them in the wrong order shows.
    info.FileDate = 0x123456789ABCDEF0;
    // Language and code page also form the string table's key, here "040904E4".
    info.Language = 0x0409;
    info.CodePage = 0x04E4;
    // The two strings take different paths: the value of "Ab" starts right after its key, while
    // "Key" needs padding first and has an empty value.
    info.Strings = {{"Ab", "c"}, {"Key", ""}};
    return info;
}

// ---------------------------------------------------------------------------------------------
// The binary record

// The layout of TinyRecord(), worked out by hand from the block rules.
struct TExpectedBlock {
    std::size_t Offset;
    // Counts from the block's header to the end of its value and children, without the padding
    // that follows: StringFileInfo is 94 bytes and ends at 186, though the next block starts at
    // 188.
    Word Length;
    // Counted in words for text, NUL included, and in bytes for binary: "c" gives 2, the
    // translation gives 4.
    Word ValueLength;
    // 1 marks a text block and 0 a binary one.
    Word Type;
    std::u16string Key;
};

// A block is three header words, the key with its NUL, then the value or children on a multiple of
// 4. For the root that is 6 + 16 * 2 = 38, padded to 40, and 40 + 52 = 92 is where the first child
// starts.
const std::vector<TExpectedBlock> TinyLayout = {
    {0, 256, 52, 0, u"VS_VERSION_INFO"},  // key ends at 38; value 40..92
    {92, 94, 0, 1, u"StringFileInfo"},    // ends where its last string ends, at 186
    {128, 58, 0, 1, u"040904E4"},
    {152, 16, 2, 1, u"Ab"},           // value "c" and its NUL: two words
    {168, 18, 1, 1, u"Key"},          // key ends at 182; the empty value's NUL at 184..186
    {188, 68, 0, 1, u"VarFileInfo"},  // starts on the boundary after 186
    {220, 36, 4, 0, u"Translation"},  // value 252..256
};

TEST(VersionRecordLayout, BlocksSitWhereTheRulesPutThem)
{
    const std::vector<Byte> bytes = EncodeVersionInfo(TinyRecord());
    // Asserted, because the reads below rely on the whole record being there.
    ASSERT_EQ(bytes.size(), 256u);
    for (const TExpectedBlock& block : TinyLayout) {
        SCOPED_TRACE("block at " + std::to_string(block.Offset));
        EXPECT_EQ(WordAt(bytes, block.Offset), block.Length);
        EXPECT_EQ(WordAt(bytes, block.Offset + 2), block.ValueLength);
        EXPECT_EQ(WordAt(bytes, block.Offset + 4), block.Type);
        // The key follows the three header words, hence offset 6.
        EXPECT_EQ(KeyAt(bytes, block.Offset + 6), block.Key);
    }
}

TEST(VersionRecordLayout, PaddingIsZeroAndOnlyWhereNeeded)
{
    const std::vector<Byte> bytes = EncodeVersionInfo(TinyRecord());
    // In order: after the root's key, after the key "Key", between StringFileInfo and VarFileInfo,
    // and after the keys "VarFileInfo" and "Translation". Each gap is one word.
    for (std::size_t pad : {38u, 182u, 186u, 218u, 250u}) {
        SCOPED_TRACE("padding at " + std::to_string(pad));
        EXPECT_EQ(bytes.at(pad), 0);
        EXPECT_EQ(bytes.at(pad + 1), 0);
    }
    // "Ab" needs no padding after its key: its value follows at once.
    EXPECT_EQ(WordAt(bytes, 164), u'c');
}

// The fixed information starts at 40 and holds 13 fields of 4 bytes, which fills the 52 bytes up
// to the first child at 92.
TEST(VersionRecordLayout, FixedInfoFields)
{
    const std::vector<Byte> bytes = EncodeVersionInfo(TinyRecord());
    const std::vector<std::pair<std::size_t, std::uint32_t>> fields = {
        {40, 0xFEEF04BD},              // signature
        {44, 0x00010000},              // structure version
        {48, 0x00010002},              // file version 1.2 ...
        {52, 0x00030004},              // ... .3.4
        {56, 0x00050006},              // product version
        {60, 0x00070008}, {64, 0x3F},  // flags mask
        {68, 0x2},                     // flags
        {72, 0x40004},                 // OS
        {76, 0x1},                     // type
        {80, 0x7},                     // subtype
        {84, 0x12345678},              // date, most significant half first
        {88, 0x9ABCDEF0},
    };
    for (auto [offset, value] : fields) EXPECT_EQ(DwordAt(bytes, offset), value) << "at " << offset;
    // Checks the signature's raw bytes as well, so the byte order is not proved by DwordAt alone.
    EXPECT_EQ(std::vector<Byte>(bytes.begin() + 40, bytes.begin() + 44), (std::vector<Byte>{0xBD, 0x04, 0xEF, 0xFE}));
}

TEST(VersionRecordLayout, TranslationIsLanguageThenCodePage)
{
    const std::vector<Byte> bytes = EncodeVersionInfo(TinyRecord());
    // The translation is the last block, so its 4-byte value ends the record: 0x0409 and then
    // 0x04E4, each low byte first.
    EXPECT_EQ(std::vector<Byte>(bytes.end() - 4, bytes.end()), (std::vector<Byte>{0x09, 0x04, 0xE4, 0x04}));
}

TEST(VersionRecordLayout, TextIsCodePage1252AsUtf16)
{
    TVersionInfo info = TinyRecord();
    info.Strings = {{"Ab", "\x80\xA9"}};  // euro sign, copyright sign
    const std::vector<Byte> bytes = EncodeVersionInfo(info);
    // Offset 152 is the block "Ab" and 2 bytes on is its value length. Its value starts at 164, as
    // in TinyLayout.
    EXPECT_EQ(WordAt(bytes, 152 + 2), 3);  // two characters and the NUL
    EXPECT_EQ(WordAt(bytes, 164), 0x20AC);
    EXPECT_EQ(WordAt(bytes, 166), 0x00A9);
    EXPECT_EQ(WordAt(bytes, 168), 0);
}

TEST(VersionRecordRoundTrip, DecodeGivesBackWhatWasEncoded)
{
    TVersionInfo every = TinyRecord();
    std::string high;  // every character of the code page that may stand in a string
    // The counter is an int because a char could not pass 0xFF to end the loop.
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != 0x7F) high += char(c);
    every.Strings.push_back({"All", AnsiString(high)});
    every.FileDate = ~std::uint64_t(0);
    // Largest and zero parts alternate, so a swap of neighbouring words would show.
    every.FileVersion = {0xFFFF, 0, 0xFFFF, 0};

    for (const TVersionInfo& info : {TinyRecord(), every, TVersionInfo{}}) {
        const std::vector<Byte> bytes = EncodeVersionInfo(info);
        EXPECT_EQ(DecodeVersionInfo(bytes, "record"), info);
        // Encoding the decoded record again compares the bytes too, not just the fields that
        // operator== looks at.
        EXPECT_EQ(EncodeVersionInfo(DecodeVersionInfo(bytes, "record")), bytes);
    }
}

TEST(VersionRecordEncode, RefusesWhatTheFormatCannotHold)
{
    TVersionInfo info = TinyRecord();
    // 40000 characters take 80000 bytes as UTF-16, more than the 65535 that a block's length word
    // can hold.
    info.Strings = {{"Huge", AnsiString(std::string(40000, 'x'))}};
    try {
        EncodeVersionInfo(info);
        FAIL() << "a 80000-byte string was encoded";
    } catch (const EReadError& error) {
        // The message must name the block, so that the offending string can be found.
        EXPECT_NE(error.Message().str().find("block \"Huge\""), std::string::npos) << error.Message().str();
    }

    // Each string fits a block, but the table holding both does not.
    info.Strings = {{"A", AnsiString(std::string(20000, 'x'))}, {"B", AnsiString(std::string(20000, 'y'))}};
    // Each value takes about 40000 bytes, so the first length to overflow is that of the table, at
    // over 80000.
    EXPECT_THROW(EncodeVersionInfo(info), EReadError);

    // The explicit length 3 keeps the text after the NUL; without it the string would end at "a".
    info.Strings = {{"Nul", AnsiString(std::string("a\0b", 3))}};
    EXPECT_THROW(EncodeVersionInfo(info), EReadError);
}

// ---------------------------------------------------------------------------------------------
// Malformed records

std::string DecodeError(const std::vector<Byte>& bytes)
{
    // Only EReadError is turned into text. Another exception leaves the helper and fails the test
    // that called it.
    try {
        DecodeVersionInfo(bytes, "tiny.bin");
    } catch (const EReadError& error) {
        return error.Message().str();
    }
    // Matches no expected message, since those start with "tiny.bin", so a record wrongly accepted
    // fails its case.
    return "(no error)";
}

TEST(VersionRecordMalformed, CutAtEveryByte)
{
    const std::vector<Byte> whole = EncodeVersionInfo(TinyRecord());
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::vector<Byte> cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        // From 6 bytes on the header is whole and still says 256, so the root block itself is what
        // runs past the data.
        EXPECT_THROW(DecodeVersionInfo(cut, "cut"), EReadError) << "cut to " << size << " bytes";
        // The same cut with the record's own length made to agree, so that the inner blocks are
        // what is found short.
        if (size < 2) continue;
        // With the length patched the root passes and a later check must refuse. Cut to 200, for
        // example, VarFileInfo at 188 still claims 68 bytes. Sizes 0 and 1 are skipped because
        // they have no room for the length word.
        PutWord(cut, 0, Word(size));
        EXPECT_THROW(DecodeVersionInfo(cut, "cut"), EReadError) << "cut to " << size << " bytes, length patched";
    }
}

TEST(VersionRecordMalformed, NoSingleByteChangeReadsOutOfBoundsOrHangs)
{
    const std::vector<Byte> whole = EncodeVersionInfo(TinyRecord());
    for (std::size_t at = 0; at < whole.size(); ++at)
        for (Byte value : {0x00, 0x01, 0x7F, 0xFF}) {
            // Starts from the whole record each time, so exactly one byte is touched. Where the
            // value equals the byte already there, the record stays valid and must simply decode.
            std::vector<Byte> changed = whole;
            changed[at] = value;
            try {
                DecodeVersionInfo(changed, "changed");
            } catch (const EReadError&) {
                // Refusing is fine; anything else is not.
            }
        }
}

struct TMalformed {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    // Damages a freshly encoded TinyRecord() in place.
    std::function<void(std::vector<Byte>&)> Spoil;
    const char* Message;  // the expected start of the message
};

// Offsets come from TinyLayout, and each case breaks one rule while what is checked before it
// stays valid. PastParent, for example, gives "Key" at 168 a length of 30, so it would end at 198
// though its table ends at 186. BeyondCodePage sets the high byte of 'c' (0x63) to 0x4E, which
// makes U+4E63.
const std::vector<TMalformed> MalformedRecords = {
    {"Empty", [](auto& b) { b.clear(); }, "tiny.bin, offset 0: block header cut short: 0 of 6 bytes"},
    {"RootKey", [](auto& b) { b[6] = 'X'; }, "tiny.bin, offset 6: the record's key is \"XS_VERSION_INFO\""},
    {"RootAsText", [](auto& b) { b[4] = 1; }, "tiny.bin, offset 4: the fixed file information is marked as text"},
    {"FixedSize", [](auto& b) { b[2] = 48; }, "tiny.bin, offset 2: the fixed file information is 48 bytes, not 52"},
    {"Signature", [](auto& b) { b[40] = 0; }, "tiny.bin, offset 40: signature 0xFEEF0400"},
    {"StructVersion", [](auto& b) { b[46] = 2; }, "tiny.bin, offset 44: fixed file information version 0x00020000"},
    {"ZeroLength", [](auto& b) { PutWord(b, 152, 0); }, "tiny.bin, offset 152: block length 0 is less than"},
    {"PastParent", [](auto& b) { PutWord(b, 168, 30); },
     "tiny.bin, offset 168: block of 30 bytes runs past the end of its parent at offset 186"},
    {"PastData", [](auto& b) { PutWord(b, 0, 300); },
     "tiny.bin, offset 0: block of 300 bytes runs past the end of the data at offset 256"},
    {"KeyWithoutNul", [](auto& b) { PutWord(b, 152, 10); }, "tiny.bin, offset 158: block key has no terminating NUL"},
    {"ValuePastBlock", [](auto& b) { PutWord(b, 154, 3); },
     "tiny.bin, offset 154: value of 6 bytes runs past the end of block \"Ab\""},
    // The block ends with its key, before the boundary where the value would start.
    {"ValueAfterBlockEnd", [](auto& b) { PutWord(b, 168, 14); },
     "tiny.bin, offset 170: value of 2 bytes runs past the end of block \"Key\" at offset 182"},
    {"BlockType", [](auto& b) { b[96] = 2; }, "tiny.bin, offset 96: block type 2 is neither"},
    {"ContainerValue", [](auto& b) { PutWord(b, 94, 1); },
     "tiny.bin, offset 94: \"StringFileInfo\" has a value of length 1"},
    {"UnknownChild", [](auto& b) { b[194] = 'W'; }, "tiny.bin, offset 194: unknown block \"WarFileInfo\""},
    {"TableKeyNotHex", [](auto& b) { b[134] = 'G'; },
     "tiny.bin, offset 134: string table key \"G40904E4\" is not 8 hex digits"},
    {"TableKeyMismatch", [](auto& b) { b[134] = '1'; },
     "tiny.bin, offset 134: string table 140904E4 does not match the translation 040904E4"},
    {"StringAsBinary", [](auto& b) { b[156] = 0; }, "tiny.bin, offset 156: string \"Ab\" is marked as binary"},
    {"StringWithoutNul", [](auto& b) { b[166] = 'd'; }, "tiny.bin, offset 166: string \"Ab\" does not end in a NUL"},
    {"NulInString", [](auto& b) { b[164] = 0; }, "tiny.bin, offset 164: string \"Ab\" has a NUL inside its value"},
    {"BeyondCodePage", [](auto& b) { b[165] = 0x4E; },
     "tiny.bin, offset 164: character U+4E63 is not in code page 1252"},
    {"DuplicateString",
     [](auto& b) {
         // Renames "Key" to "Ab". The shorter key also leaves 4 bytes after the value, as in
         // BytesAfterValue, so the case fixes that the repeated name is reported first.
         PutWord(b, 174, 'A');
         PutWord(b, 176, 'b');
         PutWord(b, 178, 0);
     },
     "tiny.bin, offset 174: string \"Ab\" appears a second time"},
    // "Key" becomes "Ke", whose empty value then ends 4 bytes before the block does.
    {"BytesAfterValue", [](auto& b) { PutWord(b, 178, 0); },
     "tiny.bin, offset 182: \"Ke\" has 4 bytes after its value"},
    {"TranslationSize", [](auto& b) { b[222] = 2; }, "tiny.bin, offset 222: \"Translation\" is 2 bytes, not 4"},
    {"TrailingBytes", [](auto& b) { b.resize(264); }, "tiny.bin, offset 256: 8 bytes follow the end of the record"},
    {"NoVarFileInfo",
     [](auto& b) {
         // Cuts the record just before VarFileInfo at 188. The root's length must follow, or the
         // block would be refused for running past the data.
         b.resize(188);
         PutWord(b, 0, 188);
     },
     "tiny.bin, offset 188: the record has no \"VarFileInfo\""},
};

class VersionRecordMalformedCase : public testing::TestWithParam<TMalformed> {};

TEST_P(VersionRecordMalformedCase, NamesTheOffsetAndFault)
{
    std::vector<Byte> bytes = EncodeVersionInfo(TinyRecord());
    GetParam().Spoil(bytes);
    const std::string message = DecodeError(bytes);
    // Compares only as much of the message as the case gives, so the wording after it may change.
    // The full text is printed on failure.
    EXPECT_EQ(message.substr(0, std::string(GetParam().Message).size()), GetParam().Message) << message;
}

INSTANTIATE_TEST_SUITE_P(Records, VersionRecordMalformedCase, testing::ValuesIn(MalformedRecords),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The record that the build generates from res/version.txt for both programs

TEST(GeneratedVersionRecord, HoldsTheProgramsVersion)
{
    // The macro must expand to a string literal, as it is joined to the file name at compile time.
    const char* path = QUORVEL_GENERATED_DIR "/version.bin";
    // Binary mode keeps the bytes free of line-ending conversion.
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "cannot open " << path;
    const std::vector<Byte> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const TVersionInfo info = DecodeVersionInfo(bytes, path);

    EXPECT_EQ(info.FileVersion, (TVersionNumber{1, 0, 0, 0}));
    EXPECT_EQ(info.ProductVersion, (TVersionNumber{1, 0, 0, 0}));
    EXPECT_EQ(info.FileFlagsMask, 0x3Fu);
    EXPECT_EQ(info.FileFlags, 0u);
    EXPECT_EQ(info.FileOS, 0x4u);
    EXPECT_EQ(info.FileType, 0x1u);
    EXPECT_EQ(info.FileSubtype, 0u);
    EXPECT_EQ(info.FileDate, 0u);
    EXPECT_EQ(info.Language, 0x0409);
    EXPECT_EQ(info.CodePage, 0x04E4);
    const std::vector<TVersionString> strings = {
        {"CompanyName", "The Quorvel developers"},
        {"FileDescription", "Windowed desktop events demonstration"},
        {"FileVersion", "1.0.0.0"},
        {"InternalName", "Quorvel"},
        {"LegalCopyright", "Copyright (C) 2026 The Quorvel developers"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", ""},
        {"ProductName", ""},
        {"ProductVersion", "1.0.0.0"},
        {"Comments", ""},
    };
    // Order counts, and strings with empty values must be present as entries, not left out.
    EXPECT_EQ(info.Strings, strings);
}

}  // namespace
