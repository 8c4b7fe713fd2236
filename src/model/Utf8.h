#pragma once

// Small UTF-8 stepping helpers over ICU's macros. Ill-formed sequences read as U+FFFD.

#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace marlume {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the code point at `offset` and moves `offset` past it.
inline char32_t nextCodePoint(std::string_view text, std::size_t& offset) {
    auto index = static_cast<int32_t>(offset);
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(text.data(), index, static_cast<int32_t>(text.size()), c);
    offset = static_cast<std::size_t>(index);
    return static_cast<char32_t>(c);
}

// Decodes the code point that ends at `offset` and moves `offset` to its start.
inline char32_t previousCodePoint(std::string_view text, std::size_t& offset) {
    auto index = static_cast<int32_t>(offset);
    UChar32 c = 0;
    U8_PREV_OR_FFFD(text.data(), 0, index, c);
    offset = static_cast<std::size_t>(index);
    return static_cast<char32_t>(c);
}

inline void appendCodePoint(std::string& out, char32_t codePoint) {
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, static_cast<UChar32>(codePoint));
    out.append(buffer, static_cast<std::size_t>(length));
}

inline bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

inline bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace marlume
