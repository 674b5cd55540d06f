// LayoutCompiler <layout> <name> <output> [<file>...]: compiles a layout's source for the program
// (see tools/LayoutCompilation.h): <name> is what messages call the source, the files are those
// that it may embed.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"

#include "tools/LayoutCompilation.h"
#include "tools/ToolFailure.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: LayoutCompiler <layout> <name> <output> [<embedded file>...]\n");
        return 2;
    }
    const std::string layout = argv[1];
    const std::string output = argv[3];
    try {
        const std::vector<std::string> files(argv + 4, argv + argc);
        WriteFile(output, CompileLayout(ReadFile(layout), AnsiString(argv[2]), files));
        return 0;
    } catch (...) {
        const int status = ReportToolFailure("LayoutCompiler", layout);
        RemoveOutput(output);
        return status;
    }
}
