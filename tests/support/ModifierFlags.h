#pragma once

#include "trigger/ModifierFlags.h"

#include <cstdint>

namespace marlume::test {

// Short names for the modifier flags, so sequences of states read as a table.
inline constexpr std::uint64_t S = shiftFlag;
inline constexpr std::uint64_t C = controlFlag;
inline constexpr std::uint64_t O = optionFlag;
inline constexpr std::uint64_t K = commandFlag;

} // namespace marlume::test
