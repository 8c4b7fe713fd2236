/*
 * Follows the keyboard and mouse buttons of the whole display on a private X connection and turns
 * them into gesture bits and a press counter. Events reach one handler by two routes: a socket
 * notifier drains them and tells the listener before each change, while the polling reads drain
 * them silently and return the result. The handler updates the cached modifier mask, the set of
 * keys down and the counter, which the reads then use. The keymap tables that give those values
 * their meaning are rebuilt whenever the server reports a new mapping. A broken connection tears
 * everything down once, after which reads report no modifiers and an unchanging count.
 */
#include "shell/X11InputProbe.h"

#include "shell/ShellLog.h"
#include "trigger/ModifierFlags.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>
// The XKB protocol header names a field `explicit`, which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

namespace marlume {

namespace {

// Replies from XCB are malloc memory and need free.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// X keysyms of the modifier keys (the IsModifierKey set of Xlib): these never count as key
// presses even where the keymap does not bind them to a modifier.
bool isModifierKeysym(xcb_keysym_t sym) {
    return (sym >= 0xffe1 && sym <= 0xffee)    // Shift_L .. Hyper_R
           || (sym >= 0xfe01 && sym <= 0xfe13) // ISO_Lock .. ISO_Level5_Lock
           || sym == 0xff7e                    // Mode_switch
           || sym == 0xff7f;                   // Num_Lock
}

// Alt is Option and Super is Command; Caps Lock, Num Lock and AltGr carry no gesture bit.
std::uint64_t gestureBitForKeysym(xcb_keysym_t sym) {
    switch (sym) {
    case 0xffe9: // Alt_L
    case 0xffea: // Alt_R
    case 0xffe7: // Meta_L
    case 0xffe8: // Meta_R
        return optionFlag;
    case 0xffeb: // Super_L
    case 0xffec: // Super_R
        return commandFlag;
    default:
        return 0;
    }
}

// Button releases are left out because nothing here tracks how long a button is held.
constexpr std::uint16_t rawEventMask = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS |
                                       XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
                                       XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;

} // namespace

X11InputProbe::X11InputProbe(QObject* parent)
    : QObject(parent) {
    // A connection of its own keeps these event selections, and the events read here, apart from
    // Qt's.
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
        qCWarning(lcShell) << "keyboard gesture unavailable: no X11 display to watch the keyboard on;"
                              " bind a key to \"marlume --toggle\" instead";
        // A failed connection object still has to be released. Afterwards connection_ is null,
        // which the other methods take to mean that there is no display.
        disconnect();
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    loadKeyboardMapping();
    // Without XInput 2 the counter stands still: the gesture still works, but typing during it
    // no longer abandons it.
    rawKeysSelected_ = selectRawEvents();
    if (!rawKeysSelected_) {
        qCWarning(lcShell)
            << "the X server has no XInput 2: typing during the keyboard gesture does not"
               " cancel it, and clicks outside the panel close it only when it loses the focus";
    }
    xkbStateSelected_ = selectKeyboardState();
    if (!xkbStateSelected_) {
        qCWarning(lcShell) << "the X server has no XKB: the keyboard gesture reads the modifier keys by"
                              " asking the server at each step";
    }
    // Wakes the event loop when the server sends something, so changes are announced without
    // polling.
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { drainEvents(true); });
}

X11InputProbe::~X11InputProbe() {
    disconnect();
}

void X11InputProbe::connectionLost() {
    qCWarning(lcShell) << "lost the connection to the X display: the keyboard gesture stops working";
    disconnect();
}

// May run more than once, since each resource is cleared as it is released. The notifier is
// disabled before its descriptor closes, and deleted later because this can be reached from inside
// its own activated signal.
void X11InputProbe::disconnect() {
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
    xkbStateSelected_ = false;
}

bool X11InputProbe::selectRawEvents() {
    // The returned data belongs to XCB's cache for the connection and must not be freed.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_input_id);
    if (extension == nullptr || extension->present == 0) {
        return false;
    }
    xinputOpcode_ = extension->major_opcode;
    // 2.2 so raw events arrive even while another client holds a grab.
    Reply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
        connection_, xcb_input_xi_query_version(connection_, 2, 2), nullptr));
    if (!version || version->major_version < 2) {
        return false;
    }
    // The request expects the mask bits directly behind the header, so both sit in one struct. The
    // 1 is the mask length in 32-bit words, not bytes.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, rawEventMask};
    // The checked form waits for the server's verdict; null means no error, so the selection is in
    // place.
    return xcb_request_check(
               connection_, xcb_input_xi_select_events_checked(connection_, root_, 1, &mask.head)) == nullptr;
}

bool X11InputProbe::selectKeyboardState() {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_xkb_id);
    if (extension == nullptr || extension->present == 0) {
        return false;
    }
    // The server refuses other XKB requests from a client that has not sent this one first.
    Reply<xcb_xkb_use_extension_reply_t> use(
        xcb_xkb_use_extension_reply(connection_, xcb_xkb_use_extension(connection_, 1, 0), nullptr));
    if (!use || use->supported == 0) {
        return false;
    }
    // XKB sends its events under this single code and tells them apart by a subtype, which
    // handleEvent reads.
    xkbFirstEvent_ = extension->first_event;
    // State changes carry the held modifiers; keymap changes (which, once XKB is in use, replace
    // the core mapping notices) tell when to reload which key is which modifier.
    constexpr std::uint16_t events = XCB_XKB_EVENT_TYPE_STATE_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                                     XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY;
    constexpr std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP;
    const xcb_xkb_select_events_details_t noDetails{};
    if (xcb_request_check(connection_,
                          xcb_xkb_select_events_checked(connection_, XCB_XKB_ID_USE_CORE_KBD, events, 0,
                                                        events, mapParts, mapParts, &noDetails)) != nullptr) {
        return false;
    }
    // Events report changes only, so the starting state has to be asked for. Asking after the
    // selection means a key that changes in between still arrives as an event.
    Reply<xcb_xkb_get_state_reply_t> state(xcb_xkb_get_state_reply(
        connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    if (!state) {
        return false;
    }
    // Base modifiers are those physically held. Locked and latched ones are left out, so Caps Lock
    // being on does not look like a held key.
    heldModifiers_ = state->baseMods;
    return true;
}

void X11InputProbe::loadKeyboardMapping() {
    // Shift, Lock and Control have fixed positions 0 to 2; the Mod entries start empty and are
    // filled below. If a reply fails, Shift and Control still work, but no key is known as a
    // modifier.
    modifierBits_ = {shiftFlag, 0, controlFlag, 0, 0, 0, 0, 0};
    modifierKeys_.reset();
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const std::uint8_t firstKeycode = setup->min_keycode;
    const auto keycodeCount = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    // Both requests go out before either reply is awaited, so the two share one round trip.
    auto keyboardCookie = xcb_get_keyboard_mapping(connection_, firstKeycode, keycodeCount);
    auto modifierCookie = xcb_get_modifier_mapping(connection_);
    Reply<xcb_get_keyboard_mapping_reply_t> keyboard(
        xcb_get_keyboard_mapping_reply(connection_, keyboardCookie, nullptr));
    Reply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(connection_, modifierCookie, nullptr));
    if (!keyboard || !modifiers) {
        return;
    }
    const int perKeycode = keyboard->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(keyboard.get());
    const int keysymCount = xcb_get_keyboard_mapping_keysyms_length(keyboard.get());
    // The keysyms form one flat table with perKeycode entries per key. With first keycode 8 and 7
    // entries each, keycode 10 starts at offset 14 and covers 14 to 20. The bounds matter for
    // codes from the modifier map, which need not lie inside the table.
    const auto keysymsOf = [&](xcb_keycode_t code, auto&& visit) {
        const int offset = (code - firstKeycode) * perKeycode;
        for (int i = 0; i < perKeycode && code >= firstKeycode && offset + i < keysymCount; ++i) {
            visit(keysyms[offset + i]);
        }
    };
    // The counter is an int because the last keycode may be 255, where an 8-bit one would wrap to
    // 0 and never end the loop.
    for (int code = firstKeycode; code < firstKeycode + keycodeCount; ++code) {
        keysymsOf(static_cast<xcb_keycode_t>(code), [&](xcb_keysym_t sym) {
            if (isModifierKeysym(sym)) {
                modifierKeys_.set(static_cast<std::size_t>(code));
            }
        });
    }
    const int perModifier = modifiers->keycodes_per_modifier;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
    for (std::size_t index = 0; index < modifierBits_.size(); ++index) {
        for (int i = 0; i < perModifier; ++i) {
            // The map has eight rows of perModifier keycodes. With 4 per row, the second key of
            // Mod1 (index 3) is at 3 * 4 + 1 = 13.
            const xcb_keycode_t code =
                codes[index * static_cast<std::size_t>(perModifier) + static_cast<std::size_t>(i)];
            // Zero marks an unused slot in the row.
            if (code == 0) {
                continue;
            }
            // A key bound to a modifier counts as one whatever its keysym, which adds to the keys
            // found by keysym above.
            modifierKeys_.set(code);
            if (index >= 3) { // Mod1..Mod5 take their meaning from the keys bound to them.
                // Bits are combined over all keys of the row: Mod4 with Super_L and Super_R gives
                // commandFlag once, while a row holding both Alt and Super keys gives both flags.
                keysymsOf(code, [&](xcb_keysym_t sym) { modifierBits_[index] |= gestureBitForKeysym(sym); });
            }
        }
    }
}

// Looks at the low eight bits only, so the button bits in a pointer mask drop out. For 0x41 it
// combines entry 0 (Shift) and entry 6 (Mod4), giving shiftFlag and commandFlag where Mod4 holds
// Super.
std::uint64_t X11InputProbe::gestureBits(std::uint16_t coreModifiers) const {
    std::uint64_t flags = 0;
    for (std::size_t index = 0; index < modifierBits_.size(); ++index) {
        if ((coreModifiers & (1u << index)) != 0) {
            flags |= modifierBits_[index];
        }
    }
    return flags;
}

std::uint64_t X11InputProbe::modifierFlags() {
    // Draining comes first because it brings heldModifiers_ up to date, and it may also find the
    // connection broken, hence the null check after it.
    drainEvents(false);
    if (connection_ == nullptr) {
        return 0;
    }
    if (xkbStateSelected_) {
        return gestureBits(heldModifiers_);
    }
    Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    if (!pointer) {
        // A missing reply can be a single failed request; the connection is given up only if it is
        // broken itself.
        if (xcb_connection_has_error(connection_) != 0) {
            connectionLost();
        }
        return 0;
    }
    return gestureBits(pointer->mask);
}

// Counts upwards without a reset and wraps as an unsigned value, so compare two readings for a
// difference rather than for size. The last value remains after the connection is lost.
std::uint32_t X11InputProbe::keyDownCount() {
    drainEvents(false);
    return keyPresses_;
}

// Without a display nothing ever changes, which is announced trivially.
bool X11InputProbe::announcesChanges() const {
    return connection_ == nullptr || xkbStateSelected_ || rawKeysSelected_;
}

// Must be called before the change is stored, so the listener receives the state that held until
// now. Without XKB no held state is cached, and the listener gets 0 for the modifiers.
void X11InputProbe::announceChange(bool announce) {
    if (announce && changeListener_) {
        // The state held so far; the event being handled is not applied yet.
        changeListener_(xkbStateSelected_ ? gestureBits(heldModifiers_) : 0, keyPresses_);
    }
}

void X11InputProbe::drainEvents(bool announce) {
    if (connection_ == nullptr) {
        return;
    }
    // Polling never blocks. The event is freed right after handling, so handleEvent must not keep
    // the pointer.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        handleEvent(event, announce);
        std::free(event);
    }
    // A null event means either an empty queue or a broken connection; this check tells them
    // apart.
    if (xcb_connection_has_error(connection_) != 0) {
        connectionLost();
    }
}

void X11InputProbe::handleEvent(const xcb_generic_event_t* event, bool announce) {
    // Drops the bit that marks events sent by another client.
    const std::uint8_t type = event->response_type & 0x7f;
    // A new keymap may give the keys held now another meaning.
    if (type == XCB_MAPPING_NOTIFY) {
        announceChange(announce);
        loadKeyboardMapping();
        return;
    }
    // The other XKB events selected are keymap and keyboard changes, which call for a reload of
    // the tables.
    if (xkbStateSelected_ && type == xkbFirstEvent_) {
        const auto* xkb = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
        if (xkb->xkbType != XCB_XKB_STATE_NOTIFY) {
            announceChange(announce);
            loadKeyboardMapping();
        } else if (xkb->baseMods != heldModifiers_) {
            // Other parts of the state (locks, groups, pointer buttons) change nothing here.
            announceChange(announce);
            heldModifiers_ = xkb->baseMods;
        }
        return;
    }
    if (type != XCB_GE_GENERIC) {
        return;
    }
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    // Generic events share one type across extensions, so the opcode must match before the event
    // is read as an XInput one.
    if (generic->extension != xinputOpcode_) {
        return;
    }
    // Raw key and button events share this layout; detail holds the keycode or the button number.
    // The mask keeps the index inside the 256-bit sets.
    const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
    const std::size_t code = raw->detail & 0xff;
    switch (generic->event_type) {
    case XCB_INPUT_RAW_KEY_PRESS: {
        announceChange(announce);
        // A press of a key already down is auto-repeat.
        const bool repeat = keysDown_.test(code) || (raw->flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT) != 0;
        // Recorded for modifier keys as well, though they never count. Holding A for a press and
        // three repeats raises the counter by 1; it rises again only after a release clears the
        // bit.
        keysDown_.set(code);
        if (!repeat && !modifierKeys_.test(code)) {
            ++keyPresses_;
        }
        break;
    }
    case XCB_INPUT_RAW_KEY_RELEASE:
        announceChange(announce);
        keysDown_.reset(code);
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS:
        // Buttons 4 to 7 are scroll steps, not clicks.
        if (raw->detail < 4 || raw->detail > 7) {
            // Queued, so listeners never run inside a poll of the gesture state.
            QMetaObject::invokeMethod(this, &X11InputProbe::rawButtonPressed, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
}

} // namespace marlume
