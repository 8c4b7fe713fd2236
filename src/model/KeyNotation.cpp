#include "model/KeyNotation.h"

#include "model/Text.h"
#include "model/Utf8.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdlib>
#include <memory>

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
        char first = asciiLower(text[i]);
        if ((first == 'o' && asciiLower(text[i + 1]) == 'p' && asciiLower(text[i + 2]) == 't') ||
            (first == 'a' && asciiLower(text[i + 1]) == 'l' && asciiLower(text[i + 2]) == 't')) {
            return true;
        }
    }
    return false;
}

struct SearchReplacement {
    std::string_view text;
    std::string_view replacement;
};

// Applied in this order. No entry overlaps another or contains another, so one left-to-right pass
// that tries them in order at each position gives the same text as seven successive passes.
constexpr SearchReplacement searchReplacements[] = {
    {"캡쳐", "캡처"},           {"command", commandSymbol}, {"cmd", commandSymbol},   {"shift", shiftSymbol},
    {"control", controlSymbol}, {"ctrl", controlSymbol},    {"option", optionSymbol},
};

// The search replacements, then removal of every White_Space character, over lower-cased text.
std::string replaceSearchWordsAndDropSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte == ' ' || (byte >= 0x09 && byte <= 0x0D)) {
            ++offset;
            continue;
        }
        if (byte == 'c' || byte == 's' || byte == 'o' || byte >= 0x80) {
            bool replaced = false;
            for (const SearchReplacement& rule : searchReplacements) {
                if (text.substr(offset, rule.text.size()) == rule.text) {
                    out.append(rule.replacement);
                    offset += rule.text.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced) {
                continue;
            }
        }
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++offset;
            continue;
        }
        std::size_t start = offset;
        char32_t c = nextCodePoint(text, offset);
        if (!u_isUWhiteSpace(static_cast<UChar32>(c))) {
            out.append(text.substr(start, offset - start));
        }
    }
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
// character in the given text.
std::string dropJoiners(std::string_view text) {
    std::string out;
    std::size_t copiedUpTo = 0;
    for (std::size_t plus = text.find('+', 3); plus != std::string_view::npos;
         plus = text.find('+', plus + 1)) {
        if (plus + 1 < text.size() && isModifierCharacter(text, plus - 3) &&
            isCharacterBoundary(text, plus + 1)) {
            out.append(text.substr(copiedUpTo, plus - copiedUpTo));
            copiedUpTo = plus + 1;
        }
    }
    if (copiedUpTo == 0) {
        return std::string(text);
    }
    out.append(text.substr(copiedUpTo));
    return out;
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
    std::string lowered;
    if (mayContainOptionWord(text)) {
        lowered = toLowerText(toUtf8(replaceAll(optionWordPattern(), toUnicode(text), optionSymbol)));
    } else {
        lowered = toLowerText(text);
    }
    // Removing spaces can bring a mark next to a letter it composes with.
    return toNFC(dropJoiners(replaceSearchWordsAndDropSpaces(lowered)));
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
