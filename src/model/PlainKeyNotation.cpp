// The key notation in one pass over text of ASCII and inert code points (see KeyNotationPaths.h).
//
// In such text no code point beyond ASCII is cased, a space, a mark or a joiner, so: ICU's
// case-insensitive matching and the case mappings only touch ASCII letters; every code point is
// a whole character and the text is in NFC; a word boundary before an ASCII letter depends only
// on the ASCII character before it. The matches of the separate replacement steps cannot overlap
// (each is a run of ASCII letters, plus white space and "+" for modifier words) and replacing one
// changes neither a letter nor a word character next to another, so one left-to-right pass
// finds the same matches as the steps applied one after the other.

#include "model/KeyNotation.h"
#include "model/KeyNotationPaths.h"

#include <algorithm>
#include <iterator>

namespace marlume::detail {

const std::array<ModifierWordRow, 4> modifierWordRows = {
    ModifierWordRow{{"command", "cmd", ""}, commandSymbol},
    ModifierWordRow{{"shift", "", ""}, shiftSymbol},
    ModifierWordRow{{"control", "ctrl", ""}, controlSymbol},
    ModifierWordRow{{"option", "opt", "alt"}, optionSymbol},
};

namespace {

constexpr bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isAsciiWordCharacter(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// Control characters other than white space are neither plain nor handled here.
constexpr bool isAsciiControl(unsigned char byte) {
    return (byte < 0x20 || byte == 0x7F) && !isAsciiSpace(byte);
}

constexpr bool isModifierCodePoint(char32_t c) {
    return c == 0x2303 || c == 0x2325 || c == 0x21E7 || c == 0x2318;
}

// The option words of the search normal form.
constexpr std::string_view optionWords[] = {"opt", "alt"};

// The first two letters of every ASCII word the normal form looks for, so that most letters skip
// the lookups.
constexpr std::array<bool, 26 * 26> wordBeginnings = [] {
    std::array<bool, 26 * 26> beginnings{};
    const auto add = [&](std::string_view word) {
        if (isAsciiLetter(word[0])) {
            beginnings[static_cast<std::size_t>((word[0] - 'a') * 26 + (word[1] - 'a'))] = true;
        }
    };
    for (const SearchReplacement& rule : searchReplacements) {
        add(rule.text);
    }
    for (std::string_view word : optionWords) {
        add(word);
    }
    return beginnings;
}();

bool mayBeginWord(std::string_view text, std::size_t offset) {
    const char first = asciiLower(text[offset]);
    const char second = offset + 1 < text.size() ? asciiLower(text[offset + 1]) : '\0';
    return first >= 'a' && first <= 'z' && second >= 'a' && second <= 'z' &&
           wordBeginnings[static_cast<std::size_t>((first - 'a') * 26 + (second - 'a'))];
}

// What a byte is to the plain path.
enum class AsciiKind : unsigned char { other, space, control, plus, letter, beyondAscii };

constexpr std::array<AsciiKind, 256> asciiKinds = [] {
    std::array<AsciiKind, 256> kinds{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80) {
            kinds[b] = AsciiKind::beyondAscii;
        } else if (isAsciiSpace(b)) {
            kinds[b] = AsciiKind::space;
        } else if (isAsciiControl(b)) {
            kinds[b] = AsciiKind::control;
        } else if (b == '+') {
            kinds[b] = AsciiKind::plus;
        }
    }
    for (const SearchReplacement& rule : searchReplacements) {
        if (isAsciiLetter(rule.text[0])) {
            kinds[static_cast<unsigned char>(rule.text[0])] = AsciiKind::letter;
            kinds[static_cast<unsigned char>(rule.text[0] - 'a' + 'A')] = AsciiKind::letter;
        }
    }
    for (std::string_view word : optionWords) {
        kinds[static_cast<unsigned char>(word[0])] = AsciiKind::letter;
        kinds[static_cast<unsigned char>(word[0] - 'a' + 'A')] = AsciiKind::letter;
    }
    return kinds;
}();

// The inert code point at `offset`, moving past it; negative for anything else. Inert code
// points take two or three bytes. A two-byte overlong form and a surrogate decode outside the
// inert ranges; a three-byte overlong form (below U+0800) may not, so it is refused here.
int32_t nextInertCodePoint(std::string_view text, std::size_t& offset) {
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const auto isContinuation = [&](std::size_t index) {
        return index < text.size() && (byteAt(index) & 0xC0) == 0x80;
    };
    const unsigned char lead = byteAt(offset);
    char32_t c = 0;
    if (lead >= 0xC0 && lead < 0xE0 && isContinuation(offset + 1)) {
        c = (char32_t{lead & 0x1Fu} << 6) | (byteAt(offset + 1) & 0x3Fu);
        offset += 2;
    } else if (lead >= 0xE0 && lead < 0xF0 && isContinuation(offset + 1) && isContinuation(offset + 2)) {
        c = (char32_t{lead & 0x0Fu} << 12) | (char32_t{byteAt(offset + 1) & 0x3Fu} << 6) |
            (byteAt(offset + 2) & 0x3Fu);
        if (c < 0x800) {
            return -1;
        }
        offset += 3;
    } else {
        return -1;
    }
    return isInertCodePoint(c) ? static_cast<int32_t>(c) : -1;
}

// The option words of the search normal form: "opt" or "alt" in either case with no ASCII letter
// on either side (inert neighbours are not letters).
bool isOptionWordAt(std::string_view text, std::size_t offset) {
    return std::any_of(std::begin(optionWords), std::end(optionWords),
                       [&](std::string_view word) { return startsWithWord(text, offset, word); }) &&
           (offset == 0 || !isAsciiLetter(text[offset - 1])) &&
           (offset + 3 == text.size() || !isAsciiLetter(text[offset + 3]));
}

// Length of the modifier word with its white space and "+" at `offset`, and its symbol.
struct ModifierWordMatch {
    std::size_t length = 0;
    std::string_view symbol;
};

std::optional<ModifierWordMatch> modifierWordAt(std::string_view text, std::size_t offset) {
    for (const ModifierWordRow& row : modifierWordRows) {
        for (std::string_view word : row.words) {
            if (word.empty() || !startsWithWord(text, offset, word)) {
                continue;
            }
            std::size_t end = offset + word.size();
            while (end < text.size() && isAsciiSpace(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
            if (end < text.size() && text[end] == '+') {
                return ModifierWordMatch{end + 1 - offset, row.symbol};
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> normalizePlainText(std::string_view text) {
    std::string out(text.size(), '\0'); // no replacement is longer than its text
    char* write = out.data();
    bool afterModifier = false; // the last character kept so far is a modifier symbol
    bool heldJoiner = false;    // a "+" after a modifier symbol, dropped unless nothing follows
    auto keep = [&](std::string_view piece, bool modifier) {
        for (const char c : piece) { // a few bytes: cheaper than a call to copy them
            *write++ = c;
        }
        afterModifier = modifier;
        heldJoiner = false;
    };
    auto keepLowered = [&](unsigned char byte) {
        *write++ = asciiLower(static_cast<char>(byte));
        afterModifier = false;
        heldJoiner = false;
    };
    for (std::size_t offset = 0; offset < text.size();) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        switch (asciiKinds[byte]) {
        case AsciiKind::other:
            // Most of a title: copy the whole run of such bytes at once.
            do {
                *write++ = asciiLower(text[offset++]);
            } while (offset < text.size() &&
                     asciiKinds[static_cast<unsigned char>(text[offset])] == AsciiKind::other);
            afterModifier = false;
            heldJoiner = false;
            continue;
        case AsciiKind::space:
            ++offset;
            continue;
        case AsciiKind::control:
            return std::nullopt;
        case AsciiKind::plus:
            if (afterModifier) {
                heldJoiner = true;
                afterModifier = false;
            } else {
                keep("+", false);
            }
            ++offset;
            continue;
        case AsciiKind::letter:
            if (!mayBeginWord(text, offset)) {
                keepLowered(byte);
                ++offset;
            } else if (isOptionWordAt(text, offset)) {
                keep(optionSymbol, true);
                offset += 3;
            } else if (auto replacement = searchReplacementAt(text, offset)) {
                keep(replacement->replacement, true); // every ASCII entry becomes a modifier symbol
                offset += replacement->text.size();
            } else {
                keepLowered(byte);
                ++offset;
            }
            continue;
        case AsciiKind::beyondAscii:
            break;
        }
        const std::size_t start = offset;
        const int32_t c = nextInertCodePoint(text, offset);
        if (c < 0) {
            return std::nullopt;
        }
        if (byte == 0xEC) {
            if (auto replacement = searchReplacementAt(text, start)) {
                keep(replacement->replacement, false);
                offset = start + replacement->text.size();
                continue;
            }
        }
        keep(text.substr(start, offset - start), isModifierCodePoint(static_cast<char32_t>(c)));
    }
    if (heldJoiner) {
        *write++ = '+'; // the last character is the key itself
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}

std::optional<std::string> replaceModifierWordsInPlainText(std::string_view text) {
    std::string out;
    std::size_t copiedUpTo = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte >= 0x80) {
            if (nextInertCodePoint(text, offset) < 0) {
                return std::nullopt;
            }
            continue;
        }
        if (isAsciiControl(byte)) {
            return std::nullopt;
        }
        const bool boundaryBefore = offset == 0 || !isAsciiWordCharacter(text[offset - 1]);
        if (boundaryBefore && isAsciiLetter(static_cast<char>(byte))) {
            if (auto match = modifierWordAt(text, offset)) {
                if (offset > 0 && static_cast<unsigned char>(text[offset - 1]) >= 0x80) {
                    return std::nullopt;
                }
                out.append(text, copiedUpTo, offset - copiedUpTo).append(match->symbol);
                offset += match->length;
                copiedUpTo = offset;
                continue;
            }
        }
        ++offset;
    }
    out.append(text, copiedUpTo);
    return out;
}

} // namespace marlume::detail
