// The icon file format: exact layout of the files written, strict reading of malformed ones, and
// the two program icons that the build generates from res/*.art.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"

#include "support/IconImageBytes.h"

namespace {

constexpr int Side = TIconPixels::Side;
// The image follows a 6-byte directory header and one 16-byte entry: 6 + 16 = 22.
constexpr std::size_t ImageStart = 22;
// After the 40-byte bitmap header come 16 colour table entries of 4 bytes, 64 in all, so the
// pixels start at byte 126.
constexpr std::size_t ColourStart = ImageStart + 40 + 64;
// 32 rows of 32 four-bit pixels take 32 * 16 = 512 bytes, which puts the mask at byte 638. Its 32
// rows of 4 bytes end the file at 766.
constexpr std::size_t MaskStart = ColourStart + 512;

// Every colour and transparency at every nibble and bit position, in a pattern that differs from
// row to row, so that swapped nibbles, rows or mask bits change the result.
TIconPixels Pattern()
{
    TIconPixels pixels;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // The remainder runs from 0 to 16: sixteen colours and one value that is turned into
            // transparency. Row 0 starts 0, 1, 2 and row 1 starts 3, 4, 5, so neighbouring rows
            // never match.
            const int value = (x + 3 * y) % 17;
            pixels.At(x, y) = value == 16 ? TIconPixels::Transparent : static_cast<Byte>(value);
        }
    return pixels;
}

// Goes from the last byte down, shifting the earlier ones up: the bytes 80 02 give 0x02 << 8 |
// 0x80 = 640. The width may be at most 4, and at() throws if the field runs past the end of the
// file.
std::uint32_t ReadLittleEndian(const std::vector<Byte>& file, std::size_t offset, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = value << 8 | file.at(offset + i);
    return value;
}

// Overwrites width bytes, lowest first, and leaves the length of the file alone. 745 is 0x2E9, so
// at width 4 it is written as E9 02 00 00; bits above the width are dropped.
void Patch(std::vector<Byte>& file, std::size_t offset, std::size_t width, std::uint32_t value)
{
    for (std::size_t i = 0; i < width; ++i) file.at(offset + i) = static_cast<Byte>(value >> (8 * i));
}

// The message of the EReadError that `action` raises, or a failure if it raises none.
template <class Action> std::string ReadErrorOf(Action action)
{
    try {
        action();
    } catch (const EReadError& error) {
        return error.Message().str();
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so an empty message
    // goes back to the caller. An exception of another type is not caught here and ends the test.
    ADD_FAILURE() << "no EReadError raised";
    return {};
}

// A set, so how often a colour occurs and where does not matter. Transparent pixels are skipped
// first because they have no entry in the palette; at() throws for other values outside it.
std::set<std::string> ColourNames(const TIconPixels& pixels)
{
    std::set<std::string> names;
    for (Byte value : pixels.Pixels)
        if (value != TIconPixels::Transparent) names.insert(IconPalette.at(value).Name);
    return names;
}

int TransparentCount(const TIconPixels& pixels)
{
    int count = 0;
    for (Byte value : pixels.Pixels) count += value == TIconPixels::Transparent;
    return count;
}

// The standard 16 colours as RRGGBB, written out independently of the library's table.
constexpr std::uint32_t StandardColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

class IconFileTest : public ::testing::Test {
protected:
    const TIconPixels pattern = Pattern();
    // Encoded from pattern, so it must stay declared after it: members are initialised in the
    // order of declaration.
    const std::vector<Byte> file = EncodeIcon(pattern);
};

TEST_F(IconFileTest, DecodingGivesBackWhatWasEncoded)
{
    EXPECT_EQ(DecodeIcon(file, "icon TEST"), pattern);

    // The two extremes: here every pixel is masked out, and in the white icon below every colour
    // bit is set and no pixel is masked.
    TIconPixels clear;
    clear.Pixels.fill(TIconPixels::Transparent);
    EXPECT_EQ(DecodeIcon(EncodeIcon(clear), "icon TEST"), clear);

    TIconPixels white;
    white.Pixels.fill(15);
    EXPECT_EQ(DecodeIcon(EncodeIcon(white), "icon TEST"), white);
}

TEST_F(IconFileTest, HeadersHoldTheFixedFields)
{
    ASSERT_EQ(file.size(), 766u);
    struct Field {
        const char* name;
        std::size_t offset;
        std::size_t width;
        std::uint32_t value;
    };
    // Sizes follow from the layout: 744 is 40 + 64 + 512 + 128, and 640 is the pixels and mask
    // alone, 512 + 128. The bitmap height is 64 for a 32-row icon because it counts the colour
    // rows and the mask rows together.
    const Field fields[] = {
        {"reserved", 0, 2, 0},       {"type", 2, 2, 1},
        {"count", 4, 2, 1},          {"width", 6, 1, 32},
        {"height", 7, 1, 32},        {"colour count", 8, 1, 16},
        {"entry reserved", 9, 1, 0}, {"planes", 10, 2, 1},
        {"bit count", 12, 2, 4},     {"bytes", 14, 4, 744},
        {"offset", 18, 4, 22},       {"header size", 22, 4, 40},
        {"bitmap width", 26, 4, 32}, {"bitmap height", 30, 4, 64},
        {"bitmap planes", 34, 2, 1}, {"bitmap bits", 36, 2, 4},
        {"compression", 38, 4, 0},   {"image size", 42, 4, 640},
        {"x resolution", 46, 4, 0},  {"y resolution", 50, 4, 0},
        {"colours used", 54, 4, 0},  {"colours important", 58, 4, 0},
    };
    for (const Field& field : fields)
        EXPECT_EQ(ReadLittleEndian(file, field.offset, field.width), field.value) << field.name;
    for (std::size_t index = 0; index < 16; ++index) {
        // The table starts at 22 + 40 = 62. Each entry holds blue, green, red and a reserved zero,
        // so the red byte at offset 2 is shifted highest to compare with RRGGBB.
        const std::size_t at = 62 + 4 * index;
        const std::uint32_t rgb = std::uint32_t{file[at + 2]} << 16 | std::uint32_t{file[at + 1]} << 8 | file[at];
        EXPECT_EQ(rgb, StandardColours[index]) << "colour " << index;
        EXPECT_EQ(file[at + 3], 0) << "colour " << index;
    }
}

TEST_F(IconFileTest, PixelsAreStoredBottomRowFirstLeftPixelHigh)
{
    // Pixels not set below stay at colour 0 and opaque, which the loop over the rest of the mask
    // relies on.
    TIconPixels pixels;
    pixels.At(0, 0) = 9;
    pixels.At(Side - 1, 0) = 12;
    pixels.At(1, Side - 1) = 14;
    pixels.At(0, Side - 1) = TIconPixels::Transparent;
    pixels.At(Side - 1, Side - 1) = TIconPixels::Transparent;
    const std::vector<Byte> bytes = EncodeIcon(pixels);

    // The top row is stored last, after 31 rows of 16 bytes, at 126 + 496 = 622.
    const std::size_t topRow = ColourStart + 31 * 16;
    EXPECT_EQ(bytes[topRow], 0x90);
    // Column 31 is the low half of the row's last byte; its left neighbour is colour 0, hence
    // 0x0C.
    EXPECT_EQ(bytes[topRow + 15], 0x0C);
    EXPECT_EQ(bytes[ColourStart], 0x0E);  // bottom row: transparent (0), then cyan
    // A set mask bit means transparent, and the highest bit is the leftmost pixel. Column 0 gives
    // 0x80 in the first byte and column 31 gives 0x01 in the fourth.
    EXPECT_EQ(bytes[MaskStart], 0x80);
    EXPECT_EQ(bytes[MaskStart + 3], 0x01);
    for (std::size_t at = MaskStart + 4; at < bytes.size(); ++at) EXPECT_EQ(bytes[at], 0) << "mask byte " << at;
}

TEST_F(IconFileTest, ImageBytesAreTheEntrysImage)
{
    const std::vector<Byte> image = IconImageBytes(file, "icon TEST");
    // Must stop the test on a mismatch: std::equal below reads as many bytes from the file as the
    // image has, and the file holds exactly 744 after ImageStart.
    ASSERT_EQ(image.size(), 744u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + ImageStart));
}

TEST_F(IconFileTest, ImageMayStandLaterInTheFile)
{
    std::vector<Byte> moved(file.begin(), file.begin() + ImageStart);
    // Ten filler bytes push the image to byte 32. They are not zero, so a reader that ignored the
    // entry's offset and looked at byte 22 would find 0xAAAAAAAA where the header size 40 belongs.
    moved.insert(moved.end(), 10, 0xAA);
    moved.insert(moved.end(), file.begin() + ImageStart, file.end());
    Patch(moved, 18, 4, ImageStart + 10);
    EXPECT_EQ(DecodeIcon(moved, "icon TEST"), pattern);
    EXPECT_EQ(IconImageBytes(moved, "icon TEST"), IconImageBytes(file, "icon TEST"));
}

TEST_F(IconFileTest, EquivalentHeaderValuesAreAccepted)
{
    std::vector<Byte> variant = file;
    // Zero is accepted here as well as 640, and below 16 colours used as well as 0; the pixels
    // must come out the same.
    Patch(variant, 42, 4, 0);   // pixel data size left for the reader to work out
    Patch(variant, 54, 4, 16);  // colours used stated rather than implied
    EXPECT_EQ(DecodeIcon(variant, "icon TEST"), pattern);
}

TEST_F(IconFileTest, FileCutAtAnyByteIsAReadError)
{
    // Lengths run from 0 to 765, so the cut falls inside each header, the colour table, the pixels
    // and the mask in turn; the whole file is never tried.
    for (std::size_t length = 0; length < file.size(); ++length) {
        // An exact-size copy, so that any read past its end is caught by the address checker.
        const std::vector<Byte> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string decodeMessage = ReadErrorOf([&] { DecodeIcon(cut, "icon CUT"); });
        // rfind from position 0 can match only at the start, so this checks that the message
        // begins with the name given by the caller.
        EXPECT_EQ(decodeMessage.rfind("icon CUT: ", 0), 0u) << length << ": " << decodeMessage;
        EXPECT_NE(decodeMessage.find("bytes long"), std::string::npos) << length << ": " << decodeMessage;
    }
}

// One damaged field: value is written over width bytes at offset in a good file, and message is
// the expected error without the leading "icon MAINICON: ".
struct Corruption {
    const char* name;
    std::size_t offset;
    std::size_t width;
    std::uint32_t value;
    const char* message;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Corruption.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const Corruption& corruption, std::ostream* out) { *out << corruption.name; }

class IconCorruptionTest : public ::testing::TestWithParam<Corruption> {};

TEST_P(IconCorruptionTest, IsReportedWithWhatAndWhere)
{
    const Corruption& corruption = GetParam();
    std::vector<Byte> file = EncodeIcon(Pattern());
    // Just one field is changed in a file that is otherwise valid, so the message can be compared
    // whole, with field, position, value found and value expected.
    Patch(file, corruption.offset, corruption.width, corruption.value);
    const std::string message = ReadErrorOf([&] { DecodeIcon(file, "icon MAINICON"); });
    EXPECT_EQ(message, std::string("icon MAINICON: ") + corruption.message);
}

// Ranges in the messages include their last byte: offset 23 gives 23 + 744 - 1 = 766, one past the
// last byte 765. At 0xFFFFFFFF the end is 4294968038, which needs more than 32 bits, so a sum that
// wrapped round would miss it. Colour table messages give the start of the entry: the reserved
// byte patched at 125 belongs to the entry at 122. Each name becomes part of the test's name, so
// it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Headers, IconCorruptionTest,
    ::testing::Values(
        Corruption{"Reserved", 0, 2, 1, "reserved word at byte 0 is 1, expected 0"},
        Corruption{"NotAnIcon", 2, 2, 2, "type (1 for an icon) at byte 2 is 2, expected 1"},
        Corruption{"TwoImages", 4, 2, 2, "image count at byte 4 is 2, expected 1"},
        Corruption{"NoImages", 4, 2, 0, "image count at byte 4 is 0, expected 1"},
        Corruption{"Width16", 6, 1, 16, "image width at byte 6 is 16, expected 32"},
        Corruption{"Height256", 7, 1, 0, "image height at byte 7 is 0, expected 32"},
        Corruption{"TrueColour", 8, 1, 0, "colour count at byte 8 is 0, expected 16"},
        Corruption{"EntryReserved", 9, 1, 7, "reserved byte at byte 9 is 7, expected 0"},
        Corruption{"EntryPlanes", 10, 2, 2, "colour planes at byte 10 is 2, expected 1"},
        Corruption{"EntryBits", 12, 2, 8, "bits per pixel at byte 12 is 8, expected 4"},
        Corruption{"ImageTooLong", 14, 4, 745, "image byte count at byte 14 is 745, expected 744"},
        Corruption{"OffsetInDirectory", 18, 4, 10, "the image offset 10 points into the icon directory (bytes 0-21)"},
        Corruption{"OffsetPastEnd", 18, 4, 23,
                   "the image at bytes 23-766 runs past the end of the file, which is 766 bytes long"},
        Corruption{"OffsetHuge", 18, 4, 0xFFFFFFFF,
                   "the image at bytes 4294967295-4294968038 runs past the end of the file, which is 766 "
                   "bytes long"},
        Corruption{"HeaderSize", 22, 4, 12, "bitmap header size at byte 22 is 12, expected 40"},
        Corruption{"BitmapWidth", 26, 4, 16, "bitmap width at byte 26 is 16, expected 32"},
        Corruption{"TopDown", 30, 4, 0xFFFFFFC0, "bitmap height (colour and mask) at byte 30 is -64, expected 64"},
        Corruption{"NoMask", 30, 4, 32, "bitmap height (colour and mask) at byte 30 is 32, expected 64"},
        Corruption{"BitmapPlanes", 34, 2, 0, "bitmap planes at byte 34 is 0, expected 1"},
        Corruption{"EightBits", 36, 2, 8, "bitmap bits per pixel at byte 36 is 8, expected 4"},
        Corruption{"RunLength", 38, 4, 2, "bitmap compression at byte 38 is 2, expected 0"},
        Corruption{"DataSize", 42, 4, 100, "bitmap pixel data size at byte 42 is 100, expected 640 or 0"},
        Corruption{"ShortPalette", 54, 4, 8, "bitmap colours used at byte 54 is 8, expected 0 or 16"},
        // Colour table entries are blue, green, red: as a little-endian number that reads RRGGBB.
        Corruption{"OtherColour", 62 + 4 * 5, 3, 0x112233,
                   "colour 5 of the colour table (byte 82) is 112233 with reserved byte 0, expected the "
                   "standard purple 800080 with 0"},
        Corruption{"PaletteReserved", 62 + 4 * 15 + 3, 1, 1,
                   "colour 15 of the colour table (byte 122) is FFFFFF with reserved byte 1, expected the "
                   "standard white FFFFFF with 0"},
        // The second pixel of the pattern's top row has colour 1; mask it.
        Corruption{"MaskedColour", MaskStart + 31 * 4, 1, 0x40,
                   "the pixel at column 1, row 0 from the top is transparent in the mask but has colour 1; "
                   "transparent pixels have colour 0"}),
    [](const ::testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

TEST(IconPixelsTest, ValuesOutsideThePaletteAreRefused)
{
    TIconPixels pixels;
    // 16 is the first value beyond the palette. Encoding and drawing must both refuse it, with the
    // same words.
    pixels.At(3, 5) = 16;
    const char* expected =
        "icon pixels: the pixel at column 3, row 5 from the top is 16, neither a palette index 0-15 nor transparent";
    EXPECT_EQ(ReadErrorOf([&] { EncodeIcon(pixels); }), expected);
    EXPECT_EQ(ReadErrorOf([&] { ToQImage(pixels); }), expected);
}

TEST_F(IconFileTest, DecodedImageIsDecodedOnceForTheSameFile)
{
    // Copies of a QImage that share their data have the same cacheKey, while an image decoded
    // afresh gets a new one. Equal keys below therefore prove that no second decoding took place,
    // which equal pixels could not.
    const QImage first = DecodedIconImage(file, "icon TEST");
    EXPECT_EQ(first, ToQImage(pattern));
    // The same bytes again, even in another vector, give the very image decoded before.
    EXPECT_EQ(DecodedIconImage(std::vector<Byte>(file), "icon TEST").cacheKey(), first.cacheKey());

    TIconPixels white;
    white.Pixels.fill(15);
    const QImage other = DecodedIconImage(EncodeIcon(white), "icon OTHER");
    EXPECT_EQ(other, ToQImage(white));
    EXPECT_NE(other.cacheKey(), first.cacheKey());

    // A bad file is refused each time and leaves the last good one in place.
    const std::vector<Byte> cut(file.begin(), file.begin() + 100);
    // The wording is taken from DecodeIcon itself, so the caching call is held to the same
    // refusal, both the first time and when the bad file is repeated.
    const std::string refusal = ReadErrorOf([&] { DecodeIcon(cut, "icon CUT"); });
    // ReadErrorOf returns an empty string when nothing is raised; without this check two missing
    // errors would compare as equal.
    ASSERT_NE(refusal, "");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(ReadErrorOf([&] { DecodedIconImage(cut, "icon CUT"); }), refusal);
    // The white icon was the last one decoded before the refusals, and its unchanged key shows
    // that they did not displace it.
    EXPECT_EQ(DecodedIconImage(EncodeIcon(white), "icon OTHER").cacheKey(), other.cacheKey());
    // Compared by pixels, not by key, so this holds whether the first icon is still kept or is
    // decoded again.
    EXPECT_EQ(DecodedIconImage(file, "icon TEST"), ToQImage(pattern));
}

TEST(IconPixelsTest, QImageShowsPaletteColoursAndClearTransparency)
{
    TIconPixels pixels;
    // Each palette index goes in the column of the same number on row 7, so the column checked
    // below is also the index into StandardColours.
    for (int index = 0; index < 16; ++index) pixels.At(index, 7) = static_cast<Byte>(index);
    pixels.At(20, 7) = TIconPixels::Transparent;
    const QImage image = ToQImage(pixels);

    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(image.pixel(index, 7), 0xFF000000u | StandardColours[index]) << "colour " << index;
    EXPECT_EQ(qAlpha(image.pixel(20, 7)), 0);
    // A pixel never set is colour 0, opaque black; being clear takes the Transparent value.
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
}

// The icons that the build draws from res/flask.art and res/skyline.art.
class GeneratedIconTest : public ::testing::Test {
protected:
    // Opened as binary so that no platform translates line ends inside the icon. The check is
    // EXPECT because ASSERT cannot be used in a function that returns a value; if the file can't
    // be opened the result is empty, and the tests go on to fail on its size or on decoding.
    static std::vector<Byte> Load(const std::string& name)
    {
        std::ifstream in(std::string(QUORVEL_GENERATED_DIR) + "/" + name, std::ios::binary);
        EXPECT_TRUE(in) << "cannot open the generated " << name;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const std::vector<Byte> flaskFile = Load("flask.ico");
    const std::vector<Byte> skylineFile = Load("skyline.ico");
};

TEST_F(GeneratedIconTest, BothAreOneImageIconsOfTheFixedSize)
{
    for (const std::vector<Byte>* file : {&flaskFile, &skylineFile}) {
        EXPECT_EQ(file->size(), 766u);
        EXPECT_EQ(IconImageBytes(*file, "generated icon").size(), 744u);
    }
    // Catches a build that writes the same picture under both names, which the size checks would
    // let through.
    EXPECT_NE(IconImageBytes(flaskFile, "flask"), IconImageBytes(skylineFile, "skyline"));
}

TEST_F(GeneratedIconTest, FlaskIsTheEightColourFlaskWithItsTransparentSurround)
{
    const TIconPixels flask = DecodeIcon(flaskFile, "flask.ico");
    // 658 of the 32 * 32 = 1024 pixels are clear, leaving 366 coloured. A change to the flask's
    // art that alters its outline has to change this number and the one below.
    EXPECT_EQ(TransparentCount(flask), 658);
    const std::set<std::string> colours = {"black", "navy", "teal", "grey", "silver", "blue", "cyan", "white"};
    EXPECT_EQ(ColourNames(flask), colours);

    // Counted a second time in the drawn image, so that the transparency is known to reach the
    // alpha channel as well as the decoded pixels.
    int clear = 0;
    const QImage image = ToQImage(flask);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) clear += qAlpha(image.pixel(x, y)) == 0;
    EXPECT_EQ(clear, 658);
}

TEST_F(GeneratedIconTest, SkylineStandsAgainstAnEmptySky)
{
    const TIconPixels skyline = DecodeIcon(skylineFile, "skyline.ico");
    // The whole top row must be clear, so art that reaches the upper edge fails here.
    for (int x = 0; x < Side; ++x) EXPECT_EQ(skyline.At(x, 0), TIconPixels::Transparent) << "column " << x;
    const std::set<std::string> colours = ColourNames(skyline);
    // These colours must be present but others may be too, unlike the flask, whose set has to
    // match exactly.
    for (const char* colour : {"silver", "white", "blue", "navy", "grey", "black", "yellow"})
        EXPECT_TRUE(colours.contains(colour)) << colour;
}

}  // namespace
