// Loaded into a program under measurement (LD_PRELOAD): counts the requests to the X server whose
// reply the program waits for, from the creation of its first window that is shown to the request
// that shows (maps) it, and writes that number to the file that ROUND_TRIP_PROBE_LOG names. The
// program is not changed: the probe stands in front of the X library's functions and calls them.

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace {

std::atomic<long> Waits{0};
std::mutex Guard;
std::map<xcb_window_t, long> WaitsAtCreation;  // by window, the count when it was created
bool Written = false;

template <class Function> Function Next(const char* name) { return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name)); }

void WriteOnce(long waits)
{
    if (Written) return;
    Written = true;
    const char* path = std::getenv("ROUND_TRIP_PROBE_LOG");
    if (std::FILE* file = path ? std::fopen(path, "w") : nullptr) {
        std::fprintf(file, "%ld\n", waits);
        std::fclose(file);
    }
}

}  // namespace

extern "C" {

void* xcb_wait_for_reply(xcb_connection_t* connection, unsigned int request, xcb_generic_error_t** error)
{
    static const auto next = Next<void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**)>(__func__);
    ++Waits;
    return next(connection, request, error);
}

void* xcb_wait_for_reply64(xcb_connection_t* connection, uint64_t request, xcb_generic_error_t** error)
{
    static const auto next = Next<void* (*)(xcb_connection_t*, uint64_t, xcb_generic_error_t**)>(__func__);
    ++Waits;
    return next(connection, request, error);
}

xcb_generic_error_t* xcb_request_check(xcb_connection_t* connection, xcb_void_cookie_t cookie)
{
    static const auto next = Next<xcb_generic_error_t* (*)(xcb_connection_t*, xcb_void_cookie_t)>(__func__);
    ++Waits;
    return next(connection, cookie);
}

xcb_void_cookie_t xcb_create_window(xcb_connection_t* connection, uint8_t depth, xcb_window_t window,
                                    xcb_window_t parent, int16_t x, int16_t y, uint16_t width, uint16_t height,
                                    uint16_t border, uint16_t windowClass, xcb_visualid_t visual, uint32_t mask,
                                    const void* values)
{
    static const auto next =
        Next<xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_window_t, xcb_window_t, int16_t, int16_t, uint16_t,
                                   uint16_t, uint16_t, uint16_t, xcb_visualid_t, uint32_t, const void*)>(__func__);
    {
        const std::lock_guard<std::mutex> lock(Guard);
        WaitsAtCreation[window] = Waits;
    }
    return next(connection, depth, window, parent, x, y, width, height, border, windowClass, visual, mask, values);
}

xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window)
{
    static const auto next = Next<xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t)>(__func__);
    {
        const std::lock_guard<std::mutex> lock(Guard);
        const auto created = WaitsAtCreation.find(window);
        if (created != WaitsAtCreation.end()) WriteOnce(Waits - created->second);
    }
    return next(connection, window);
}

}  // extern "C"
