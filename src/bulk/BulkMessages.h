#pragma once

#include <string>

// The parser's messages, each an English and a Korean text.
namespace marlume::bulk {

enum class BulkMessage {
    textTooLarge,
    tooManyLines,
    lineTooLong,
    controlCharacter,
    tooManyHashes,
    emptyCategory,
    emptyCollection,
    collectionQuotes,
    lineFormat,
    missingField,
    builtInCategory,
};

std::string messageText(BulkMessage message, bool korean);

} // namespace marlume::bulk
