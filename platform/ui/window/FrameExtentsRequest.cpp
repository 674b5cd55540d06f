#include "platform/ui/window/FrameExtentsRequest.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

#include "platform/ui/window/XServer.h"

namespace {

// How long a request waits for its answer before it asks again: a window manager that is still
// starting can miss a request.
constexpr int RetryMilliseconds = 100;

// Whether the window manager says that it answers the request (_NET_SUPPORTED on the root): read
// until one offers it, and then believed for the connection, so that later windows ask no more.
// A window manager that is not yet there, or does not offer it, is asked again.
class Offer {
public:
    static Offer& Current()
    {
        static Offer offer;
        return offer;
    }

    void Ask(xcb_connection_t* connection, xcb_window_t root)
    {
        if (connection == FOfferedOn || (FPending && connection == FAskedOn)) return;
        Discard();
        FCookie =
            xcb_get_property(connection, false, root, x11::Atoms(connection).NetSupported, XCB_ATOM_ATOM, 0, 4096);
        FAskedOn = connection;
        FPending = true;
        xcb_flush(connection);
    }

    bool Offered(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
    {
        if (connection == FOfferedOn) return true;
        Ask(connection, root);
        FPending = false;
        auto property = x11::TakeAnswer<xcb_get_property_reply_t>(connection, FCookie.sequence);
        if (!property || property->type != XCB_ATOM_ATOM || property->format != 32) return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
        const int count = xcb_get_property_value_length(property.get()) / int(sizeof(xcb_atom_t));
        if (std::find(atoms, atoms + count, request) == atoms + count) return false;
        FOfferedOn = connection;
        return true;
    }

private:
    // An answer asked for on a connection that another has replaced is never read.
    void Discard()
    {
        if (FPending && FAskedOn == x11::Connection()) xcb_discard_reply(FAskedOn, FCookie.sequence);
        FPending = false;
    }

    xcb_connection_t* FOfferedOn = nullptr;
    xcb_connection_t* FAskedOn = nullptr;
    xcb_get_property_cookie_t FCookie{};
    bool FPending = false;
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

// Waits for the window manager to set _NET_FRAME_EXTENTS on the window.
class X11FrameExtentsRequest : public FrameExtentsRequest, public QAbstractNativeEventFilter {
public:
    X11FrameExtentsRequest(QWidget& window, xcb_atom_t extents, std::function<void()> known, std::function<void()> send)
        : FWindow(window), FId(x11::WindowOf(window)), FExtents(extents), FKnown(std::move(known))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        send();
        QObject::connect(&FRetry, &QTimer::timeout, send);
        FRetry.start(RetryMilliseconds);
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
        FRetry.stop();
        QTimer::singleShot(0, &FWindow, FKnown);
        return false;
    }

private:
    QWidget& FWindow;
    xcb_window_t FId;
    xcb_atom_t FExtents;
    std::function<void()> FKnown;
    bool FAnswered = false;
    QTimer FRetry;
};

}  // namespace

std::unique_ptr<FrameExtentsRequest> FrameExtentsRequest::Send(QWidget& window, std::function<void()> known)
{
    xcb_connection_t* connection = x11::Connection();
    if (!connection) return nullptr;
    const xcb_window_t id = x11::WindowOf(window);
    const xcb_window_t root = x11::RootOf(connection, id);
    const x11::TAtoms& atoms = x11::Atoms(connection);
    const xcb_atom_t request = atoms.NetRequestFrameExtents;
    if (root == XCB_WINDOW_NONE || !Offer::Current().Offered(connection, root, request)) return nullptr;
    return std::make_unique<X11FrameExtentsRequest>(window, atoms.NetFrameExtents, std::move(known),
                                                    [=] { SendRequest(connection, root, id, request); });
}

void FrameExtentsRequest::PrepareAtoms()
{
    if (xcb_connection_t* connection = x11::Connection()) x11::PrefetchAtoms(connection);
}

void FrameExtentsRequest::PrepareOffer()
{
    xcb_connection_t* connection = x11::Connection();
    if (!connection) return;
    // The root from the connection's setup; with several screens the window's own is asked later.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup && xcb_setup_roots_length(setup) == 1)
        Offer::Current().Ask(connection, xcb_setup_roots_iterator(setup).data->root);
}
