#pragma once

// Unicode text rules shared by the whole core. Every function takes and returns UTF-8; ill-formed
// input is read as if each bad byte were U+FFFD, so no function here fails or throws.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

// Canonical composition (NFC). Also repairs ill-formed UTF-8 (each bad sequence becomes U+FFFD),
// so its result is always valid UTF-8 that compares byte-for-byte under canonical equivalence.
std::string toNFC(std::string_view text);
bool isNFC(std::string_view text);

// Members of the trimming class: general categories Zs, Zl, Zp, plus U+0009..U+000D and U+0085.
bool isTrimmableSpace(char32_t codePoint);

// Removes leading and trailing trimmable spaces; inner characters stay.
std::string trimText(std::string_view text);

// Replaces every control or format character (Cc, Cf) by one space each, then trims.
std::string cleanName(std::string_view text);

// Number of user-perceived characters (extended grapheme clusters).
std::size_t characterCount(std::string_view text);

// The first `count` user-perceived characters of the text (all of it when it is shorter).
std::string firstCharacters(std::string_view text, std::size_t count);

// True when byte offset `offset` of the text lies between two user-perceived characters
// (offsets 0 and text.size() always do; an offset inside a UTF-8 sequence never does).
bool isCharacterBoundary(std::string_view text, std::size_t offset);

// Case-sensitive containment over user-perceived characters: the needle must start and end on
// character boundaries of the haystack ("e" is not found in "é", "👨" not in "👨‍👩‍👧").
// Both sides are expected in NFC. An empty needle is always contained.
bool containsText(std::string_view haystack, std::string_view needle);

// Text order: Unicode scalar values compared one by one after NFC, no locale.
std::strong_ordering compareText(std::string_view a, std::string_view b);
bool textLess(std::string_view a, std::string_view b);
void sortText(std::vector<std::string>& texts);

// Full Unicode lower-case mapping, independent of the process locale.
std::string toLowerText(std::string_view text);

} // namespace marlume
