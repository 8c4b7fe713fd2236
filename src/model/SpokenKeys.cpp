/*
 * Turns key notation into words to be read aloud: "⇧⌘4 → Space" becomes "Shift Command 4 then
 * Space" in English. The text is walked one code point at a time, and each step skips a space,
 * reads an arrow as a separator, looks up a symbol, or takes a run of other characters as written.
 * Whether an arrow separates steps depends on its neighbours, so the loop remembers if a space
 * came just before.
 */
#include "model/SpokenKeys.h"

#include "model/Language.h"
#include "model/Utf8.h"

#include <array>

namespace marlume {

namespace {

struct KeyWord {
    char32_t symbol;
    const char* english;
    const char* korean;
};

constexpr std::array<KeyWord, 32> keyWords{{
    {U'⌘', "Command", "커맨드"},
    {U'⌥', "Option", "옵션"},
    {U'⌃', "Control", "컨트롤"},
    {U'⇧', "Shift", "시프트"},
    {U'⇪', "Caps Lock", "캡스 록"},
    {U'↩', "Return", "리턴"},
    {U'⌅', "Enter", "엔터"},
    {U'⌫', "Delete", "삭제"},
    {U'⌦', "Forward Delete", "앞으로 삭제"},
    {U'⎋', "Escape", "이스케이프"},
    {U'⇥', "Tab", "탭"},
    {U'←', "Left Arrow", "왼쪽 화살표"},
    {U'→', "Right Arrow", "오른쪽 화살표"},
    {U'↑', "Up Arrow", "위쪽 화살표"},
    {U'↓', "Down Arrow", "아래쪽 화살표"},
    {U'⇞', "Page Up", "페이지 업"},
    {U'⇟', "Page Down", "페이지 다운"},
    {U'↖', "Home", "홈"},
    {U'↘', "End", "엔드"},
    {U'␣', "Space", "스페이스"},
    {U',', "Comma", "쉼표"},
    {U'.', "Period", "마침표"},
    {U'/', "Slash", "슬래시"},
    {U'\\', "Backslash", "백슬래시"},
    {U';', "Semicolon", "세미콜론"},
    {U'\'', "Apostrophe", "작은따옴표"},
    {U'`', "Grave Accent", "백틱"},
    {U'[', "Left Bracket", "왼쪽 대괄호"},
    {U']', "Right Bracket", "오른쪽 대괄호"},
    {U'-', "Minus", "빼기"},
    {U'=', "Equals", "등호"},
    {U'+', "Plus", "더하기"},
}};

// Returns a pointer into the constant table, or null when the character has no word of its own and
// is to be read as written.
const KeyWord* wordFor(char32_t c) {
    for (const KeyWord& word : keyWords) {
        if (word.symbol == c) {
            return &word;
        }
    }
    return nullptr;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\u00A0';
}

} // namespace

std::string spokenKeys(std::string_view keys) {
    std::string result;
    const auto addWord = [&result](std::string_view word) {
        if (!result.empty()) {
            result += ' ';
        }
        result += word;
    };
    bool afterSpace = true;
    std::size_t offset = 0;
    while (offset < keys.size()) {
        const std::size_t start = offset;
        const char32_t c = nextCodePoint(keys, offset);
        if (isSpace(c)) {
            afterSpace = true;
            continue;
        }
        // "⇧⌘4 → Space": an arrow with a space on either side separates the steps of a sequence.
        std::size_t next = offset;
        // The look ahead moves next, not offset, so the space is not consumed. An arrow at the
        // start or the end is read as a key: "⌘ →" gives "Command Right Arrow".
        if (c == U'→' && afterSpace && !result.empty() && offset < keys.size() &&
            isSpace(nextCodePoint(keys, next))) {
            addWord(localized("then", "다음"));
        } else if (const KeyWord* word = wordFor(c)) {
            addWord(localized(word->english, word->korean));
        } else {
            // A key name or character without a symbol ("Tab", "F4", "C") reads as written.
            std::size_t end = offset;
            // The run stops before a space or a table symbol and leaves it to the outer loop, so
            // "F4+C" gives "F4 Plus C".
            while (end < keys.size()) {
                std::size_t after = end;
                const char32_t following = nextCodePoint(keys, after);
                if (isSpace(following) || wordFor(following) != nullptr) {
                    break;
                }
                end = after;
            }
            addWord(keys.substr(start, end - start));
            offset = end;
        }
        afterSpace = false;
    }
    return result;
}

} // namespace marlume
