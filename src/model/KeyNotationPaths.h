#pragma once

// The two ways the key notation runs. The general path handles any text with ICU (regular
// expressions, full case mapping, grapheme clusters, NFC). The plain path handles, in one pass
// and without ICU, text made of ASCII and inert code points, which is what titles and keys
// almost always are; on any other text it declines and the general path runs. Wherever the
// plain path answers, both give the same result; KeyNotation.cpp dispatches between them.

#include "model/KeyNotation.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace marlume::detail {

// Plain code points (see Text.h) that no step of the key notation can change or read as a
// letter or a space: uncased (case mapping and case-insensitive matching leave them alone) and
// not white space. Key symbols and arrows, unified ideographs, Hangul syllables, Latin-1 signs.
constexpr bool isInertCodePoint(char32_t c) {
    if (c >= 0xA1 && c <= 0xBF) {
        return c != 0xAA && c != 0xAD && c != 0xB5 && c != 0xBA; // ª, soft hyphen, µ, º
    }
    return c == 0xD7 || c == 0xF7 || (c >= 0x2190 && c <= 0x2328) || (c >= 0x232B && c <= 0x23FF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

constexpr bool isAsciiSpace(unsigned char byte) {
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D);
}

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The lower-case ASCII word at `offset`, in either case.
constexpr bool startsWithWord(std::string_view text, std::size_t offset, std::string_view word) {
    if (text.size() - offset < word.size()) {
        return false;
    }
    for (std::size_t index = 0; index < word.size(); ++index) {
        if (asciiLower(text[offset + index]) != word[index]) {
            return false;
        }
    }
    return true;
}

// Rows of modifier words for keys the user types, applied in this order: any of the words, at a
// word boundary, then optional white space and "+", becomes the symbol.
struct ModifierWordRow {
    std::array<std::string_view, 3> words; // lower case; unused slots empty
    std::string_view symbol;
};
extern const std::array<ModifierWordRow, 4> modifierWordRows;

struct SearchReplacement {
    std::string_view text;
    std::string_view replacement;
};

// The search replacements, in the order they apply. No entry overlaps or contains another, so
// one left-to-right pass gives the same text as seven successive ones, and at most one matches at
// a position. No replacement is longer than the text it replaces.
inline constexpr SearchReplacement searchReplacements[] = {
    {"캡쳐", "캡처"},           {"command", commandSymbol}, {"cmd", commandSymbol},   {"shift", shiftSymbol},
    {"control", controlSymbol}, {"ctrl", controlSymbol},    {"option", optionSymbol},
};

// The search replacement that starts at `offset` (ASCII letters of the text in either case), if
// any. Inline: the plain path asks at many letters.
inline std::optional<SearchReplacement> searchReplacementAt(std::string_view text, std::size_t offset) {
    const char first = asciiLower(text[offset]);
    for (const SearchReplacement& rule : searchReplacements) {
        if (rule.text[0] == first && startsWithWord(text, offset, rule.text)) {
            return rule;
        }
    }
    return std::nullopt;
}

std::string normalizeAnyText(std::string_view text, bool& plain);
std::string replaceModifierWordsInAnyText(std::string_view text);

// Empty unless the text is well-formed UTF-8 of ASCII (no control characters but white space)
// and inert code points. The normal form of such text is plain.
std::optional<std::string> normalizePlainText(std::string_view text);
// Empty under the same condition, and also when a modifier word follows a code point beyond
// ASCII (whether that is a word boundary takes ICU's word rules).
std::optional<std::string> replaceModifierWordsInPlainText(std::string_view text);

} // namespace marlume::detail
