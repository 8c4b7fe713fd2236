#pragma once

#include <array>
#include <cstdint>

namespace marlume {

// Modifier bits of the flags word read by the gesture detector and the key recorder. Platform
// layers map their own modifier state onto these values.
inline constexpr std::uint64_t shiftFlag = 0x20000;
inline constexpr std::uint64_t controlFlag = 0x40000;
inline constexpr std::uint64_t optionFlag = 0x80000;
inline constexpr std::uint64_t commandFlag = 0x100000;
inline constexpr std::uint64_t functionFlag = 0x800000;

// Shift, Control, Option and Command together.
inline constexpr std::uint64_t gestureFlags = shiftFlag | controlFlag | optionFlag | commandFlag;

// The order in which the gesture's modifiers must go down.
inline constexpr std::array<std::uint64_t, 4> sequenceOrder{shiftFlag, controlFlag, optionFlag, commandFlag};

} // namespace marlume
