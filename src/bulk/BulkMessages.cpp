/*
 * Turns a message code into user-facing text: texts picks the English and Korean pair, and
 * messageText copies the requested one into a string the caller owns. The caller passes the
 * language in, so nothing here reads the interface setting.
 */
#include "bulk/BulkMessages.h"

namespace marlume::bulk {

namespace {

// Both pointers refer to string literals, so a pair can be returned by value without any
// ownership.
struct Texts {
    const char* english;
    const char* korean;
};

Texts texts(BulkMessage message) {
    // There is no default label, which lets compilers that check enum switches point out a new
    // enumerator without a text.
    switch (message) {
    case BulkMessage::textTooLarge:
        return {"Paste up to 1 MB at a time.", "한 번에 1MB 이하로 붙여넣어 주세요."};
    // The numbers in these texts are typed by hand and have to follow the limits in BulkText.h.
    case BulkMessage::tooManyLines:
        return {"Paste up to 2,000 lines at a time. Split larger lists into smaller parts.",
                "한 번에 최대 2,000줄까지 추가할 수 있어요. 나누어 붙여넣어 주세요."};
    case BulkMessage::lineTooLong:
        return {"Keep each line within 4,096 characters.", "한 줄은 4,096자 이하로 입력해 주세요."};
    case BulkMessage::controlCharacter:
        return {"Remove invisible control characters.", "보이지 않는 제어 문자를 제거해 주세요."};
    case BulkMessage::tooManyHashes:
        return {"Start app groups with # and categories with ##.",
                "앱 분류는 #, 하위 분류는 ##로 시작하세요."};
    case BulkMessage::emptyCategory:
        return {"Enter a category name.", "하위 분류 이름이 비어 있어요."};
    case BulkMessage::emptyCollection:
        return {"Enter an app group name.", "앱 분류 이름을 입력하세요."};
    case BulkMessage::collectionQuotes:
        return {"Check the quotation marks around the app group name.",
                "앱 분류 이름의 따옴표를 확인하세요."};
    case BulkMessage::lineFormat:
        return {"Use name, shortcut format. Make sure quotation marks are paired.",
                "이름, 단축키 형식인지 확인하세요. 따옴표는 쌍으로 입력하세요."};
    case BulkMessage::missingField:
        return {"Enter both a name and a shortcut.", "이름과 단축키를 모두 입력하세요."};
    case BulkMessage::builtInCategory:
        return {"Use an existing category under Built-in. Add new categories under another app group.",
                "\u2018기본\u2019에는 기존 하위 분류를 사용하세요. 새 분류는 다른 앱 분류에 추가하세요."};
    }
    // Reached when the value matches no enumerator; messageText builds a std::string from the
    // pointer, so it must not be null.
    return {"", ""};
}

} // namespace

std::string messageText(BulkMessage message, bool korean) {
    const Texts pair = texts(message);
    return korean ? pair.korean : pair.english;
}

} // namespace marlume::bulk
