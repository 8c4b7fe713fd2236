#pragma once

#include <array>
#include <string>
#include <string_view>

namespace marlume {

// Modifier symbols in canonical order.
inline constexpr std::string_view controlSymbol = "⌃";
inline constexpr std::string_view optionSymbol = "⌥";
inline constexpr std::string_view shiftSymbol = "⇧";
inline constexpr std::string_view commandSymbol = "⌘";
inline constexpr std::array<std::string_view, 4> modifierSymbols = {controlSymbol, optionSymbol, shiftSymbol,
                                                                    commandSymbol};

// Keys the user types: each modifier word (command/cmd, shift, control/ctrl, option/opt/alt, any
// case, starting at a word boundary) followed by optional whitespace and "+" becomes its symbol.
// Nothing else changes; modifiers keep the user's order.
std::string replaceModifierWords(std::string_view text);

// Search normal form of any text: modifier words to symbols, lower case, no whitespace, no "+"
// joiners after modifier symbols. Used only for matching, never stored.
std::string normalize(std::string_view text);
// The same; `plain` tells whether the result is made only of plain code points (see Text.h), in
// which every code point is a whole user-perceived character.
std::string normalize(std::string_view text, bool& plain);

// Rewrites each run of adjacent modifier symbols in canonical order (⌃ ⌥ ⇧ ⌘).
std::string orderModifiers(std::string_view text);

// The key form used by search: orderModifiers(normalize(text)).
std::string canonicalKeyForm(std::string_view text);

} // namespace marlume
