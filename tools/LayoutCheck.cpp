// <Module>LayoutCheck <compiled layout> <stamp>: reads a program's compiled layout into its main
// window class as the program does when it starts (the same reader, the same classes, their
// properties and published members), without showing the window, and writes the stamp when the
// layout reads. One such tool is linked with each program's module, as the program is: what
// passes here is what the program reads at start. A layout that does not read stops the build
// with one line, the message that the program would show.

#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Ascii.h"
#include "platform/core/Component.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

#include "shell/MainForm.h"
#include "tools/ResourceBundle.h"

namespace {

// The toolkit's own notes (a missing runtime folder, fonts) say nothing about the layout: the one
// line that the build prints is the layout's. Only a fatal one, which ends the tool, is shown.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void Check(const std::string& layout)
{
    const AnsiString resource = AsciiUpperCase(AnsiString(TForm1Class.Class()->ClassName()).str());
    const TResourceBundle bundle(resource, ReadFile(layout));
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    QApplication toolkit(argc, argv);
    try {
        Check(argv[1]);
        WriteFile(argv[2], "");
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool.c_str(), e.Message().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool.c_str(), e.what());
    }
    RemoveOutput(argv[2]);
    return 1;
}
