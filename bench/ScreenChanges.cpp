/*
 * Listens on its own X connection for damage reports about the root window and turns them into
 * time-stamped rectangles. The constructor must finish the whole setup, from extension check to
 * flushed request, before changes can arrive. UntilQuiet then sleeps on the connection's socket,
 * drains the queued events and decides from the time of the last accepted change whether to go on
 * waiting.
 */
#include "ScreenChanges.h"

#include <poll.h>
#include <xcb/damage.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// A caret is a line or two of pixels with a margin either side; any window's content is wider.
constexpr int CaretWidth = 12;

// Replies and events from xcb are allocated with malloc and belong to the caller, hence free as
// the deleter.
template <class Reply> std::unique_ptr<Reply, decltype(&std::free)> Take(Reply* reply) { return {reply, &std::free}; }

}  // namespace

ScreenChanges::ScreenChanges(const std::string& display) : FConnection(xcb_connect(display.c_str(), nullptr))
{
    if (xcb_connection_has_error(FConnection)) {
        // The destructor does not run when the constructor throws, so each failure path
        // disconnects by itself. A connection in error still has to be released this way.
        xcb_disconnect(FConnection);
        throw std::runtime_error("cannot connect to display " + display + " to watch its screen");
    }
    // This reply belongs to the connection's cache and must not be freed, so it does not go
    // through Take.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(FConnection, &xcb_damage_id);
    if (!damage || !damage->present) {
        xcb_disconnect(FConnection);
        throw std::runtime_error("display " + display + " has no damage extension to watch its screen with");
    }
    // The server assigns event numbers to extensions at run time, so the base is kept for
    // recognising damage events later.
    FFirstEvent = damage->first_event;
    // The extension answers nothing before its version is agreed.
    (void)Take(xcb_damage_query_version_reply(
        FConnection, xcb_damage_query_version(FConnection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    xcb_damage_create(FConnection, xcb_generate_id(FConnection), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Requests wait in a client-side buffer. UntilQuiet sends none that would push this one out,
    // so without the flush no report would ever come.
    xcb_flush(FConnection);
}

ScreenChanges::~ScreenChanges() { xcb_disconnect(FConnection); }

std::vector<ScreenChanges::Change> ScreenChanges::UntilQuiet(std::chrono::milliseconds quiet,
                                                             std::chrono::milliseconds limit)
{
    std::vector<Change> changes;
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        const Clock::time_point now = Clock::now();
        // With a quiet of 600 ms and a limit of 8000 ms, a last change at 1000 ms ends the wait at
        // 1600 ms, while one at 7700 ms ends it at 8000 ms.
        const Clock::time_point until = changes.empty() ? end : std::min(end, changes.back().At + quiet);
        if (now >= until) return changes;
        pollfd descriptor{xcb_get_file_descriptor(FConnection), POLLIN, 0};
        // The cast rounds down, so a remainder under a millisecond would become 0 and make the
        // loop spin; the extra one prevents that.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
        poll(&descriptor, 1, int(wait));
        while (auto event = Take(xcb_poll_for_event(FConnection))) {
            // The top bit only marks events sent by another client, so it is masked off before
            // comparing.
            if ((event->response_type & 0x7f) != FFirstEvent + XCB_DAMAGE_NOTIFY) continue;
            const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
            if (notify->area.width <= CaretWidth) continue;
            changes.push_back({Clock::now(), notify->area.x, notify->area.y, notify->area.width, notify->area.height});
        }
        if (xcb_connection_has_error(FConnection)) throw std::runtime_error("the X server went away");
    }
}
