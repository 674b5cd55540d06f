// LayoutCompiler <layout> <output> <generated dir>: checks a layout at build time and puts the
// generated files that it names as <@file> into it as binary data, so that a layout holds its
// icon while the picture itself has one source, its art.

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"

namespace {

// The bytes as the layout's binary data: two bytes a group, 32 bytes a line.
std::string HexLines(const std::string& bytes)
{
    std::string hex;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0) hex += "\n        ";
        else if (i % 2 == 0) hex += ' ';
        hex += Hex(static_cast<unsigned char>(bytes[i]), 2);
    }
    return hex + "\n    ";
}

std::string Embed(const std::string& text, const std::string& generated)
{
    std::string result;
    std::size_t at = 0;
    for (std::size_t start; (start = text.find("<@", at)) != std::string::npos;) {
        std::size_t end = text.find('>', start);
        if (end == std::string::npos) throw EReadError("<@ without its closing '>'");
        result += text.substr(at, start - at) + "<" +
                  HexLines(ReadFile(generated + "/" + text.substr(start + 2, end - start - 2))) + ">";
        at = end + 1;
    }
    return result + text.substr(at);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: LayoutCompiler <layout> <output> <generated dir>\n");
        return 2;
    }
    try {
        std::string layout = Embed(ReadFile(argv[1]), argv[3]);
        ParseLayout(layout, argv[1]);
        std::ofstream out(argv[2], std::ios::binary);
        out << layout;
        if (!out.flush()) throw EReadError("cannot write " + AnsiString(argv[2]));
    } catch (const Exception& e) {
        std::fprintf(stderr, "LayoutCompiler: %s\n", e.Message().c_str());
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
