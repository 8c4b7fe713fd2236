#include "model/KeyNotation.h"

#include "model/Text.h"
#include "model/Utf8.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

namespace marlume {

namespace {

std::unique_ptr<icu::RegexPattern> compilePattern(const char16_t* source) {
    UParseError parseError{};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString(source), 0, parseError, status));
    if (U_FAILURE(status) || !pattern) {
        std::abort(); // the patterns are constants: failing to compile one is a programming error
    }
    return pattern;
}

icu::UnicodeString replaceAll(const icu::RegexPattern& pattern, const icu::UnicodeString& input,
                              std::string_view replacement) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(input, status));
    if (U_FAILURE(status) || !matcher) {
        return input;
    }
    // The replacements are plain symbols, free of "$" and "\", so they are inserted literally.
    icu::UnicodeString result =
        matcher->replaceAll(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                replacement.data(), static_cast<int32_t>(replacement.size()))),
                            status);
    return U_SUCCESS(status) ? result : input;
}

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

struct ModifierWordRule {
    std::unique_ptr<icu::RegexPattern> pattern;
    std::string_view symbol;
};

const std::array<ModifierWordRule, 4>& modifierWordRules() {
    static const std::array<ModifierWordRule, 4> rules = {
        ModifierWordRule{compilePattern(u"(?i)\\b(?:command|cmd)\\s*\\+"), commandSymbol},
        ModifierWordRule{compilePattern(u"(?i)\\b(?:shift)\\s*\\+"), shiftSymbol},
        ModifierWordRule{compilePattern(u"(?i)\\b(?:control|ctrl)\\s*\\+"), controlSymbol},
        ModifierWordRule{compilePattern(u"(?i)\\b(?:option|opt|alt)\\s*\\+"), optionSymbol},
    };
    return rules;
}

const icu::RegexPattern& optionWordPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern =
        compilePattern(u"(?i)(?<![a-z])(?:opt|alt)(?![a-z])");
    return *pattern;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the ASCII letters of "opt" and "alt" (either case) can start a match of the option-word
// pattern, so text without them skips the regular expression entirely.
bool mayContainOptionWord(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const char first = asciiLower(text[i]);
        if ((first == 'o' || first == 'a') && asciiLower(text[i + 1]) == (first == 'o' ? 'p' : 'l') &&
            asciiLower(text[i + 2]) == 't') {
            return true;
        }
    }
    return false;
}

// Whether lower-casing may change anything beyond ASCII letters; without such characters the full
// mapping (with its context rules) is not needed.
bool needsFullLowerCase(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const char32_t c = nextCodePoint(text, offset);
        if (!detail::isCaselessCodePoint(c) &&
            u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CHANGES_WHEN_LOWERCASED)) {
            return true;
        }
    }
    return false;
}

bool startsWithLowered(std::string_view text, std::size_t offset, std::string_view word) {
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

struct SearchReplacement {
    std::string_view text;
    std::string_view replacement;
};

// The search replacements: "캡쳐" to "캡처", then command, cmd, shift, control, ctrl, option to their
// symbols, each applied everywhere in that order. No entry overlaps or contains another, so one
// left-to-right pass gives the same text as seven successive ones; entries sharing a first letter
// differ by their third, so at most one matches at a position. None is shorter than its
// replacement.
std::optional<SearchReplacement> searchReplacementAt(std::string_view text, std::size_t offset) {
    static constexpr SearchReplacement startingWithC[] = {{"command", commandSymbol},
                                                          {"cmd", commandSymbol},
                                                          {"control", controlSymbol},
                                                          {"ctrl", controlSymbol}};
    static constexpr SearchReplacement shift{"shift", shiftSymbol};
    static constexpr SearchReplacement option{"option", optionSymbol};
    static constexpr SearchReplacement capture{"캡쳐", "캡처"};
    switch (asciiLower(text[offset])) {
    case 'c':
        for (const SearchReplacement& rule : startingWithC) {
            if (startsWithLowered(text, offset, rule.text)) {
                return rule;
            }
        }
        return std::nullopt;
    case 's':
        return startsWithLowered(text, offset, shift.text) ? std::optional(shift) : std::nullopt;
    case 'o':
        return startsWithLowered(text, offset, option.text) ? std::optional(option) : std::nullopt;
    case '\xEC':
        return text.substr(offset, capture.text.size()) == capture.text ? std::optional(capture)
                                                                        : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Lower-cases ASCII letters, applies the search replacements and drops every White_Space
// character, in one pass over well-formed text whose other letters are already lower-cased.
// `plain` tells whether every code point written is plain (then the result is in NFC).
std::string foldSearchWordsAndDropSpaces(std::string_view text, bool& plain) {
    std::string out(text.size(), '\0'); // never longer than its source
    char* write = out.data();
    plain = true;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte == ' ' || (byte >= 0x09 && byte <= 0x0D)) {
            ++offset;
            continue;
        }
        if (auto replacement = searchReplacementAt(text, offset)) {
            write = std::copy(replacement->replacement.begin(), replacement->replacement.end(), write);
            offset += replacement->text.size();
            continue;
        }
        if (byte < 0x80) {
            *write++ = asciiLower(static_cast<char>(byte));
            plain = plain && byte >= 0x20 && byte < 0x7F;
            ++offset;
            continue;
        }
        const std::size_t start = offset;
        const char32_t c = nextCodePoint(text, offset);
        if (!u_isUWhiteSpace(static_cast<UChar32>(c))) {
            write = std::copy(text.begin() + static_cast<std::ptrdiff_t>(start),
                              text.begin() + static_cast<std::ptrdiff_t>(offset), write);
            plain = plain && detail::isPlainCodePoint(c);
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}

constexpr std::string_view modifierSymbols[] = {controlSymbol, optionSymbol, shiftSymbol, commandSymbol};

// Index in canonical order of the modifier symbol at `offset`, or -1.
int modifierAt(std::string_view text, std::size_t offset) {
    if (offset + 3 > text.size() || text[offset] != '\xE2') {
        return -1;
    }
    for (int index = 0; index < 4; ++index) {
        if (text.substr(offset, 3) == modifierSymbols[index]) {
            return index;
        }
    }
    return -1;
}

// A modifier symbol that is a whole user-perceived character (no mark attached, not inside a
// sequence) at `offset`.
bool isModifierCharacter(std::string_view text, std::size_t offset) {
    return modifierAt(text, offset) >= 0 && isCharacterBoundary(text, offset) &&
           isCharacterBoundary(text, offset + 3);
}

// Drops each "+" that is a whole character, neither first nor last, and follows a whole modifier
// character; every test looks at the text as it was before any removal.
void dropJoiners(std::string& text) {
    std::string out;
    std::size_t copiedUpTo = 0;
    for (std::size_t plus = text.find('+', 3); plus != std::string::npos; plus = text.find('+', plus + 1)) {
        if (plus + 1 < text.size() && isModifierCharacter(text, plus - 3) &&
            isCharacterBoundary(text, plus + 1)) {
            out.append(text, copiedUpTo, plus - copiedUpTo);
            copiedUpTo = plus + 1;
        }
    }
    if (copiedUpTo > 0) {
        out.append(text, copiedUpTo);
        text = std::move(out);
    }
}

} // namespace

std::string replaceModifierWords(std::string_view text) {
    if (text.find('+') == std::string_view::npos) {
        return std::string(text); // every modifier word pattern needs a "+"
    }
    icu::UnicodeString unicode = toUnicode(text);
    for (const ModifierWordRule& rule : modifierWordRules()) {
        unicode = replaceAll(*rule.pattern, unicode, rule.symbol);
    }
    return toUtf8(unicode);
}

std::string normalize(std::string_view text) {
    std::string prepared;
    if (!isNFC(text)) {
        prepared = toNFC(text); // also repairs ill-formed bytes
        text = prepared;
    }
    if (mayContainOptionWord(text)) {
        prepared = toUtf8(replaceAll(optionWordPattern(), toUnicode(text), optionSymbol));
        text = prepared;
    }
    std::string lowered;
    if (needsFullLowerCase(text)) {
        lowered = toLowerText(text);
        text = lowered;
    }
    bool plain = true;
    std::string folded = foldSearchWordsAndDropSpaces(text, plain);
    if (folded.find('+') != std::string::npos) {
        dropJoiners(folded);
    }
    if (!plain) {
        makeNFC(folded); // removing spaces can bring a mark next to a letter it composes with
    }
    return folded;
}

std::string orderModifiers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::array<std::size_t, 4> pending{};
    auto flush = [&] {
        for (std::size_t index = 0; index < pending.size(); ++index) {
            for (; pending[index] > 0; --pending[index]) {
                out.append(modifierSymbols[index]);
            }
        }
    };
    std::size_t offset = 0;
    while (offset < text.size()) {
        int modifier = modifierAt(text, offset);
        if (modifier >= 0 && isModifierCharacter(text, offset)) {
            ++pending[static_cast<std::size_t>(modifier)];
            offset += 3;
            continue;
        }
        flush();
        std::size_t start = offset;
        nextCodePoint(text, offset);
        out.append(text.substr(start, offset - start));
    }
    flush();
    return out;
}

std::string canonicalKeyForm(std::string_view text) {
    return orderModifiers(normalize(text));
}

} // namespace marlume
