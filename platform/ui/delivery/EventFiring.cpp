/*
 * Sorts what Guard caught by its type and passes it to the application host, if there is one.
 */
#include "platform/ui/delivery/EventFiring.h"

#include <cstdio>
#include <exception>

#include "platform/core/Exceptions.h"

#include "platform/ui/ApplicationHost.h"

namespace EventDelivery {

void Failed(std::exception_ptr failure)
{
    try {
        // An exception_ptr shows its type only when rethrown; a std::bad_alloc, for one, passes
        // the first handler and reaches the second.
        std::rethrow_exception(failure);
    } catch (const Exception& e) {
        if (TApplicationHost* host = TApplicationHost::Current()) host->HandleException(e);
        else std::fprintf(stderr, "%s\n", e.Message().c_str());
    } catch (...) {
        // Nothing may unwind through the toolkit: the exception leaves Run instead.
        if (TApplicationHost* host = TApplicationHost::Current()) host->AbandonRun(std::current_exception());
        else std::terminate();
    }
}

}  // namespace EventDelivery
