// <Module>LayoutCheck <compiled layout> <stamp>: reads a program's compiled layout into its main
// window class as the program does when it starts (the same reader, the same classes, their
// properties and published members), without showing the window, and writes the stamp when the
// layout reads. One such tool is linked with each program's module, as the program is: what
// passes here is what the program reads at start. A layout that does not read stops the build
// with one line, the message that the program would show.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Ascii.h"
#include "platform/core/Component.h"
#include "platform/core/Diagnostics.h"

#include "shell/MainForm.h"
#include "tools/ResourceBundle.h"
#include "tools/ToolFailure.h"

namespace {

// The toolkit's runtime folder where none is set (a build run as root, say), here rather than the
// one that the toolkit would make in /tmp and leave there; removed as the check ends.
std::optional<QTemporaryDir> RuntimeFolderIfNone()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return std::nullopt;
    std::optional<QTemporaryDir> folder(std::in_place);
    if (!folder->isValid()) return std::nullopt;  // the toolkit then makes its own, as before
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    return folder;
}

void Check(const std::string& compiled)
{
    const AnsiString resource = AsciiUpperCase(AnsiString(TForm1Class.Class()->ClassName()).str());
    const TResourceBundle bundle(resource, compiled);
    std::unique_ptr<TComponent> window(TForm1Class.Class()->Create(nullptr));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string tool = std::filesystem::path(argv[0]).filename().string();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <compiled layout> <stamp>\n", tool.c_str());
        return 2;
    }
    const std::string layout = argv[1];
    RemoveOutput(argv[2]);  // a stamp stands only for a check that passed
    try {
        // Read before the toolkit starts, so that a layout that cannot be read says only that.
        const std::string compiled = ReadFile(layout);
        RequireRoomForToolkit();
        EndAtOnceOutOfMemory(tool, layout);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        SilenceToolkitNotes();
        const std::optional<QTemporaryDir> runtime = RuntimeFolderIfNone();
        QApplication toolkit(argc, argv);
        Check(compiled);
        WriteFile(argv[2], "");
        return 0;
    } catch (...) {
        const int status = ReportToolFailure(tool, layout);
        RemoveOutput(argv[2]);
        return status;
    }
}
