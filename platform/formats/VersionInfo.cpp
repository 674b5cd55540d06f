/*
 * Writes a version record to bytes and reads such bytes back into the same fields. The writer
 * appends to one growing buffer: Begin leaves a block's length open, the value and child blocks
 * follow, and End fills the length in, so blocks are closed from the inside out. The reader works
 * from the root down: Block checks a header against the bounds of what encloses it, Children walks
 * the blocks behind a value, and the reading methods turn them into fields. Later steps rely on
 * the bounds that earlier checks established, so the order of the checks matters.
 */
#include "platform/formats/VersionInfo.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include "platform/core/Ascii.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Shared by the writer and the reader

constexpr Word BinaryType = 0;
constexpr Word TextType = 1;
constexpr std::size_t HeaderSize = 6;         // wLength, wValueLength, wType
constexpr std::size_t SmallestBlock = 8;      // a header and an empty key's NUL
constexpr std::size_t LargestBlock = 0xFFFF;  // wLength is 16 bits
constexpr Word FixedInfoSize = 52;
constexpr std::uint32_t FixedSignature = 0xFEEF04BD;
constexpr std::uint32_t FixedStructVersion = 0x00010000;

// Rounds up to a multiple of 4: adding 3 passes the next boundary unless already on one, and the
// mask drops the remainder. So 6 gives 8, 8 stays 8 and 9 gives 12.
std::size_t Align(std::size_t offset) { return (offset + 3) & ~std::size_t(3); }

// The string table's key names its language and code page: "040904E4".
std::string TableKey(Word language, Word codePage) { return Hex(language, 4) + Hex(codePage, 4); }

// The size of the result is the count of 16-bit units, which is what a text block's wValueLength
// is measured in.
std::u16string Utf16(const AnsiString& text) { return ToQString(text).toStdU16String(); }

// For messages only: a key as the reader sees it, whatever it holds.
std::string Quoted(std::u16string_view text)
{
    return "\"" + FromQString(QString::fromStdU16String(std::u16string(text))).str() + "\"";
}

// ---------------------------------------------------------------------------------------------
// Writing the binary record

class TRecordWriter {
public:
    // Starts a block on a 32-bit boundary, up to where its value goes; returns where it starts.
    std::size_t Begin(const AnsiString& key, std::size_t valueLength, Word type);
    // Sets the block's wLength, now that its value and children are written.
    void End(std::size_t start, const AnsiString& key);
    void Dword(std::uint32_t value);
    void Text(const AnsiString& text);  // UTF-16LE with its NUL
    // Moves the buffer out, so it is called last, when every block has been ended.
    std::vector<Byte> Take() { return std::move(FBytes); }

private:
    void Word16(Word value);
    // Overwrites two bytes that are already in the buffer; it never extends it.
    void PutWord(std::size_t at, Word value);
    void Align32();

    // The record from its first byte, so an offset here is an offset in the record and aligning
    // the size aligns the next block. Blocks are remembered by offset because growth can move the
    // storage.
    std::vector<Byte> FBytes;
};

[[noreturn]] void TooLarge(const AnsiString& key, std::size_t size)
{
    throw EReadError("version record: block \"" + key + "\" is " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(LargestBlock) + " a block can hold");
}

void TRecordWriter::Word16(Word value)
{
    FBytes.push_back(Byte(value & 0xFF));
    FBytes.push_back(Byte(value >> 8));
}

void TRecordWriter::PutWord(std::size_t at, Word value)
{
    FBytes[at] = Byte(value & 0xFF);
    FBytes[at + 1] = Byte(value >> 8);
}

// Low word first, and each word low byte first: 0xFEEF04BD goes out as BD 04 EF FE.
void TRecordWriter::Dword(std::uint32_t value)
{
    Word16(Word(value & 0xFFFF));
    Word16(Word(value >> 16));
}

void TRecordWriter::Text(const AnsiString& text)
{
    // Keys and values are both ended by their first NUL, so one inside the text would cut it short
    // for a reader. The check comes before any of the text is written.
    if (text.str().find('\0') != std::string::npos)
        throw EReadError("version record: string \"" + text + "\" holds a NUL character");
    for (char16_t c : Utf16(text)) Word16(c);
    Word16(0);
}

void TRecordWriter::Align32() { FBytes.resize(Align(FBytes.size()), 0); }

std::size_t TRecordWriter::Begin(const AnsiString& key, std::size_t valueLength, Word type)
{
    // A value too long for wValueLength makes the block too long for wLength, which End reports.
    Align32();
    // Taken after the padding, so that the bytes that align this block count towards its parent's
    // length and not its own.
    const std::size_t start = FBytes.size();
    // Holds the place of wLength, which End fills in through PutWord.
    Word16(0);
    Word16(Word(valueLength));
    Word16(type);
    Text(key);
    Align32();
    return start;
}

void TRecordWriter::End(std::size_t start, const AnsiString& key)
{
    // Padding after a block is written by the next Begin, so it is not counted here. A string with
    // key "A" and value "BC" takes 6 bytes of header, 4 of key, 2 of padding and 6 of value: its
    // length is 18, and a following block starts 20 bytes after it.
    const std::size_t length = FBytes.size() - start;
    if (length > LargestBlock) TooLarge(key, length);
    PutWord(start, Word(length));
}

// Thirteen 32-bit values make the 52 bytes that Begin was told of. Their order is the layout that
// ReadFixed takes apart by offset, so a change here needs the same change there.
void WriteFixed(TRecordWriter& out, const TVersionInfo& info)
{
    for (std::uint32_t value :
         {FixedSignature, FixedStructVersion, info.FileVersion.MS(), info.FileVersion.LS(), info.ProductVersion.MS(),
          info.ProductVersion.LS(), info.FileFlagsMask, info.FileFlags, info.FileOS, info.FileType, info.FileSubtype,
          std::uint32_t(info.FileDate >> 32), std::uint32_t(info.FileDate & 0xFFFFFFFF)})
        out.Dword(value);
}

void WriteStrings(TRecordWriter& out, const TVersionInfo& info)
{
    const std::size_t fileInfo = out.Begin("StringFileInfo", 0, TextType);
    const AnsiString tableKey(TableKey(info.Language, info.CodePage));
    const std::size_t table = out.Begin(tableKey, 0, TextType);
    for (const TVersionString& entry : info.Strings) {
        const std::size_t block = out.Begin(entry.Key, Utf16(entry.Value).size() + 1, TextType);
        out.Text(entry.Value);
        out.End(block, entry.Key);
    }
    // The table is ended before the block around it. Both lengths reach to the current end of the
    // buffer, so nothing may be written into a block once it is ended.
    out.End(table, tableKey);
    out.End(fileInfo, "StringFileInfo");
}

void WriteTranslation(TRecordWriter& out, const TVersionInfo& info)
{
    const std::size_t varInfo = out.Begin("VarFileInfo", 0, TextType);
    // A binary value's length is in bytes, hence 4 for the two words.
    const std::size_t translation = out.Begin("Translation", 4, BinaryType);
    // Language 0x0409 and code page 0x04E4 make 0x04E40409, which is stored as 09 04 E4 04.
    out.Dword(std::uint32_t(info.CodePage) << 16 | info.Language);  // language first, little-endian
    out.End(translation, "Translation");
    out.End(varInfo, "VarFileInfo");
}

// ---------------------------------------------------------------------------------------------
// Reading the binary record

struct TBlock {
    // This and the other positions are offsets into the whole data, not into the parent, so they
    // can go straight into messages.
    std::size_t Start = 0;
    std::size_t End = 0;  // Start + wLength
    // As stored: 16-bit units for a text block, bytes for a binary one. ValueEnd already has the
    // difference worked in.
    Word ValueLength = 0;
    Word Type = 0;
    std::u16string Key;
    std::size_t ValueStart = 0;
    std::size_t ValueEnd = 0;
};

struct TTableKey {
    Word Language = 0;
    Word CodePage = 0;
    // Where the key's text lies, kept so that Read can point at it if the translation turns out to
    // differ.
    std::size_t Offset = 0;
};

class TRecordReader {
public:
    TRecordReader(const std::vector<Byte>& data, const AnsiString& where) : FData(data), FWhere(where) {}
    TVersionInfo Read() const;

private:
    // Never returns, so the code after a failed check can count on what was checked.
    [[noreturn]] void Fail(std::size_t offset, const std::string& fault) const;
    Word WordAt(std::size_t offset) const;
    std::uint32_t DwordAt(std::size_t offset) const;
    TBlock Block(std::size_t start, std::size_t limit) const;
    std::vector<TBlock> Children(const TBlock& parent) const;
    AnsiString Ansi(std::u16string_view text, std::size_t offset) const;
    void ExpectNoValue(const TBlock& block) const;
    void ExpectOnlyValue(const TBlock& block) const;
    void ReadFixed(const TBlock& root, TVersionInfo& info) const;
    TTableKey ReadStringFileInfo(const TBlock& block, TVersionInfo& info) const;
    TTableKey ReadTableKey(const TBlock& table) const;
    TVersionString ReadString(const TBlock& block) const;
    void ReadVarFileInfo(const TBlock& block, TVersionInfo& info) const;

    // Both members are references, so the data and the name must outlive the reader.
    const std::vector<Byte>& FData;
    const AnsiString& FWhere;
};

void TRecordReader::Fail(std::size_t offset, const std::string& fault) const
{
    throw EReadError(FWhere + ", offset " + std::to_string(offset) + ": " + fault);
}

// Callers have checked that the bytes lie inside the block being read.
Word TRecordReader::WordAt(std::size_t offset) const { return Word(FData[offset] | FData[offset + 1] << 8); }

std::uint32_t TRecordReader::DwordAt(std::size_t offset) const
{
    // The high half is made unsigned 32-bit before the shift, since a half such as 0xFEEF would
    // not fit a signed int once shifted.
    return WordAt(offset) | std::uint32_t(WordAt(offset + 2)) << 16;
}

// Reads a block's header and key and finds its value, all inside [start, limit).
TBlock TRecordReader::Block(std::size_t start, std::size_t limit) const
{
    // The subtraction cannot wrap: Read starts at 0, and Children passes only starts below the
    // parent's end.
    if (limit - start < HeaderSize)
        Fail(start, "block header cut short: " + std::to_string(limit - start) + " of 6 bytes");
    TBlock block{start, start + WordAt(start), WordAt(start + 2), WordAt(start + 4), {}, 0, 0};
    const std::size_t length = block.End - start;
    if (length < SmallestBlock)
        Fail(start, "block length " + std::to_string(length) + " is less than the smallest block (8 bytes)");
    // From here on End is at most the limit, so any read below End lies inside the data.
    if (length > limit - start)
        Fail(start, "block of " + std::to_string(length) + " bytes runs past the end of " +
                        (limit == FData.size() ? "the data" : "its parent") + " at offset " + std::to_string(limit));
    if (block.Type != BinaryType && block.Type != TextType)
        Fail(start + 4, "block type " + std::to_string(block.Type) + " is neither 0 (binary) nor 1 (text)");
    std::size_t at = start + HeaderSize;
    // Stops at the NUL or when fewer than two bytes are left in the block; the next line tells the
    // two apart.
    for (; at + 2 <= block.End && WordAt(at) != 0; at += 2) block.Key += char16_t(WordAt(at));
    if (at + 2 > block.End) Fail(start + HeaderSize, "block key has no terminating NUL inside the block");
    // A block without a value may end right after its key, short of a boundary. With key "A" at
    // offset 0 and a length of 10, aligning gives 12, and the minimum brings it back to 10;
    // otherwise the subtraction in the size check below would wrap around.
    block.ValueStart = std::min(Align(at + 2), block.End);
    const std::size_t size = std::size_t(block.ValueLength) * (block.Type == TextType ? 2 : 1);
    if (size > block.End - block.ValueStart)
        Fail(start + 2, "value of " + std::to_string(size) + " bytes runs past the end of block " + Quoted(block.Key) +
                            " at offset " + std::to_string(block.End));
    block.ValueEnd = block.ValueStart + size;
    return block;
}

std::vector<TBlock> TRecordReader::Children(const TBlock& parent) const
{
    // Only direct children are gathered; each caller descends further itself. Aligning after the
    // last child can step past the parent's end, as from 18 to 20 in a parent ending at 18, and
    // that ends the walk too.
    std::vector<TBlock> children;
    // Every block is at least 8 bytes long, so each turn moves on.
    for (std::size_t at = Align(parent.ValueEnd); at < parent.End; at = Align(children.back().End))
        children.push_back(Block(at, parent.End));
    return children;
}

AnsiString TRecordReader::Ansi(std::u16string_view text, std::size_t offset) const
{
    AnsiString result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const QString character{QChar(text[i])};
        const AnsiString byte = FromQString(character);
        // A character outside the code page does not survive the trip there and back. Going one
        // character at a time lets the message give the exact offset, two bytes for each
        // character.
        if (ToQString(byte) != character)
            Fail(offset + 2 * i, "character U+" + Hex(text[i], 4) + " is not in code page 1252");
        result += byte;
    }
    return result;
}

void TRecordReader::ExpectNoValue(const TBlock& block) const
{
    if (block.ValueLength != 0)
        Fail(block.Start + 2, Quoted(block.Key) + " has a value of length " + std::to_string(block.ValueLength) +
                                  "; it holds only blocks");
}

void TRecordReader::ExpectOnlyValue(const TBlock& block) const
{
    // Block keeps ValueEnd at or below End, so a difference means surplus bytes counted in the
    // block's own length, and even padding there is refused.
    if (block.End != block.ValueEnd)
        Fail(block.ValueEnd,
             Quoted(block.Key) + " has " + std::to_string(block.End - block.ValueEnd) + " bytes after its value");
}

TVersionInfo TRecordReader::Read() const
{
    const TBlock root = Block(0, FData.size());
    if (root.Key != u"VS_VERSION_INFO")
        Fail(HeaderSize, "the record's key is " + Quoted(root.Key) + ", not \"VS_VERSION_INFO\"");
    // Padding up to the next boundary may follow the root. A root ending at 709 is accepted in 712
    // bytes of data but not in 713.
    if (Align(root.End) < FData.size())
        Fail(root.End, std::to_string(FData.size() - root.End) + " bytes follow the end of the record");
    TVersionInfo info;
    ReadFixed(root, info);
    std::optional<TTableKey> table;
    bool translation = false;
    for (const TBlock& child : Children(root)) {
        const bool strings = child.Key == u"StringFileInfo";
        if (!strings && child.Key != u"VarFileInfo")
            Fail(child.Start + HeaderSize,
                 "unknown block " + Quoted(child.Key) + " (expected \"StringFileInfo\" or \"VarFileInfo\")");
        // The two blocks may come in either order, but each only once. For the strings, the filled
        // optional itself marks that they were seen.
        if (strings ? table.has_value() : translation) Fail(child.Start, Quoted(child.Key) + " appears a second time");
        ExpectNoValue(child);
        if (strings) table = ReadStringFileInfo(child, info);
        else ReadVarFileInfo(child, info);
        translation = translation || !strings;
    }
    if (!table) Fail(root.End, "the record has no \"StringFileInfo\"");
    if (!translation) Fail(root.End, "the record has no \"VarFileInfo\"");
    // Compared only after the loop, when both sides are known whichever block came first.
    if (table->Language != info.Language || table->CodePage != info.CodePage)
        Fail(table->Offset, "string table " + TableKey(table->Language, table->CodePage) +
                                " does not match the translation " + TableKey(info.Language, info.CodePage));
    return info;
}

void TRecordReader::ReadFixed(const TBlock& root, TVersionInfo& info) const
{
    if (root.Type != BinaryType) Fail(4, "the fixed file information is marked as text");
    // Block has already placed the whole value inside the data, so with exactly 52 bytes each read
    // below, up to the last at 48, is in bounds.
    if (root.ValueLength != FixedInfoSize)
        Fail(2, "the fixed file information is " + std::to_string(root.ValueLength) + " bytes, not 52");
    const std::size_t at = root.ValueStart;
    if (DwordAt(at) != FixedSignature) Fail(at, "signature 0x" + Hex(DwordAt(at), 8) + " is not 0xFEEF04BD");
    if (DwordAt(at + 4) != FixedStructVersion)
        Fail(at + 4, "fixed file information version 0x" + Hex(DwordAt(at + 4), 8) + " is not 0x00010000");
    auto version = [&](std::size_t offset) {
        const std::uint32_t ms = DwordAt(offset), ls = DwordAt(offset + 4);
        // Undoes MS and LS of TVersionNumber: 0x00010002 gives major 1 and minor 2.
        return TVersionNumber{Word(ms >> 16), Word(ms & 0xFFFF), Word(ls >> 16), Word(ls & 0xFFFF)};
    };
    info.FileVersion = version(at + 8);
    info.ProductVersion = version(at + 16);
    info.FileFlagsMask = DwordAt(at + 24);
    info.FileFlags = DwordAt(at + 28);
    info.FileOS = DwordAt(at + 32);
    info.FileType = DwordAt(at + 36);
    info.FileSubtype = DwordAt(at + 40);
    // The date's high half is stored first, unlike the bytes within each half.
    info.FileDate = std::uint64_t(DwordAt(at + 44)) << 32 | DwordAt(at + 48);
}

TTableKey TRecordReader::ReadStringFileInfo(const TBlock& block, TVersionInfo& info) const
{
    const std::vector<TBlock> tables = Children(block);
    if (tables.empty()) Fail(block.Start, "\"StringFileInfo\" holds no string table");
    if (tables.size() > 1) Fail(tables[1].Start, "\"StringFileInfo\" holds more than one string table");
    const TBlock& table = tables.front();
    ExpectNoValue(table);
    const TTableKey key = ReadTableKey(table);
    // Keys are compared unit by unit, so two that differ only in case count as different strings.
    std::set<std::u16string> seen;
    for (const TBlock& entry : Children(table)) {
        if (!seen.insert(entry.Key).second)
            Fail(entry.Start + HeaderSize, "string " + Quoted(entry.Key) + " appears a second time");
        info.Strings.push_back(ReadString(entry));
    }
    return key;
}

TTableKey TRecordReader::ReadTableKey(const TBlock& table) const
{
    const std::size_t offset = table.Start + HeaderSize;
    const bool hex = table.Key.size() == 8 && std::all_of(table.Key.begin(), table.Key.end(), [](char16_t c) {
                         // The range test must come before the narrowing to char, which could turn
                         // U+0130 into the digit "0".
                         return c < 0x80 && HexDigitValue(char(c)) >= 0;
                     });
    if (!hex) Fail(offset, "string table key " + Quoted(table.Key) + " is not 8 hex digits of language and code page");
    const std::string digits(table.Key.begin(), table.Key.end());
    auto part = [&](std::size_t from) {
        unsigned value = 0;
        // The result needs no check, because all eight characters are known to be hex digits.
        // "040904E4" gives 0x0409 from position 0 and 0x04E4 from position 4.
        std::from_chars(digits.data() + from, digits.data() + from + 4, value, 16);
        return Word(value);
    };
    return {part(0), part(4), offset};
}

TVersionString TRecordReader::ReadString(const TBlock& block) const
{
    const std::string name = "string " + Quoted(block.Key);
    if (block.Type != TextType) Fail(block.Start + 4, name + " is marked as binary");
    // Without this check an empty value would make size() - 1 below wrap around.
    if (block.ValueLength == 0) Fail(block.Start + 2, name + " has no value, not even its NUL");
    ExpectOnlyValue(block);
    std::u16string value;
    for (std::size_t at = block.ValueStart; at < block.ValueEnd; at += 2) value += char16_t(WordAt(at));
    const std::size_t nul = value.find(u'\0');
    // The first NUL has to be the last unit. In "A", NUL, "B", NUL it is found at 1 instead of 3,
    // and the message points there; with no NUL at all, the minimum points at the last unit.
    if (nul != value.size() - 1)
        Fail(block.ValueStart + 2 * std::min(nul, value.size() - 1),
             name + (nul == std::u16string::npos ? " does not end in a NUL" : " has a NUL inside its value"));
    value.pop_back();
    return {Ansi(block.Key, block.Start + HeaderSize), Ansi(value, block.ValueStart)};
}

void TRecordReader::ReadVarFileInfo(const TBlock& block, TVersionInfo& info) const
{
    const std::vector<TBlock> children = Children(block);
    if (children.empty()) Fail(block.Start, "\"VarFileInfo\" holds no \"Translation\"");
    if (children.size() > 1) Fail(children[1].Start, "\"VarFileInfo\" holds more than one block");
    const TBlock& translation = children.front();
    if (translation.Key != u"Translation")
        Fail(translation.Start + HeaderSize,
             "unknown block " + Quoted(translation.Key) + " in \"VarFileInfo\" (expected \"Translation\")");
    if (translation.Type != BinaryType) Fail(translation.Start + 4, "\"Translation\" is marked as text");
    // Exactly one pair is accepted, which also keeps both word reads below inside the value.
    if (translation.ValueLength != 4)
        Fail(translation.Start + 2, "\"Translation\" is " + std::to_string(translation.ValueLength) +
                                        " bytes, not 4 (one language and code page)");
    ExpectOnlyValue(translation);
    info.Language = WordAt(translation.ValueStart);
    info.CodePage = WordAt(translation.ValueStart + 2);
}

}  // namespace

AnsiString VersionText(const TVersionNumber& version)
{
    return AnsiString(std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." +
                      std::to_string(version.Release) + "." + std::to_string(version.Build));
}

std::vector<Byte> EncodeVersionInfo(const TVersionInfo& info)
{
    TRecordWriter out;
    // The root stays open while the three parts are written, so that its length takes in all of
    // them.
    const std::size_t root = out.Begin("VS_VERSION_INFO", FixedInfoSize, BinaryType);
    WriteFixed(out, info);
    WriteStrings(out, info);
    WriteTranslation(out, info);
    out.End(root, "VS_VERSION_INFO");
    return out.Take();
}

TVersionInfo DecodeVersionInfo(const std::vector<Byte>& data, const AnsiString& where)
{
    return TRecordReader(data, where).Read();
}
