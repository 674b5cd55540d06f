#pragma once
// The version record that a program carries as its VERSION resource: what it holds, and how it is
// written to and read from the desktop's binary version-information format. (The build makes it
// from a readable description; see tools/VersionDescription.h.)
//
// The binary record is a tree of blocks. Each block is wLength (bytes of the block and its
// children, not counting the padding after it), wValueLength, wType (0 binary, 1 text), a
// NUL-terminated UTF-16LE key, padding to a 32-bit boundary, the value, then the children, each
// starting on a 32-bit boundary:
//
//     VS_VERSION_INFO            the fixed numbers (52 bytes)
//         StringFileInfo
//             <language><code page>, e.g. 040904E4
//                 <key>          a text value, one block a string
//         VarFileInfo
//             Translation        language, code page (two 16-bit words)

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

// A four-part version, major.minor.release.build.
struct TVersionNumber {
    Word Major = 0;
    Word Minor = 0;
    Word Release = 0;
    Word Build = 0;

    std::uint32_t MS() const { return std::uint32_t(Major) << 16 | Minor; }
    std::uint32_t LS() const { return std::uint32_t(Release) << 16 | Build; }
    friend bool operator==(const TVersionNumber&, const TVersionNumber&) = default;
};

// The version as text: "1.0.0.0".
AnsiString VersionText(const TVersionNumber& version);

struct TVersionString {
    AnsiString Key;
    AnsiString Value;
    friend bool operator==(const TVersionString&, const TVersionString&) = default;
};

struct TVersionInfo {
    TVersionNumber FileVersion;
    TVersionNumber ProductVersion;
    std::uint32_t FileFlagsMask = 0;
    std::uint32_t FileFlags = 0;
    std::uint32_t FileOS = 0;
    std::uint32_t FileType = 0;
    std::uint32_t FileSubtype = 0;
    std::uint64_t FileDate = 0;
    Word Language = 0;
    Word CodePage = 0;
    std::vector<TVersionString> Strings;  // in the order of the record's string table

    friend bool operator==(const TVersionInfo&, const TVersionInfo&) = default;
};

// Writes the binary record. Strings are code page 1252 and go into the record as UTF-16. Raises
// EReadError if the contents do not fit the format (a block over 65535 bytes, a NUL in a string).
std::vector<Byte> EncodeVersionInfo(const TVersionInfo& info);

// Reads a binary record back. Raises EReadError naming `where`, the offset and the fault for any
// record that is malformed, cut short, or holds text that code page 1252 cannot.
TVersionInfo DecodeVersionInfo(const std::vector<Byte>& data, const AnsiString& where);
