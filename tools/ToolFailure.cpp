/*
 * Ends a build tool with one line on stderr, by two routes. An exception that reaches the tool is
 * rethrown and sorted by type, while a failed operator new, once the handler is installed, writes
 * a line prepared beforehand and exits without unwinding. Toolkit messages other than fatal ones
 * are dropped, and a probe allocation tests for memory before toolkit work.
 */
#include "tools/ToolFailure.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/core/Exceptions.h"

// Through the C library, without composing a string: there may be no memory left for one.
int ReportToolFailure(const std::string& tool, const std::string& file)
{
    try {
        throw;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool.c_str(), e.Message().c_str());
    } catch (const std::bad_alloc&) {
        // Must come before the std::exception clause, which would otherwise catch this derived
        // type too.
        std::fprintf(stderr, "%s: %s: out of memory\n", tool.c_str(), file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s: %s\n", tool.c_str(), file.c_str(), e.what());
    }
    return 1;
}

namespace {

std::string OutOfMemoryLine;

// Written as prepared: there may be no memory left to compose it.
void EndOutOfMemory()
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, OutOfMemoryLine.data(), OutOfMemoryLine.size());
    // Runs no static destructors or exit handlers, which might allocate again.
    std::_Exit(1);
}

}  // namespace

void EndAtOnceOutOfMemory(const std::string& tool, const std::string& file)
{
    // Composed before the handler is installed, since the handler can only write what is ready.
    OutOfMemoryLine = tool + ": " + file + ": out of memory\n";
    std::set_new_handler(EndOutOfMemory);
}

namespace {

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

void SilenceToolkitNotes() { qInstallMessageHandler(Quiet); }

void RequireRoomForToolkit()
{
    constexpr std::size_t room = std::size_t{32} << 20;
    // Taken with malloc, so a refusal returns null here instead of running the new handler.
    void* probe = std::malloc(room);
    if (!probe) throw std::bad_alloc();
    std::free(probe);
}
