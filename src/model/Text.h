#pragma once

// Unicode text rules shared by the whole core. Every function takes and returns UTF-8; ill-formed
// input is read as if each bad byte were U+FFFD, so no function here fails or throws.

#include <compare>
#include <cstddef>
#include <cstring>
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

// The text without its leading and trailing code points that isTrimmed accepts; inner ones stay.
std::string_view trimView(std::string_view text, bool (*isTrimmed)(char32_t));

// Removes leading and trailing trimmable spaces; inner characters stay.
std::string trimText(std::string_view text);

// Replaces every control or format character (Cc, Cf) by one space each, then trims.
std::string cleanName(std::string_view text);

// Whether trimText, and cleanName, would return the text unchanged (without building a copy).
bool isTrimmed(std::string_view text);
bool isCleanName(std::string_view text);

// Number of user-perceived characters (extended grapheme clusters).
std::size_t characterCount(std::string_view text);

// The first `count` user-perceived characters of the text (all of it when it is shorter).
std::string firstCharacters(std::string_view text, std::size_t count);

// In-place toNFC that leaves text already in NFC untouched (no copy).
void makeNFC(std::string& text);

namespace detail {
// Printable code points from a few common ranges (Latin, arrows and key symbols, unified
// ideographs, Hangul syllables) that are starters, already composed (NFC quick check Yes) and join
// no neighbour in grapheme segmentation. Text made only of them is in NFC and has a character
// boundary between every two code points, so the hot paths skip ICU for it.
constexpr bool isPlainCodePoint(char32_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300 && c != 0xAD) || (c >= 0x2190 && c <= 0x2328) ||
           (c >= 0x232B && c <= 0x23FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

// Code points that lower-casing leaves alone: ASCII non-letters, arrows and key symbols, unified
// ideographs, Hangul syllables.
constexpr bool isCaselessCodePoint(char32_t c) {
    if (c < 0x80) {
        return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
    return (c >= 0x2190 && c <= 0x23FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

bool isCharacterBoundaryBetweenNonAscii(std::string_view text, std::size_t offset);
} // namespace detail

// True when byte offset `offset` of the text lies between two user-perceived characters
// (offsets 0 and text.size() always do; an offset inside a UTF-8 sequence never does).
inline bool isCharacterBoundary(std::string_view text, std::size_t offset) {
    if (offset == 0 || offset == text.size()) {
        return true;
    }
    if (offset < text.size()) {
        // Two printable ASCII characters never join; this is the common case in search.
        const auto before = static_cast<unsigned char>(text[offset - 1]);
        const auto after = static_cast<unsigned char>(text[offset]);
        if (before >= 0x20 && before < 0x7F && after >= 0x20 && after < 0x7F) {
            return true;
        }
    }
    return detail::isCharacterBoundaryBetweenNonAscii(text, offset);
}

// Byte offset of the first occurrence of `needle` at or after `from`, or npos. Searches for the
// first byte with memchr, as std::string::find does; string_view::find compares byte by byte.
inline std::size_t findBytes(std::string_view haystack, std::string_view needle, std::size_t from = 0) {
    if (from > haystack.size()) {
        return std::string_view::npos;
    }
    if (needle.empty()) {
        return from;
    }
    const char* const begin = haystack.data();
    const char* const end = begin + haystack.size();
    for (const char* at = begin + from; static_cast<std::size_t>(end - at) >= needle.size(); ++at) {
        at = static_cast<const char*>(
            std::memchr(at, needle[0], static_cast<std::size_t>(end - at) - needle.size() + 1));
        if (at == nullptr) {
            return std::string_view::npos;
        }
        // The last byte first: a cheap rejection of most candidates before the call to memcmp.
        if (at[needle.size() - 1] == needle.back() &&
            std::memcmp(at + 1, needle.data() + 1, needle.size() - 1) == 0) {
            return static_cast<std::size_t>(at - begin);
        }
    }
    return std::string_view::npos;
}

// Case-sensitive containment over user-perceived characters: the needle must start and end on
// character boundaries of the haystack ("e" is not found in "é", "👨" not in "👨‍👩‍👧").
// Both sides are expected in NFC. An empty needle is always contained.
inline bool containsText(std::string_view haystack, std::string_view needle) {
    for (std::size_t at = findBytes(haystack, needle); at != std::string_view::npos;
         at = findBytes(haystack, needle, at + 1)) {
        if (isCharacterBoundary(haystack, at) && isCharacterBoundary(haystack, at + needle.size())) {
            return true;
        }
    }
    return false;
}

// Text order: Unicode scalar values compared one by one after NFC, no locale.
std::strong_ordering compareText(std::string_view a, std::string_view b);
bool textLess(std::string_view a, std::string_view b);
void sortText(std::vector<std::string>& texts);

// Full Unicode lower-case mapping, independent of the process locale.
std::string toLowerText(std::string_view text);

} // namespace marlume
