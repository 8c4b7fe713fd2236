// Times what a user sees of a program on an X display, from outside the program, so any program
// can be measured the same way:
//   window_timer launch TITLE SETTLE-MS PROGRAM [ARGS...]
//       starts PROGRAM and prints "mapped MS drawn MS cpu MS": milliseconds until a window titled
//       TITLE is mapped (directly or inside a window manager's frame), until it last draws before
//       SETTLE-MS of quiet, and the processor time the program had used when it was mapped (less
//       disturbed by other load than the clock). The program is ended afterwards.
//   window_timer keys TITLE SETTLE-MS KEY...
//       sends each KEY (one character, or BackSpace) through XTest to the window titled TITLE and
//       prints one line per key: "first MS settled MS rects N repaints N": milliseconds until the
//       window first draws, until it last draws before SETTLE-MS of quiet, the damage rectangles
//       in between and the bursts of drawing they form (drawing with gaps under 4 ms is one burst).
// Exits non-zero with a message when the window does not show up within 20 seconds.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Milliseconds a process has spent on a processor (scheduler statistics).
double processorMilliseconds(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/schedstat");
    double nanoseconds = 0;
    stat >> nanoseconds;
    return nanoseconds / 1e6;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "window_timer: %s\n", message.c_str());
    std::exit(1);
}

class Display {
public:
    Display() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0)
            fail("cannot open the display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0)
            fail("the display has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                            nullptr));
        netWmName_ = atom("_NET_WM_NAME");
        utf8String_ = atom("UTF8_STRING");
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }
    std::uint8_t damageEvent() const { return damageEvent_; }

    void watchTopLevels() {
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    // The window titled `title` at or below `window` (a frame holds its client a few levels down).
    std::optional<xcb_window_t> find(xcb_window_t window, const std::string& title, int depth = 4) {
        if (this->title(window) == title)
            return window;
        if (depth == 0)
            return std::nullopt;
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (auto found = find(children[i], title, depth - 1))
                return found;
        }
        return std::nullopt;
    }

    // The largest shown window titled `title`. An application leaves other windows with its name
    // about: Qt's group leader (1x1, never mapped) and a tray icon embedded in the tray host, which
    // is shown but never draws what the keys change.
    std::optional<xcb_window_t> findShown(const std::string& title) {
        std::optional<xcb_window_t> best;
        std::uint32_t bestArea = 0;
        const auto visit = [&](const auto& self, xcb_window_t window, int depth) -> void {
            if (this->title(window) == title) {
                Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
                    connection_, xcb_get_window_attributes(connection_, window), nullptr));
                Reply<xcb_get_geometry_reply_t> geometry(
                    xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
                if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
                    const std::uint32_t area = std::uint32_t{geometry->width} * geometry->height;
                    if (area > bestArea) {
                        best = window;
                        bestArea = area;
                    }
                }
            }
            if (depth == 0)
                return;
            Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
            if (!tree)
                return;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
                self(self, children[i], depth - 1);
        };
        visit(visit, root_, 4);
        return best;
    }

    // Waits for the next event up to `timeoutMs`; null when none came.
    Reply<xcb_generic_event_t> next(double timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
                return Reply<xcb_generic_event_t>(event);
            if (xcb_connection_has_error(connection_) != 0)
                fail("lost the display");
            const double left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
            if (left <= 0)
                return nullptr;
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(left) + 1);
        }
    }

    xcb_damage_damage_t watchDrawing(xcb_window_t window) {
        const xcb_damage_damage_t damage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
        return damage;
    }

    xcb_keycode_t keycodeFor(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
            connection_,
            xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr));
        if (!mapping)
            fail("cannot read the keyboard mapping");
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perKey = mapping->keysyms_per_keycode;
        for (int code = 0; code < count; ++code) {
            if (syms[code * perKey] == keysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + code);
        }
        fail("no key for keysym " + std::to_string(keysym));
    }

    void tap(xcb_keycode_t code) {
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
    }

private:
    xcb_atom_t atom(const char* name) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    std::string title(xcb_window_t window) {
        for (const auto& [property, type] :
             {std::pair{netWmName_, utf8String_}, std::pair{static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME),
                                                            static_cast<xcb_atom_t>(XCB_ATOM_STRING)}}) {
            Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window, property, type, 0, 256), nullptr));
            if (reply && xcb_get_property_value_length(reply.get()) > 0) {
                return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
            }
        }
        return {};
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::uint8_t damageEvent_ = 0;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE;
    xcb_atom_t utf8String_ = XCB_ATOM_NONE;
};

constexpr double giveUpMs = 20000;

int launch(const std::string& title, double settleMs, char** command) {
    Display display;
    display.watchTopLevels();
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    if (posix_spawnp(&child, command[0], &actions, nullptr, command, environ) != 0)
        fail(std::string("cannot start ") + command[0]);
    posix_spawn_file_actions_destroy(&actions);

    std::optional<double> mapped;
    std::optional<double> drawn;
    double processor = 0;
    while (millisecondsSince(start) < giveUpMs) {
        auto event = display.next(mapped ? settleMs : 100);
        if (!event) {
            if (mapped)
                break;
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (!mapped && type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (auto window = display.find(map->window, title)) {
                mapped = millisecondsSince(start);
                processor = processorMilliseconds(child);
                display.watchDrawing(*window);
            }
        } else if (mapped && type == display.damageEvent()) {
            drawn = millisecondsSince(start);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!drawn)
        fail("no window titled \"" + title + "\" was " + (mapped ? "drawn" : "mapped"));
    std::printf("mapped %.1f drawn %.1f cpu %.1f\n", *mapped, *drawn, processor);
    return 0;
}

xcb_keysym_t keysymFor(const std::string& key) {
    if (key == "BackSpace")
        return 0xff08;
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 &&
        static_cast<unsigned char>(key[0]) < 0x7f)
        return static_cast<unsigned char>(key[0]);
    fail("cannot type \"" + key + "\"");
}

int keys(const std::string& title, double settleMs, const std::vector<std::string>& keys) {
    Display display;
    std::optional<xcb_window_t> window;
    const Clock::time_point searching = Clock::now();
    while (!(window = display.findShown(title)) && millisecondsSince(searching) < giveUpMs)
        display.next(50);
    if (!window)
        fail("no window titled \"" + title + "\"");
    display.watchDrawing(*window);
    // Let drawing already under way end before the first key.
    while (display.next(settleMs)) {
    }

    constexpr double burstGapMs = 4;
    for (const std::string& key : keys) {
        const xcb_keycode_t code = display.keycodeFor(keysymFor(key));
        const Clock::time_point start = Clock::now();
        display.tap(code);
        std::optional<double> first;
        double last = 0;
        int rects = 0;
        int repaints = 0;
        while (auto event = display.next(first ? settleMs : giveUpMs)) {
            if ((event->response_type & 0x7f) != display.damageEvent())
                continue;
            const double now = millisecondsSince(start);
            if (!first || now - last > burstGapMs)
                ++repaints;
            if (!first)
                first = now;
            last = now;
            ++rects;
        }
        if (!first)
            fail("the window did not draw after \"" + key + "\"");
        std::printf("first %.1f settled %.1f rects %d repaints %d\n", *first, last, rects, repaints);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "launch" && argc > 4)
        return launch(argv[2], std::atof(argv[3]), argv + 4);
    if (mode == "keys" && argc > 4)
        return keys(argv[2], std::atof(argv[3]), std::vector<std::string>(argv + 4, argv + argc));
    std::fprintf(stderr, "usage: window_timer launch TITLE SETTLE-MS PROGRAM [ARGS...]\n"
                         "       window_timer keys TITLE SETTLE-MS KEY...\n");
    return 2;
}
