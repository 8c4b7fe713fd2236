#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace marlume {

// Names of hardware key positions, keyed by the US-layout virtual key codes the recorder uses
// (0 = A, 36 = Return, 123 = Left Arrow, ...). Built on first use.
const std::unordered_map<std::uint16_t, std::string>& keyNames();

// Keys always named from keyNames, whatever characters they produce: Return, Tab, Space,
// Delete, Escape, the function keys, Clear, Enter, Help, Home, End, Page Up/Down, Forward
// Delete and the arrows.
const std::unordered_set<std::uint16_t>& specialKeyCodes();

// The recorded text of a key press: the held modifiers as ⌃⌥⇧⌘ followed by the key's name,
// or nothing when the key has no usable name. Prefers the characters typed with Command alone,
// then the characters ignoring modifiers (only a letter while Shift is held), then the
// US-layout name of the key position.
std::optional<std::string> keyText(std::uint16_t keyCode, std::uint64_t modifiers,
                                   const std::optional<std::string>& charactersIgnoringModifiers,
                                   const std::optional<std::string>& commandCharacters);

// A one-character key name from typed characters: accepted are symbols, punctuation,
// printable ASCII and Latin letters (with their extended blocks), upper-cased when that stays
// one character. Nothing for other scripts, white space, controls, more than one character,
// or a non-letter when a letter is required.
std::optional<std::string> keyCharacter(const std::optional<std::string>& characters, bool letterRequired);

} // namespace marlume
