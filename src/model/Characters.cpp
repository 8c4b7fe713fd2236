// User-perceived characters (extended grapheme clusters) of UTF-8 text.

#include "model/Text.h"

#include "model/Utf8.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <cstdlib>
#include <memory>

namespace marlume {

namespace {

// Between two code points of these break classes no segmentation rule joins them, so a boundary
// is certain without running the break iterator; this keeps ASCII, Hangul and symbol text cheap.
bool breaksFreely(char32_t c) {
    if (detail::isPlainCodePoint(c)) {
        return true;
    }
    if (c < 0x80) {
        return c != '\r' && c != '\n';
    }
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_OTHER:
    case U_GCB_CONTROL:
    case U_GCB_LV:
    case U_GCB_LVT:
        return true;
    default:
        return false;
    }
}

// One character break iterator per thread: creating one costs far more than using it.
icu::BreakIterator& characterBreaks() {
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !created) {
            std::abort(); // ICU data missing
        }
        return created;
    }();
    return *iterator;
}

// The break iterator set up over UTF-8 text; its offsets are byte offsets.
class CharacterBreaks {
public:
    explicit CharacterBreaks(std::string_view text)
        : iterator_(characterBreaks()) {
        UErrorCode status = U_ZERO_ERROR;
        text_ = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
        iterator_.setText(text_, status);
    }
    ~CharacterBreaks() { utext_close(text_); }
    CharacterBreaks(const CharacterBreaks&) = delete;
    CharacterBreaks& operator=(const CharacterBreaks&) = delete;

    icu::BreakIterator* operator->() { return &iterator_; }

private:
    icu::BreakIterator& iterator_;
    UText* text_ = nullptr;
};

// Byte offset of the end of the first `count` characters, or text.size() when there are fewer.
// `counted` receives how many characters lie before that offset.
std::size_t offsetAfterCharacters(std::string_view text, std::size_t count, std::size_t& counted) {
    counted = 0;
    if (text.empty() || count == 0) {
        return 0;
    }
    std::size_t offset = 0;
    counted = 1;
    bool simple = breaksFreely(nextCodePoint(text, offset));
    while (simple && offset < text.size()) {
        const std::size_t start = offset;
        if (!breaksFreely(nextCodePoint(text, offset))) {
            simple = false;
            break;
        }
        if (counted == count) {
            return start;
        }
        ++counted;
    }
    if (simple) {
        return text.size();
    }
    CharacterBreaks breaks(text);
    counted = 0;
    int32_t boundary = breaks->first();
    while (counted < count) {
        int32_t next = breaks->next();
        if (next == icu::BreakIterator::DONE) {
            return text.size();
        }
        boundary = next;
        ++counted;
    }
    return static_cast<std::size_t>(boundary);
}

} // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t counted = 0;
    offsetAfterCharacters(text, text.size(), counted);
    return counted;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t counted = 0;
    return std::string(text.substr(0, offsetAfterCharacters(text, count, counted)));
}

bool detail::isCharacterBoundaryBetweenNonAscii(std::string_view text, std::size_t offset) {
    if (offset == 0 || offset == text.size()) {
        return true;
    }
    if (offset > text.size() || isContinuationByte(text[offset])) {
        return false;
    }
    // The code point before the offset: step back over at most three continuation bytes.
    std::size_t start = offset - 1;
    while (start > 0 && offset - start < 4 && isContinuationByte(text[start])) {
        --start;
    }
    std::size_t end = start;
    const char32_t before = nextCodePoint(text, end);
    std::size_t after = offset;
    if (end == offset && breaksFreely(before) && breaksFreely(nextCodePoint(text, after))) {
        return true;
    }
    CharacterBreaks breaks(text);
    return breaks->isBoundary(static_cast<int32_t>(offset));
}

} // namespace marlume
