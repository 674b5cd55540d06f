#include "platform/ui/FrameExtentsRequest.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, xcb_atom_t(std::strlen(name)), name);
    Reply reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? static_cast<xcb_intern_atom_reply_t*>(reply.get())->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    Reply reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    return reply ? static_cast<xcb_query_tree_reply_t*>(reply.get())->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether the window manager on this root says that it answers the request (_NET_SUPPORTED).
bool Offered(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    xcb_get_property_cookie_t cookie = xcb_get_property(connection, false, root, supported, XCB_ATOM_ATOM, 0, 4096);
    Reply reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    auto* property = static_cast<xcb_get_property_reply_t*>(reply.get());
    if (!property || property->type != XCB_ATOM_ATOM || property->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property));
    const int count = xcb_get_property_value_length(property) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, request) != atoms + count;
}

class X11FrameExtentsRequest : public FrameExtentsRequest, public QAbstractNativeEventFilter {
public:
    X11FrameExtentsRequest(QWindow& window, xcb_atom_t extents, std::function<void()> known)
        : FWindow(window), FId(xcb_window_t(window.winId())), FExtents(extents), FKnown(std::move(known))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11FrameExtentsRequest() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (FAnswered || eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (notify->window != FId || notify->atom != FExtents || notify->state != XCB_PROPERTY_NEW_VALUE) return false;
        // The toolkit reads the new extents when it handles this event, after the filter.
        FAnswered = true;
        QTimer::singleShot(0, &FWindow, FKnown);
        return false;
    }

private:
    QWindow& FWindow;
    xcb_window_t FId;
    xcb_atom_t FExtents;
    std::function<void()> FKnown;
    bool FAnswered = false;
};

void SendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = request;
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

}  // namespace

std::unique_ptr<FrameExtentsRequest> FrameExtentsRequest::Send(QWindow& window, std::function<void()> known)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return nullptr;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = RootOf(connection, id);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !Offered(connection, root, request)) return nullptr;
    auto pending = std::make_unique<X11FrameExtentsRequest>(window, Atom(connection, "_NET_FRAME_EXTENTS"), std::move(known));
    SendRequest(connection, root, id, request);
    return pending;
}
