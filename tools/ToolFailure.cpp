#include "tools/ToolFailure.h"

#include <cstdio>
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
        std::fprintf(stderr, "%s: %s: out of memory\n", tool.c_str(), file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s: %s\n", tool.c_str(), file.c_str(), e.what());
    }
    return 1;
}
