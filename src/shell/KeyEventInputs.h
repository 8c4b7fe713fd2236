#pragma once

#include <Qt>

#include <cstdint>
#include <optional>
#include <string>

#include <xkbcommon/xkbcommon.h>

class QKeyEvent;

namespace marlume {

// What the shortcut recorder needs from one key press: the US-position key code (see
// trigger/KeyText.h), the held modifiers as gesture bits, the characters the key types
// ignoring modifiers other than Shift, and the characters it types with Command (Super) alone.
struct KeyEventInputs {
    std::uint16_t keyCode = 0;
    std::uint64_t modifiers = 0;
    std::optional<std::string> charactersIgnoringModifiers;
    std::optional<std::string> commandCharacters;
    bool autoRepeat = false;

    bool operator==(const KeyEventInputs&) const = default;
};

// Shift, Control, Alt (Option) and Meta, which is Super on Linux (Command).
std::uint64_t modifierFlags(Qt::KeyboardModifiers modifiers);

// Inputs of a key with X keycode `keycode` (evdev code + 8) in layout `layout` of `keymap`.
KeyEventInputs keyEventInputs(xkb_keymap* keymap, xkb_layout_index_t layout, xkb_keycode_t keycode,
                              std::uint64_t modifiers);

// Inputs of a key event delivered by Qt. On X11 the characters come from the display's current
// keymap and the layout active for the event; elsewhere from the default keymap of the system's
// XKB settings. Synthetic events without a scan code are read from Qt's key and text.
KeyEventInputs keyEventInputs(const QKeyEvent& event);

} // namespace marlume
