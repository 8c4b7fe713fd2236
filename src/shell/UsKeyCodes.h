#pragma once

#include <cstdint>
#include <optional>

namespace marlume {

// A key code with no name in the recorder's tables, for keys without a US-layout position.
inline constexpr std::uint16_t unknownKeyCode = 0xFFFF;

// The recorder's US-position key code of a Linux input (evdev) key code, as in
// /usr/include/linux/input-event-codes.h. Modifier keys and keys without a counterpart give
// nothing.
std::optional<std::uint16_t> keyCodeForEvdev(std::uint32_t evdevCode);

// The key code of the US-layout key that types `character` (printable ASCII, shifted or not):
// 'a', 'A' and the key code of A; '!' and '1' both the key of 1.
std::optional<std::uint16_t> keyCodeForUsCharacter(char character);

// The key code of function key F`number` (1 to 20).
std::optional<std::uint16_t> keyCodeForFunctionKey(int number);

} // namespace marlume
