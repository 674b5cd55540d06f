#include "tools/ResourceBundle.h"

#include <QResource>

#include <cstdint>

#include "platform/core/Exceptions.h"

namespace {

void PutBigEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out += char(value >> shift & 0xFF);
}

// The toolkit's hash of resource names, by which it finds a name among its siblings.
std::uint32_t NameHash(std::u16string_view name)
{
    std::uint32_t h = 0;
    for (char16_t c : name) {
        h = (h << 4) + c;
        h ^= (h & 0xF0000000) >> 23;
        h &= 0x0FFFFFFF;
    }
    return h;
}

// The toolkit's binary resource format, version 1: a header, the tree (the root directory and the
// file), the name, the data.
std::string Bundle(std::u16string_view name, std::string_view contents)
{
    constexpr std::uint32_t HeaderSize = 20, NodeSize = 14, DirectoryFlag = 2, CLanguage = 1;
    const std::uint32_t treeAt = HeaderSize, namesAt = treeAt + 2 * NodeSize;
    const std::uint32_t dataAt = namesAt + 6 + 2 * std::uint32_t(name.size());
    std::string out = "qres";
    for (std::uint32_t value : {1u, treeAt, dataAt, namesAt}) PutBigEndian(out, value, 4);
    // The root: a directory of one child, node 1.
    PutBigEndian(out, 0, 4);
    PutBigEndian(out, DirectoryFlag, 2);
    PutBigEndian(out, 1, 4);
    PutBigEndian(out, 1, 4);
    // The file: its name at offset 0 of the names, no flags, any country, the C language (the
    // one that every locale falls back to), its data at offset 0.
    PutBigEndian(out, 0, 4);
    PutBigEndian(out, 0, 2);
    PutBigEndian(out, 0, 2);
    PutBigEndian(out, CLanguage, 2);
    PutBigEndian(out, 0, 4);
    PutBigEndian(out, std::uint32_t(name.size()), 2);
    PutBigEndian(out, NameHash(name), 4);
    for (char16_t c : name) PutBigEndian(out, c, 2);
    PutBigEndian(out, std::uint32_t(contents.size()), 4);
    out += contents;
    return out;
}

const uchar* Data(const std::string& bytes) { return reinterpret_cast<const uchar*>(bytes.data()); }

}  // namespace

TResourceBundle::TResourceBundle(const AnsiString& name, std::string_view contents)
    : FBytes(Bundle(std::u16string(name.str().begin(), name.str().end()), contents))
{
    if (!QResource::registerResource(Data(FBytes))) throw Exception("cannot register the resource " + name);
}

TResourceBundle::~TResourceBundle() { QResource::unregisterResource(Data(FBytes)); }
