/*
 * Converts between icon pixels and one fixed form of icon file: a single 4-bit image with the
 * standard palette and a transparency mask. The field tables describe the headers once for both
 * directions: EncodeIcon writes their values into a zeroed buffer, and DecodeIcon checks a file
 * against them before it reads pixels. Any departure from the form raises EReadError naming the
 * place. ToQImage turns pixels into a picture, and DecodedIconImage joins both steps and remembers
 * the last result.
 */
#include "platform/formats/IconFile.h"

#include <cstdint>
#include <string>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

namespace {

// Layout of the file: the icon directory, its one entry, then the image the entry points at.
constexpr std::size_t DirectorySize = 6;
constexpr std::size_t EntrySize = 16;
constexpr std::size_t EntryStart = DirectorySize;
// 6 + 16 = 22, the lowest offset at which an image can start.
constexpr std::size_t ImageStart = DirectorySize + EntrySize;

// Layout of the image: bitmap header, colour table, colour pixels, then the mask. Both pixel
// planes are stored bottom row first; the bitmap is twice as tall as the icon because the mask
// counts as the lower half.
constexpr int Side = TIconPixels::Side;
constexpr std::size_t HeaderSize = 40;
constexpr std::size_t PaletteStart = HeaderSize;
constexpr std::size_t PaletteSize = IconPalette.size() * 4;
constexpr std::size_t ColourRowBytes = Side / 2;  // two pixels a byte, left pixel high
constexpr std::size_t MaskRowBytes = Side / 8;    // already a multiple of four bytes
constexpr std::size_t ColourStart = PaletteStart + PaletteSize;
constexpr std::size_t MaskStart = ColourStart + ColourRowBytes * Side;
constexpr std::size_t PlanesSize = (ColourRowBytes + MaskRowBytes) * Side;
// Ties the sizes computed here to the declared ones, so a change to one part of the layout stops
// the build.
static_assert(MaskStart + MaskRowBytes * Side == IconImageSize);
static_assert(ImageStart + IconImageSize == IconFileSize);

// A fixed-value field of a header: where it is (from the start of its header), its width in bytes,
// the value it must hold and, for bitmap sizes, a second value that means the same.
struct TField {
    const char* Name;
    std::size_t Offset;
    std::size_t Width;
    std::uint32_t Expected;
    std::uint32_t Alternative;  // equal to Expected when there is no other accepted value
    bool Signed;
};

// Offsets count from the start of the header that a table describes; the base is added when a
// field is checked or written.
constexpr TField DirectoryFields[] = {
    {"reserved word", 0, 2, 0, 0, false},
    {"type (1 for an icon)", 2, 2, 1, 1, false},
    {"image count", 4, 2, 1, 1, false},
};

constexpr TField EntryFields[] = {
    {"image width", 0, 1, Side, Side, false},
    {"image height", 1, 1, Side, Side, false},
    {"colour count", 2, 1, IconPalette.size(), IconPalette.size(), false},
    {"reserved byte", 3, 1, 0, 0, false},
    {"colour planes", 4, 2, 1, 1, false},
    {"bits per pixel", 6, 2, 4, 4, false},
    {"image byte count", 8, 4, IconImageSize, IconImageSize, false},
};
// Kept out of EntryFields because it has no single accepted value: reading allows any offset from
// ImageStart on, while writing uses ImageStart itself.
constexpr std::size_t EntryImageOffset = 12;

// Bytes 24-31 and 36-39 of the header are not listed, so reading ignores them and writing leaves
// them zero.
constexpr TField BitmapFields[] = {
    {"bitmap header size", 0, 4, HeaderSize, HeaderSize, false},
    {"bitmap width", 4, 4, Side, Side, true},
    {"bitmap height (colour and mask)", 8, 4, 2 * Side, 2 * Side, true},
    {"bitmap planes", 12, 2, 1, 1, false},
    {"bitmap bits per pixel", 14, 2, 4, 4, false},
    {"bitmap compression", 16, 4, 0, 0, false},
    {"bitmap pixel data size", 20, 4, PlanesSize, 0, false},
    {"bitmap colours used", 32, 4, 0, IconPalette.size(), false},
};

bool SameColour(const TIconColour& a, const TIconColour& b)
{
    return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

// "RRGGBB"
std::string ColourHex(const TIconColour& colour)
{
    return Hex(colour.Red, 2) + Hex(colour.Green, 2) + Hex(colour.Blue, 2);
}

// Reads little-endian fields of one icon file, checking every access against its end so that a
// cut or lying file is reported instead of read past.
class TIconReader {
public:
    // Keeps references to both arguments, so they must outlive the reader.
    TIconReader(const std::vector<Byte>& file, const AnsiString& where) : FFile(file), FWhere(where) {}

    [[noreturn]] void Fail(const std::string& fault) const { throw EReadError(FWhere + ": " + AnsiString(fault)); }

    // The length must be at least 1, since the message names the last byte needed as start +
    // length - 1.
    void Require(std::size_t start, std::size_t length, const char* part) const
    {
        if (start + length <= FFile.size()) return;
        Fail("the file is " + std::to_string(FFile.size()) + " bytes long and ends inside " + part + " (bytes " +
             std::to_string(start) + "-" + std::to_string(start + length - 1) + ")");
    }

    std::uint32_t Value(std::size_t offset, std::size_t width) const
    {
        Require(offset, width, "a field");
        std::uint32_t value = 0;
        // Goes from the last byte to the first, as the last is the most significant: bytes 28 01
        // (hex) give 1, then 1 * 256 + 40 = 296.
        for (std::size_t i = width; i-- > 0;) value = value << 8 | FFile[offset + i];
        return value;
    }

    void Check(const TField& field, std::size_t base) const
    {
        const std::uint32_t value = Value(base + field.Offset, field.Width);
        if (value == field.Expected || value == field.Alternative) return;
        std::string expected = std::to_string(field.Expected);
        if (field.Alternative != field.Expected) expected += " or " + std::to_string(field.Alternative);
        // Signedness affects the message alone: a stored FFFFFFC0 is reported as -64, while the
        // comparison uses the raw bits.
        const std::string shown =
            field.Signed ? std::to_string(static_cast<std::int32_t>(value)) : std::to_string(value);
        Fail(std::string(field.Name) + " at byte " + std::to_string(base + field.Offset) + " is " + shown +
             ", expected " + expected);
    }

    Byte At(std::size_t offset) const { return static_cast<Byte>(Value(offset, 1)); }
    std::size_t Size() const { return FFile.size(); }

private:
    const std::vector<Byte>& FFile;
    const AnsiString& FWhere;
};

// Checks the directory and its entry; returns where the image starts.
std::size_t CheckDirectory(const TIconReader& reader)
{
    // Requiring the whole header first lets a cut file be reported by the part it ends in, not
    // merely as ending inside a field.
    reader.Require(0, DirectorySize, "the icon directory");
    for (const TField& field : DirectoryFields) reader.Check(field, 0);
    reader.Require(EntryStart, EntrySize, "the directory entry");
    for (const TField& field : EntryFields) reader.Check(field, EntryStart);
    // Held in 64 bits so that adding the image size to an offset near 4 GB cannot wrap round and
    // pass the check below.
    const std::uint64_t offset = reader.Value(EntryStart + EntryImageOffset, 4);
    if (offset < ImageStart)
        reader.Fail("the image offset " + std::to_string(offset) + " points into the icon directory (bytes 0-" +
                    std::to_string(ImageStart - 1) + ")");
    // Once this holds, the whole image lies within the file, and later reads relative to the
    // returned offset stay in range.
    if (offset + IconImageSize > reader.Size())
        reader.Fail("the image at bytes " + std::to_string(offset) + "-" + std::to_string(offset + IconImageSize - 1) +
                    " runs past the end of the file, which is " + std::to_string(reader.Size()) + " bytes long");
    return static_cast<std::size_t>(offset);
}

void CheckPalette(const TIconReader& reader, std::size_t image)
{
    for (std::size_t index = 0; index < IconPalette.size(); ++index) {
        const std::size_t at = image + PaletteStart + index * 4;
        // A table entry is stored as blue, green, red, reserved, the reverse of the order in
        // TIconColour.
        const TIconColour found{"", reader.At(at + 2), reader.At(at + 1), reader.At(at)};
        const TIconColour& expected = IconPalette[index];
        if (!SameColour(found, expected) || reader.At(at + 3) != 0)
            reader.Fail("colour " + std::to_string(index) + " of the colour table (byte " + std::to_string(at) +
                        ") is " + ColourHex(found) + " with reserved byte " + std::to_string(reader.At(at + 3)) +
                        ", expected the standard " + expected.Name + " " + ColourHex(expected) + " with 0");
    }
}

// Offsets are relative to the image, so callers add its start. Row y = Side - 1 comes first in the
// plane and y = 0 last. Pixel x = 5 lies in byte 2 of its colour row.
std::size_t ColourByte(int x, int y) { return ColourStart + (Side - 1 - y) * ColourRowBytes + x / 2; }
// Eight pixels share a byte: x = 10 lies in byte 1 of its mask row.
std::size_t MaskByte(int x, int y) { return MaskStart + (Side - 1 - y) * MaskRowBytes + x / 8; }
int ColourShift(int x) { return x % 2 == 0 ? 4 : 0; }
// The leftmost pixel has the highest bit, so x = 10 is at shift 7 - 2 = 5.
int MaskShift(int x) { return 7 - x % 8; }

std::string PixelPlace(int x, int y)
{
    return "pixel at column " + std::to_string(x) + ", row " + std::to_string(y) + " from the top";
}

TIconPixels ReadPixels(const TIconReader& reader, std::size_t image)
{
    TIconPixels pixels;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // The shift binds before the mask: a byte B3 (hex) gives 11 for the even column and 3
            // for the odd one.
            const Byte colour = reader.At(image + ColourByte(x, y)) >> ColourShift(x) & 0x0F;
            const bool masked = (reader.At(image + MaskByte(x, y)) >> MaskShift(x) & 1) != 0;
            // A masked pixel with a colour would invert the screen; the picture has no such pixel.
            if (masked && colour != 0)
                reader.Fail("the " + PixelPlace(x, y) + " is transparent in the mask but has colour " +
                            std::to_string(colour) + "; transparent pixels have colour 0");
            pixels.At(x, y) = masked ? TIconPixels::Transparent : colour;
        }
    return pixels;
}

// Guards the steps that rely on valid values: a larger one would spill into the neighbouring
// pixel's half byte in SetPlanes, or index past the palette in ToQImage.
void CheckPixels(const TIconPixels& pixels)
{
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const Byte value = pixels.At(x, y);
            if (value >= IconPalette.size() && value != TIconPixels::Transparent)
                throw EReadError(AnsiString("icon pixels: the " + PixelPlace(x, y) + " is " + std::to_string(value) +
                                            ", neither a palette index 0-15 nor transparent"));
        }
}

// The inverse of TIconReader::Value, lowest byte first: 296 in two bytes becomes 28 01 (hex). The
// buffer must already reach at + width.
void Set(std::vector<Byte>& out, std::size_t at, std::uint32_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) out[at + i] = static_cast<Byte>(value >> (8 * i));
}

void SetFields(std::vector<Byte>& out, std::size_t base, const auto& fields)
{
    // Writes Expected and ignores Alternative, so the pixel data size is written in full and the
    // colours used as 0.
    for (const TField& field : fields) Set(out, base + field.Offset, field.Expected, field.Width);
}

void SetPalette(std::vector<Byte>& out, std::size_t base)
{
    for (std::size_t index = 0; index < IconPalette.size(); ++index) {
        const TIconColour& colour = IconPalette[index];
        // The fourth byte of each entry is left as the buffer has it, which is the zero that
        // CheckPalette demands.
        const std::size_t at = base + index * 4;
        out[at] = colour.Blue;
        out[at + 1] = colour.Green;
        out[at + 2] = colour.Red;
    }
}

// Combines bits with OR, since pixels share bytes, and so needs planes that start zeroed. A
// transparent pixel sets its mask bit and keeps colour 0, the one combination ReadPixels accepts
// for it; any other pixel leaves its mask bit clear.
void SetPlanes(std::vector<Byte>& out, std::size_t image, const TIconPixels& pixels)
{
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const Byte value = pixels.At(x, y);
            if (value == TIconPixels::Transparent) out[image + MaskByte(x, y)] |= static_cast<Byte>(1 << MaskShift(x));
            else out[image + ColourByte(x, y)] |= static_cast<Byte>(value << ColourShift(x));
        }
}

}  // namespace

std::vector<Byte> EncodeIcon(const TIconPixels& pixels)
{
    CheckPixels(pixels);
    std::vector<Byte> out(IconFileSize, 0);
    SetFields(out, 0, DirectoryFields);
    SetFields(out, EntryStart, EntryFields);
    Set(out, EntryStart + EntryImageOffset, ImageStart, 4);
    SetFields(out, ImageStart, BitmapFields);
    SetPalette(out, ImageStart + PaletteStart);
    SetPlanes(out, ImageStart, pixels);
    return out;
}

TIconPixels DecodeIcon(const std::vector<Byte>& file, const AnsiString& where)
{
    const TIconReader reader(file, where);
    // The image may start later than ImageStart, so its position must be known before the bitmap
    // header, palette and pixels can be checked.
    const std::size_t image = CheckDirectory(reader);
    for (const TField& field : BitmapFields) reader.Check(field, image);
    CheckPalette(reader, image);
    return ReadPixels(reader, image);
}

QImage ToQImage(const TIconPixels& pixels)
{
    CheckPixels(pixels);
    QImage image(Side, Side, QImage::Format_ARGB32);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const Byte value = pixels.At(x, y);
            if (value == TIconPixels::Transparent) {
                // Alpha 0 sets a transparent pixel apart from an opaque black one, as qRgb below
                // gives alpha 255.
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            const TIconColour& colour = IconPalette[value];
            image.setPixel(x, y, qRgb(colour.Red, colour.Green, colour.Blue));
        }
    return image;
}

QImage DecodedIconImage(const std::vector<Byte>& file, const AnsiString& where)
{
    static std::vector<Byte> decodedFile;
    static QImage decoded;
    // The null test covers the first call, when an empty file would equal the still empty
    // decodedFile and skip decoding. The name in where is not compared, as it serves error
    // messages only.
    if (decoded.isNull() || file != decodedFile) {
        decoded = ToQImage(DecodeIcon(file, where));
        // Stored after decoding succeeds: if DecodeIcon raises, the previous file and its picture
        // remain a matching pair.
        decodedFile = file;
    }
    return decoded;
}
