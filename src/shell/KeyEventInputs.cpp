/*
 * Turns a Qt key event into a position code, gesture bits and the characters the key types. An
 * event with a scan code is read through an xkb keymap, taken from the X11 display where there is
 * one and built from the default names otherwise. Each character lookup uses a throwaway xkb
 * state, so only the modifiers passed in count. An event with no scan code, or for which no
 * context or keymap can be made, falls back to Qt's own key and text.
 */
#include "shell/KeyEventInputs.h"

#include "shell/UsKeyCodes.h"
#include "trigger/ModifierFlags.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <memory>

namespace marlume {

namespace {

constexpr xkb_keycode_t evdevOffset = 8;

// Xkb objects are reference counted; these deleters drop the one reference each owner holds, also
// on an early return.
struct KeymapDeleter {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct ContextDeleter {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct StateDeleter {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};
using Keymap = std::unique_ptr<xkb_keymap, KeymapDeleter>;

// A modifier the keymap lacks gives mask 0, so the lookup goes on as if it were not held. Index 6
// gives 1 << 6 = 64.
xkb_mod_mask_t modMask(xkb_keymap* keymap, const char* name) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
    return index == XKB_MOD_INVALID ? 0 : xkb_mod_mask_t{1} << index;
}

// Types the key in a fresh state with just these modifiers down and the layout locked, so Caps
// Lock or keys held on the real keyboard play no part. Empty when the key yields no text.
std::string typedCharacters(xkb_keymap* keymap, xkb_layout_index_t layout, xkb_keycode_t keycode,
                            xkb_mod_mask_t mods) {
    std::unique_ptr<xkb_state, StateDeleter> state(xkb_state_new(keymap));
    if (!state) {
        return {};
    }
    xkb_state_update_mask(state.get(), mods, 0, 0, 0, 0, layout);
    const int size = xkb_state_key_get_utf8(state.get(), keycode, nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    // The first call only measures, without the ending zero; the extra byte here is the string's
    // own terminator, and without it the text would be cut short.
    xkb_state_key_get_utf8(state.get(), keycode, text.data(), text.size() + 1);
    return text;
}

// The layout index of an X11 key event: XKB keeps the group in bits 13 and 14 of the state.
xkb_layout_index_t groupOfState(std::uint32_t state) {
    // State 0x2001 gives 1, the second layout; the mask drops the higher bits.
    return (state >> 13) & 0x3;
}

// Null when the application does not run on X11, XKB cannot be set up or no core keyboard is
// found; the caller then takes the default keymap.
Keymap displayKeymap(xkb_context* context) {
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return nullptr;
    }
    xcb_connection_t* connection = x11->connection();
    if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                    nullptr) == 0) {
        return nullptr;
    }
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) {
        return nullptr;
    }
    return Keymap(xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// Synthetic events (tests, accessibility tools) carry no scan code; their Qt key and text are
// all there is.
KeyEventInputs inputsFromQtKey(const QKeyEvent& event, std::uint64_t modifiers) {
    KeyEventInputs inputs{unknownKeyCode, modifiers, std::nullopt, std::nullopt, event.isAutoRepeat()};
    const int key = event.key();
    std::optional<std::uint16_t> code;
    switch (key) {
    case Qt::Key_Return:
        code = 36;
        break;
    case Qt::Key_Enter:
        code = 76;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        code = 48;
        break;
    case Qt::Key_Backspace:
        code = 51;
        break;
    case Qt::Key_Escape:
        code = 53;
        break;
    case Qt::Key_Delete:
        code = 117;
        break;
    case Qt::Key_Home:
        code = 115;
        break;
    case Qt::Key_End:
        code = 119;
        break;
    case Qt::Key_PageUp:
        code = 116;
        break;
    case Qt::Key_PageDown:
        code = 121;
        break;
    case Qt::Key_Left:
        code = 123;
        break;
    case Qt::Key_Right:
        code = 124;
        break;
    case Qt::Key_Down:
        code = 125;
        break;
    case Qt::Key_Up:
        code = 126;
        break;
    case Qt::Key_Help:
    case Qt::Key_Insert:
        code = 114;
        break;
    case Qt::Key_Clear:
        code = 71;
        break;
    default:
        // F5 passes 5: the key constants are consecutive, so the distance from F1 plus one is the
        // number on the key.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F20) {
            code = keyCodeForFunctionKey(key - Qt::Key_F1 + 1);
        } else if (key >= 0x20 && key <= 0x7E) {
            code = keyCodeForUsCharacter(static_cast<char>(key));
        }
    }
    inputs.keyCode = code.value_or(unknownKeyCode);
    const QString text = event.text();
    // Ctrl+A can arrive as a control character, which is not printable, so the field then stays
    // unset.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        inputs.charactersIgnoringModifiers = text.toStdString();
    }
    return inputs;
}

} // namespace

std::uint64_t modifierFlags(Qt::KeyboardModifiers modifiers) {
    std::uint64_t flags = 0;
    flags |= modifiers.testFlag(Qt::ShiftModifier) ? shiftFlag : 0;
    flags |= modifiers.testFlag(Qt::ControlModifier) ? controlFlag : 0;
    flags |= modifiers.testFlag(Qt::AltModifier) ? optionFlag : 0;
    flags |= modifiers.testFlag(Qt::MetaModifier) ? commandFlag : 0;
    return flags;
}

KeyEventInputs keyEventInputs(xkb_keymap* keymap, xkb_layout_index_t layout, xkb_keycode_t keycode,
                              std::uint64_t modifiers) {
    KeyEventInputs inputs;
    inputs.modifiers = modifiers & gestureFlags;
    // The check comes first because the subtraction is unsigned and would wrap: keycode 38 gives
    // evdev code 30, while 5 gives the unknown code.
    inputs.keyCode = keycode >= evdevOffset ? keyCodeForEvdev(keycode - evdevOffset).value_or(unknownKeyCode)
                                            : unknownKeyCode;
    const xkb_mod_mask_t shift = (modifiers & shiftFlag) != 0 ? modMask(keymap, XKB_MOD_NAME_SHIFT) : 0;
    inputs.charactersIgnoringModifiers = typedCharacters(keymap, layout, keycode, shift);
    inputs.commandCharacters = typedCharacters(keymap, layout, keycode, modMask(keymap, XKB_MOD_NAME_LOGO));
    return inputs;
}

KeyEventInputs keyEventInputs(const QKeyEvent& event) {
    const std::uint64_t modifiers = modifierFlags(event.modifiers());
    const xkb_keycode_t keycode = event.nativeScanCode();
    if (keycode == 0) {
        return inputsFromQtKey(event, modifiers);
    }
    std::unique_ptr<xkb_context, ContextDeleter> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context) {
        return inputsFromQtKey(event, modifiers);
    }
    // Built for each event so a layout switched meanwhile is honoured; a recorder sees few keys.
    xkb_layout_index_t layout = groupOfState(event.nativeModifiers());
    Keymap keymap = displayKeymap(context.get());
    if (!keymap) {
        keymap.reset(xkb_keymap_new_from_names(context.get(), nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS));
        // The event's group belongs to the display's keymap and need not exist in this one, so its
        // first layout is used.
        layout = 0;
    }
    if (!keymap) {
        return inputsFromQtKey(event, modifiers);
    }
    KeyEventInputs inputs = keyEventInputs(keymap.get(), layout, keycode, modifiers);
    // The overload above sees no event, so the repeat flag is filled in here.
    inputs.autoRepeat = event.isAutoRepeat();
    return inputs;
}

} // namespace marlume
