/*
 * Talks to the X server and the window manager directly through XCB, for window hints and focus
 * requests. The public functions borrow Qt's connection and do nothing, or return a fixed answer,
 * when there is none. Small helpers turn names into atoms and read 32-bit properties, and the
 * window manager checks are built on them. Activation also takes a fresh time from a separate,
 * long-lived connection, so that waiting for its event cannot swallow one meant for Qt. Hints go
 * in before a window is mapped, activation comes after.
 */
#include "shell/X11Desktop.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace marlume::x11 {

namespace {

// XCB allocates replies and events with malloc, so they must go back through free, not delete.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
// _NET_ACTIVE_WINDOW source indication of a direct user request (pagers, task lists).
constexpr std::uint32_t userRequestSource = 2;

// Qt owns the connection: callers must not disconnect it or read events from it. Null means there
// is no application object yet or its platform is not X11.
xcb_connection_t* connection() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

// Creates the atom if the server does not know it yet. Each call waits for a server round trip,
// and a failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const std::string& name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The null name makes XCB parse DISPLAY: ":0.1" gives screen 1, ":0" gives 0. If parsing fails,
// the result stays 0.
int defaultScreenNumber() {
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) != 0) {
        std::free(host);
    }
    return screen;
}

xcb_window_t rootWindow(xcb_connection_t* c, int screenNumber) {
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == screenNumber) {
            return it.data->root;
        }
    }
    return XCB_WINDOW_NONE;
}

// Reads at most 1024 values; a longer property is cut off there. A missing property, another type
// or another format all give an empty list, so callers cannot tell these cases apart.
std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != type) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t supportingWindow(xcb_connection_t* c, xcb_window_t window, xcb_atom_t check) {
    const auto values = cardinals(c, window, check, XCB_ATOM_WINDOW);
    return values.empty() ? static_cast<xcb_window_t>(XCB_WINDOW_NONE) : values.front();
}

// A window manager runs now: not one that left its properties behind.
bool windowManagerRuns(xcb_connection_t* c, xcb_window_t root) {
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t wm = supportingWindow(c, root, check);
    // The window named on the root must name itself too. A leftover root property points to a
    // window that is gone or lacks the property, so the second read gives no match.
    return wm != XCB_WINDOW_NONE && supportingWindow(c, wm, check) == wm;
}

// A window manager that runs now and supports `feature`.
bool windowManagerSupports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t feature) {
    if (!windowManagerRuns(c, root)) {
        return false;
    }
    const auto supported = cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

// Reads the X server's current time on a private connection: a property change on a private
// window comes back as an event stamped with the server time. Qt's own last event time is stale
// when the request to show came from outside the application (the keyboard gesture).
class ServerClock {
public:
    ServerClock() {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(c_) != 0) {
            return;
        }
        window_ = xcb_generate_id(c_);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // The window is never mapped. It selects property changes at creation, so the first change
        // made by now() is already reported.
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, rootWindow(c_, screen), -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        property_ = atom(c_, "_MARLUME_TIMESTAMP");
    }
    // Also right after a failed connect: xcb_connect returns an object even then, and it has to be
    // released.
    ~ServerClock() { xcb_disconnect(c_); }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    xcb_timestamp_t now() {
        if (xcb_connection_has_error(c_) != 0) {
            return XCB_CURRENT_TIME;
        }
        // Appending zero bytes leaves the property's content as it is but still raises a
        // PropertyNotify, so repeated calls do not make it grow.
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, window_, property_, XCB_ATOM_STRING, 8, 0, nullptr);
        // Without the flush the request could stay in the output buffer while the next line blocks
        // waiting for its event.
        xcb_flush(c_);
        while (Reply<xcb_generic_event_t> event{xcb_wait_for_event(c_)}) {
            // The mask removes the bit that marks events sent by other clients. Other events are
            // freed and skipped; a null event means the connection broke and ends the loop.
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
            }
        }
        return XCB_CURRENT_TIME;
    }

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

xcb_timestamp_t serverTime() {
    // Connects on the first call and is then reused, so later calls cost one round trip instead of
    // a new connection.
    static ServerClock clock;
    return clock.now();
}

} // namespace

bool available() {
    return connection() != nullptr;
}

bool compositorRunning() {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return false;
    }
    // Screen 0 gives the selection name _NET_WM_CM_S0.
    const xcb_atom_t selection = atom(c, "_NET_WM_CM_S" + std::to_string(defaultScreenNumber()));
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

bool windowManagerRunning() {
    xcb_connection_t* c = connection();
    return c == nullptr || windowManagerRuns(c, rootWindow(c, defaultScreenNumber()));
}

void prepareFloatingWindow(QWidget* window) {
    xcb_connection_t* c = connection();
    // Once a window is mapped, the window manager owns these properties and expects change
    // requests as messages, so writing them directly would be wrong.
    if (c == nullptr || window->isVisible()) {
        return;
    }
    // winId() creates the native window if it does not exist yet, which gives the properties
    // something to attach to before the first show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &allDesktops);

    // Qt merges its own states into what the property holds when it maps the window.
    const xcb_atom_t stateProperty = atom(c, "_NET_WM_STATE");
    auto states = cardinals(c, id, stateProperty, XCB_ATOM_ATOM);
    for (const char* name :
         {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = atom(c, name);
        // States already present are kept and not added twice, so calling this before every show
        // does not lengthen the list.
        if (std::find(states.begin(), states.end(), state) == states.end()) {
            states.push_back(state);
        }
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, stateProperty, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

void activate(QWidget* window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_timestamp_t time = serverTime();

    // Window managers compare the user time of a new window with the last user interaction.
    const xcb_window_t timeWindow = supportingWindow(c, id, atom(c, "_NET_WM_USER_TIME_WINDOW"));
    // A window may name a separate window to hold its user time; window managers then look there,
    // so the time must be written to that one.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, timeWindow != XCB_WINDOW_NONE ? timeWindow : id,
                        atom(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &time);

    const xcb_window_t root = rootWindow(c, defaultScreenNumber());
    const xcb_atom_t activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
    if (windowManagerSupports(c, root, activeWindow)) {
        // Zero initialisation matters: the unset data words go out as 0, meaning no currently
        // active window is named.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = activeWindow;
        message.data.data32[0] = userRequestSource;
        message.data.data32[1] = time;
        // Sent to the root with the substructure masks, because that is where a window manager
        // listens for such requests.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else {
        // The server rejects this for a window that is not viewable, and ignores it if the time is
        // older than the last focus change.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, time);
    }
    xcb_flush(c);
}

} // namespace marlume::x11
