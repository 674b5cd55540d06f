// VersionCompiler <description> <output>
//
// Reads a version record's readable description (see res/version.txt) and writes the binary
// record that the programs carry as their VERSION resource. On any error it prints the message
// and exits 1, leaving the output untouched, so that the build stops instead of packing a stale
// or partial record.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/formats/VersionInfo.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Exception("cannot open " + path + " for reading");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw Exception("cannot read " + path);
    return text;
}

void WriteFile(const std::string& path, const std::vector<Byte>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw Exception("cannot open " + path + " for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::remove(path.c_str());  // a partial record must not look like a finished one
        throw Exception("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: VersionCompiler <description> <output>\n";
        return 1;
    }
    try {
        const std::string description = argv[1];
        const TVersionInfo info = ParseVersionDescription(ReadFile(description), AnsiString(description));
        WriteFile(argv[2], EncodeVersionInfo(info));
    } catch (const Exception& error) {
        std::cerr << "VersionCompiler: " << error.Message().str() << "\n";
        return 1;
    }
    return 0;
}
