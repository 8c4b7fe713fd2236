/*
 * Implements the text rules on ICU: normalizing, trimming, cleaning, ordering and lower-casing.
 * The normalizing functions try cheap scans first, then check that the bytes are well formed,
 * repair them if not, and only then ask ICU. Comparing and sorting bring text to NFC first, so
 * plain byte order is enough afterwards. The predicates answer without building a string, which
 * lets callers skip a copy when nothing would change.
 */
#include "model/Text.h"

#include "model/Utf8.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdlib>

namespace marlume {

namespace {

// Looked up once, on first use. ICU owns the instance, so it is never deleted here.
const icu::Normalizer2& nfcNormalizer() {
    static const icu::Normalizer2* const normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(status);
        if (U_FAILURE(status) || instance == nullptr) {
            std::abort(); // ICU data missing: nothing in the core can work without it
        }
        return instance;
    }();
    return *normalizer;
}

bool isWellFormed(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        auto index = static_cast<int32_t>(offset);
        UChar32 c = 0;
        U8_NEXT(text.data(), index, static_cast<int32_t>(text.size()), c);
        // U8_NEXT reports an ill-formed sequence as a negative value, which sets it apart from a
        // real U+FFFD in the text.
        if (c < 0) {
            return false;
        }
        offset = static_cast<std::size_t>(index);
    }
    return true;
}

// The result can outgrow the reserved size, since U+FFFD takes three bytes: "a", 0xFF, "b" goes
// from 3 bytes to 5.
std::string repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        appendCodePoint(out, nextCodePoint(text, offset));
    }
    return out;
}

// Well-formed text made only of plain code points, which is in NFC without asking ICU.
bool isPlainText(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            // False only means that the quick answer is not available. A tab ends up here although
            // it is in NFC.
            if (!detail::isPlainCodePoint(static_cast<unsigned char>(text[offset]))) {
                return false;
            }
            ++offset;
            continue;
        }
        auto index = static_cast<int32_t>(offset);
        UChar32 c = 0;
        U8_NEXT(text.data(), index, static_cast<int32_t>(text.size()), c);
        if (c < 0 || !detail::isPlainCodePoint(static_cast<char32_t>(c))) {
            return false;
        }
        offset = static_cast<std::size_t>(index);
    }
    return true;
}

// Expects well-formed text. An ICU failure counts as not normalized, so callers go on to
// normalize.
bool isNormalizedWellFormed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    bool normalized = nfcNormalizer().isNormalizedUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), status);
    return U_SUCCESS(status) && normalized;
}

} // namespace

std::string toNFC(std::string_view text) {
    // Both tests are needed: isAscii accepts control characters that isPlainText turns down, and
    // isPlainText accepts non-ASCII text.
    if (isAscii(text) || isPlainText(text)) {
        return std::string(text);
    }
    std::string valid = isWellFormed(text) ? std::string(text) : repaired(text);
    if (isNormalizedWellFormed(valid)) {
        return valid;
    }
    std::string out;
    icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(valid.size()));
    UErrorCode status = U_ZERO_ERROR;
    nfcNormalizer().normalizeUTF8(0, icu::StringPiece(valid.data(), static_cast<int32_t>(valid.size())), sink,
                                  nullptr, status);
    // If ICU fails, the repaired but unnormalized text is returned, so the result is still valid
    // UTF-8.
    return U_SUCCESS(status) ? out : valid;
}

void makeNFC(std::string& text) {
    if (isAscii(text) || isPlainText(text)) {
        return;
    }
    if (!isWellFormed(text)) {
        // The new string is complete before the assignment replaces the buffer that the argument
        // views.
        text = repaired(text);
    }
    if (!isNormalizedWellFormed(text)) {
        text = toNFC(text);
    }
}

bool isNFC(std::string_view text) {
    if (isAscii(text) || isPlainText(text)) {
        return true;
    }
    return isWellFormed(text) && isNormalizedWellFormed(text);
}

bool isTrimmableSpace(char32_t codePoint) {
    // These are control characters by category, so the switch below would miss them.
    if ((codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x85) {
        return true;
    }
    switch (u_charType(static_cast<UChar32>(codePoint))) {
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

// Each step decodes from a copy of the offset and keeps the move only if the code point is
// accepted. For "  a ", begin stops at 2 and end at 3. If everything is accepted, the two meet and
// the view is empty. The result points into the caller's buffer.
std::string_view trimView(std::string_view text, bool (*isTrimmed)(char32_t)) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!isTrimmed(nextCodePoint(text, next))) {
            break;
        }
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t previous = end;
        if (!isTrimmed(previousCodePoint(text, previous))) {
            break;
        }
        end = previous;
    }
    return text.substr(begin, end - begin);
}

std::string trimText(std::string_view text) {
    return std::string(trimView(text, isTrimmableSpace));
}

std::string cleanName(std::string_view text) {
    std::string spaced;
    spaced.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t start = offset;
        char32_t c = nextCodePoint(text, offset);
        int8_t type = u_charType(static_cast<UChar32>(c));
        // The joiner U+200D is a format character, so a joined emoji sequence is split by spaces.
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) {
            spaced.push_back(' ');
        } else {
            // Copies the original bytes, not the decoded value, so ill-formed bytes pass through
            // unchanged.
            spaced.append(text.substr(start, offset - start));
        }
    }
    return trimText(spaced);
}

bool isTrimmed(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    std::size_t first = 0;
    std::size_t last = text.size();
    // Each call moves its own offset. Text of one code point is tested twice, once from either
    // end.
    return !isTrimmableSpace(nextCodePoint(text, first)) && !isTrimmableSpace(previousCodePoint(text, last));
}

bool isCleanName(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80) {
            // ASCII controls are C0 and DEL; ASCII has no format characters.
            if (byte < 0x20 || byte == 0x7F) {
                return false;
            }
            ++offset;
            continue;
        }
        // Decoding also moves offset forward, so this branch needs no increment.
        const int8_t type = u_charType(static_cast<UChar32>(nextCodePoint(text, offset)));
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) {
            return false;
        }
    }
    return isTrimmed(text);
}

std::strong_ordering compareText(std::string_view a, std::string_view b) {
    // UTF-8 byte order is scalar-value order, so NFC forms compare bytewise.
    int result = 0;
    if (isNFC(a) && isNFC(b)) {
        result = a.compare(b);
    } else {
        // Both temporaries live until the comparison ends. "e" followed by U+0301 compares equal
        // to "é" here.
        result = std::string_view(toNFC(a)).compare(toNFC(b));
    }
    return result <=> 0;
}

bool textLess(std::string_view a, std::string_view b) {
    return compareText(a, b) < 0;
}

// Normalizes the elements in place, so the caller gets NFC strings back, and each is converted at
// most once instead of at every comparison.
void sortText(std::vector<std::string>& texts) {
    for (std::string& text : texts) {
        if (!isNFC(text)) {
            text = toNFC(text);
        }
    }
    std::sort(texts.begin(), texts.end());
}

std::string toLowerText(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return out;
    }
    std::string out;
    // The size is only a hint, as lower-casing can lengthen text: "İ" grows from 2 bytes to 3.
    icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    // The empty locale id selects the root mapping, so a Turkish process locale changes nothing.
    icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                              nullptr, status);
    return U_SUCCESS(status) ? out : std::string(text);
}

} // namespace marlume
