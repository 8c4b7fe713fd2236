#include "model/KeyNotation.h"

#include "model/KeyNotationPaths.h"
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

// The patterns of the modifier-word rows: (?i)\b(?:words)\s*\+
const std::array<std::unique_ptr<icu::RegexPattern>, 4>& modifierWordPatterns() {
    static const std::array<std::unique_ptr<icu::RegexPattern>, 4> patterns = [] {
        std::array<std::unique_ptr<icu::RegexPattern>, 4> compiled;
        for (std::size_t row = 0; row < compiled.size(); ++row) {
            std::u16string source = u"(?i)\\b(?:";
            std::u16string_view separator;
            for (std::string_view word : detail::modifierWordRows[row].words) {
                if (!word.empty()) {
                    source.append(separator).append(word.begin(), word.end());
                    separator = u"|";
                }
            }
            source.append(u")\\s*\\+");
            compiled[row] = compilePattern(source.c_str());
        }
        return compiled;
    }();
    return patterns;
}

const icu::RegexPattern& optionWordPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern =
        compilePattern(u"(?i)(?<![a-z])(?:opt|alt)(?![a-z])");
    return *pattern;
}

// What the steps of the normal form need to know about a text, found in one pass.
struct TextTraits {
    // Well-formed and made only of plain code points, hence in NFC.
    bool plain = true;
    // "opt" or "alt" in ASCII letters of either case: only these can start a match of the option-word
    // pattern, so other text skips the regular expression.
    bool mayHaveOptionWord = false;
    // A character beyond ASCII letters changes when lower-cased, so the full mapping (with its
    // context rules) is needed.
    bool needsFullLowerCase = false;
};

TextTraits inspect(std::string_view text) {
    TextTraits traits;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80) {
            traits.plain = traits.plain && detail::isPlainCodePoint(byte);
            const char lowered = detail::asciiLower(static_cast<char>(byte));
            if ((lowered == 'o' && detail::startsWithWord(text, offset, "opt")) ||
                (lowered == 'a' && detail::startsWithWord(text, offset, "alt"))) {
                traits.mayHaveOptionWord = true;
            }
            ++offset;
            continue;
        }
        auto index = static_cast<int32_t>(offset);
        UChar32 c = 0;
        U8_NEXT(text.data(), index, static_cast<int32_t>(text.size()), c);
        offset = static_cast<std::size_t>(index);
        if (c < 0) {
            traits.plain = false;
            continue;
        }
        const auto codePoint = static_cast<char32_t>(c);
        traits.plain = traits.plain && detail::isPlainCodePoint(codePoint);
        if (!traits.needsFullLowerCase && !detail::isCaselessCodePoint(codePoint) &&
            u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_LOWERCASED)) {
            traits.needsFullLowerCase = true;
        }
    }
    return traits;
}

struct FoldedText {
    std::string text;
    bool plain = true;          // see TextTraits
    bool mayHaveJoiner = false; // a "+" right after a modifier symbol
};

bool endsWithModifierSymbol(const char* begin, const char* end);

// Lower-cases ASCII letters, applies the search replacements and drops every White_Space
// character, in one pass over text whose other letters are already lower-cased.
FoldedText foldSearchWordsAndDropSpaces(std::string_view text) {
    FoldedText folded;
    folded.text.resize(text.size()); // never longer than its source
    char* const begin = folded.text.data();
    char* write = begin;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (detail::isAsciiSpace(byte)) {
            ++offset;
            continue;
        }
        if (auto replacement = detail::searchReplacementAt(text, offset)) {
            write = std::copy(replacement->replacement.begin(), replacement->replacement.end(), write);
            offset += replacement->text.size();
            continue;
        }
        if (byte < 0x80) {
            if (byte == '+' && endsWithModifierSymbol(begin, write)) {
                folded.mayHaveJoiner = true;
            }
            *write++ = detail::asciiLower(static_cast<char>(byte));
            folded.plain = folded.plain && detail::isPlainCodePoint(byte);
            ++offset;
            continue;
        }
        const std::size_t start = offset;
        const char32_t c = nextCodePoint(text, offset);
        if (!u_isUWhiteSpace(static_cast<UChar32>(c))) {
            write = std::copy(text.begin() + static_cast<std::ptrdiff_t>(start),
                              text.begin() + static_cast<std::ptrdiff_t>(offset), write);
            folded.plain = folded.plain && detail::isPlainCodePoint(c);
        }
    }
    folded.text.resize(static_cast<std::size_t>(write - begin));
    return folded;
}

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

bool endsWithModifierSymbol(const char* begin, const char* end) {
    return end - begin >= 3 && modifierAt(std::string_view(end - 3, 3), 0) >= 0;
}

// A modifier symbol that is a whole user-perceived character (no mark attached, not inside a
// sequence) at `offset`.
bool isModifierCharacter(std::string_view text, std::size_t offset) {
    return modifierAt(text, offset) >= 0 && isCharacterBoundary(text, offset) &&
           isCharacterBoundary(text, offset + 3);
}

// Two adjacent modifier symbols in other than canonical order (whole characters or not).
bool hasModifiersOutOfOrder(std::string_view text) {
    for (std::size_t offset = text.find('\xE2'); offset != std::string_view::npos;
         offset = text.find('\xE2', offset + 1)) {
        const int modifier = modifierAt(text, offset);
        if (modifier >= 0 && modifierAt(text, offset + 3) >= 0 && modifierAt(text, offset + 3) < modifier) {
            return true;
        }
    }
    return false;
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

std::string detail::replaceModifierWordsInAnyText(std::string_view text) {
    // Creating a matcher costs more than the match itself, and a matcher must not be shared
    // between threads (the bulk parser runs off the main thread), so each thread keeps its own.
    const auto& patterns = modifierWordPatterns();
    thread_local std::array<std::unique_ptr<icu::RegexMatcher>, 4> matchers;
    static const icu::UnicodeString nothing;
    icu::UnicodeString unicode = toUnicode(text);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const std::string_view symbol = detail::modifierWordRows[i].symbol;
        UErrorCode status = U_ZERO_ERROR;
        if (!matchers[i]) {
            matchers[i].reset(patterns[i]->matcher(status));
        }
        if (U_FAILURE(status) || !matchers[i]) {
            matchers[i].reset();
            unicode = replaceAll(*patterns[i], unicode, symbol);
            continue;
        }
        matchers[i]->reset(unicode);
        icu::UnicodeString result = matchers[i]->replaceAll(toUnicode(symbol), status);
        matchers[i]->reset(nothing); // keep no reference to this call's text
        if (U_SUCCESS(status)) {
            unicode = std::move(result);
        }
    }
    return toUtf8(unicode);
}

std::string detail::normalizeAnyText(std::string_view text, bool& plain) {
    TextTraits traits = inspect(text);
    std::string prepared;
    if (!traits.plain && !isNFC(text)) {
        prepared = toNFC(text); // also repairs ill-formed bytes
        text = prepared;
        traits = inspect(text);
    }
    if (traits.mayHaveOptionWord) {
        prepared = toUtf8(replaceAll(optionWordPattern(), toUnicode(text), optionSymbol));
        text = prepared;
    }
    std::string lowered;
    if (traits.needsFullLowerCase) {
        lowered = toLowerText(text);
        text = lowered;
    }
    FoldedText folded = foldSearchWordsAndDropSpaces(text);
    if (folded.mayHaveJoiner) {
        dropJoiners(folded.text);
    }
    if (!folded.plain) {
        makeNFC(folded.text); // removing spaces can bring a mark next to a letter it composes with
    }
    plain = folded.plain;
    return std::move(folded.text);
}

std::string replaceModifierWords(std::string_view text) {
    if (text.find('+') == std::string_view::npos) {
        return std::string(text); // every modifier word pattern needs a "+"
    }
    if (auto replaced = detail::replaceModifierWordsInPlainText(text)) {
        return std::move(*replaced);
    }
    return detail::replaceModifierWordsInAnyText(text);
}

std::string normalize(std::string_view text, bool& plain) {
    if (auto normalized = detail::normalizePlainText(text)) {
        plain = true;
        return std::move(*normalized);
    }
    return detail::normalizeAnyText(text, plain);
}

std::string normalize(std::string_view text) {
    bool plain = false;
    return normalize(text, plain);
}

std::string orderModifiers(std::string_view text) {
    if (!hasModifiersOutOfOrder(text)) {
        return std::string(text); // every run is already in order, whatever the runs are
    }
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
