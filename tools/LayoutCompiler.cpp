// LayoutCompiler <layout> <name> <output> [<file>...]: compiles a layout's source for the program
// (see tools/LayoutCompilation.h): <name> is what messages call the source, the files are those
// that it may embed.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

#include "tools/LayoutCompilation.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: LayoutCompiler <layout> <name> <output> [<embedded file>...]\n");
        return 2;
    }
    const std::string output = argv[3];
    try {
        const std::vector<std::string> files(argv + 4, argv + argc);
        WriteFile(output, CompileLayout(ReadFile(argv[1]), AnsiString(argv[2]), files));
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "LayoutCompiler: %s\n", e.Message().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "LayoutCompiler: %s\n", e.what());
    }
    RemoveOutput(output);
    return 1;
}
