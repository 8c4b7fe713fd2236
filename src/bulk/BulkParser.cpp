/*
 * Turns pasted text into rows, errors and a duplicate count. parseBulkText checks the whole-text
 * limits, normalizes the text and feeds it line by line to a BulkParser, which remembers the
 * current app group and category and files the following shortcut lines under them. Lines must
 * therefore arrive in order. A bad line adds an error and parsing goes on, whereas a broken
 * whole-text limit yields that one error and no rows.
 */
#include "bulk/BulkFields.h"
#include "bulk/BulkMessages.h"
#include "bulk/BulkText.h"

#include "model/Catalog.h"
#include "model/KeyNotation.h"
#include "model/Language.h"
#include "model/Shortcut.h"
#include "model/Text.h"
#include "model/Utf8.h"

#include <unicode/uchar.h>

#include <unordered_set>

namespace marlume {

// Covers the same four fields that operator== compares, so equal rows hash alike. Shifting the
// running seed into each step makes the position of a field count, so swapping category and title
// normally changes the hash.
std::size_t BulkImportRowHash::operator()(const BulkImportRow& row) const noexcept {
    const std::hash<std::string> hash;
    std::size_t seed = 0;
    for (const std::string* field : {&row.collection, &row.category, &row.title, &row.keys}) {
        seed ^= hash(*field) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

namespace {

using bulk::BulkMessage;

// Lines are the pieces between "\r\n", "\r" and "\n"; the piece after a final break counts too.
std::size_t lineCount(std::string_view text) {
    // Starting at 1 counts the piece after the last break, so empty text is one line and
    // "a\r\nb\r" is three.
    std::size_t count = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++count;
        } else if (text[i] == '\r') {
            ++count;
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        }
    }
    return count;
}

// Cc and Cf characters other than the tab; invisible in the editor but they would end up in names.
bool containsControlCharacter(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
                return true;
            }
            ++i;
            continue;
        }
        // nextCodePoint moves i past the character, which is why this branch has no increment of
        // its own.
        const auto type = u_charType(static_cast<UChar32>(nextCodePoint(line, i)));
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) {
            return true;
        }
    }
    return false;
}

bool exceedsCharacterLimit(std::string_view line) {
    // A character takes at least one byte, so only long lines need counting.
    return line.size() > bulkLineCharacterLimit && characterCount(line) > bulkLineCharacterLimit;
}

// "Built-in" and "Custom" written without quotes name the two predefined app groups.
std::string storedCollectionName(std::string_view name) {
    // The match is exact and ignores the interface language: "built-in" stays a user app group,
    // and a stored predefined name passes through unchanged.
    if (name == "Built-in") {
        return std::string(builtInCollection);
    }
    if (name == "Custom") {
        return std::string(customCollection);
    }
    return std::string(name);
}

class BulkParser {
public:
    // Blank defaults fall back to the custom app group and the default category label. Both
    // arguments are copied into strings, so the temporaries that parseBulkText passes need not
    // outlive the constructor.
    BulkParser(bool korean, std::string_view defaultCollection, std::string_view defaultCategory)
        : korean_(korean)
        , collection_(storedCollectionName(trimText(defaultCollection)))
        , category_(trimText(defaultCategory)) {
        if (collection_.empty()) {
            collection_ = customCollection;
        }
        if (category_.empty()) {
            category_ = defaultCategoryLabel(korean_);
        }
    }

    // Reports at most one error per line, from the first check that fails. The length limit
    // applies after trimming, so blanks at the ends do not count towards it.
    void parseLine(std::string_view rawLine, int number) {
        const std::string_view line = bulk::trimSpacesAndTabs(rawLine);
        if (line.empty()) {
            return;
        }
        if (exceedsCharacterLimit(line)) {
            return fail(number, BulkMessage::lineTooLong);
        }
        if (containsControlCharacter(line)) {
            return fail(number, BulkMessage::controlCharacter);
        }
        // The longest prefix has to be tested first, because "## Edit" also starts with "#" and
        // would otherwise be read as an app group.
        if (line.starts_with("###")) {
            return fail(number, BulkMessage::tooManyHashes);
        }
        if (line.starts_with("##")) {
            return parseCategoryLine(line.substr(2), number);
        }
        if (line.starts_with('#')) {
            return parseCollectionLine(line.substr(1), number);
        }
        parseShortcutLine(line, number);
    }

    BulkImportPreview result() && { return std::move(preview_); }

private:
    void fail(int number, BulkMessage message) {
        preview_.errors.push_back({number, bulk::messageText(message, korean_)});
    }

    // The name is stored as written, quotes included. After an error the previous category stays
    // in force for the lines that follow.
    void parseCategoryLine(std::string_view rest, int number) {
        const std::string_view name = bulk::trimSpacesAndTabs(rest);
        if (name.empty()) {
            return fail(number, BulkMessage::emptyCategory);
        }
        category_ = name;
    }

    void parseCollectionLine(std::string_view rest, int number) {
        const std::string_view name = bulk::trimSpacesAndTabs(rest);
        if (name.empty()) {
            return fail(number, BulkMessage::emptyCollection);
        }
        if (name.starts_with('"')) {
            // A quoted name is taken as written, so a user app group may be called Built-in.
            auto unquoted = bulk::unquoteField(name);
            // A pair of quotes with nothing between them unquotes well but names no group, so it
            // gets the quotation message too.
            if (!unquoted || unquoted->empty()) {
                return fail(number, BulkMessage::collectionQuotes);
            }
            collection_ = std::move(*unquoted);
        } else {
            collection_ = storedCollectionName(name);
        }
        // A category belongs to the app group it was written under, so a new group starts again
        // from the default label. A failed heading returns earlier and changes neither.
        category_ = defaultCategoryLabel(korean_);
    }

    void parseShortcutLine(std::string_view line, int number) {
        auto fields = bulk::splitNameAndShortcut(line);
        if (!fields) {
            return fail(number, BulkMessage::lineFormat);
        }
        auto& [name, shortcut] = *fields;
        // Distinct from a format error: ", ⌘C" splits at its comma but has an empty name, while
        // "Copy" has no comma and was refused above.
        if (name.empty() || shortcut.empty()) {
            return fail(number, BulkMessage::missingField);
        }
        std::string category = category_;
        // Built-in accepts its categories in either language: "Text Editing" becomes "텍스트 편집"
        // before the check. The work is done on a copy, so category_ keeps the heading as written.
        if (collection_ == builtInCollection) {
            category = storedCategory(category);
            if (!isBuiltInCategory(category)) {
                return fail(number, BulkMessage::builtInCategory);
            }
        }
        BulkImportRow row{collection_, std::move(category), std::move(name), replaceModifierWords(shortcut)};
        // Insert a copy before the row is moved below. Keys are compared after modifier
        // replacement, so spellings that end up equal count as duplicates; the first row stays and
        // repeats are counted, not reported as errors.
        if (!seen_.insert(row).second) {
            ++preview_.duplicateCount;
            return;
        }
        preview_.rows.push_back(std::move(row));
    }

    bool korean_;
    std::string collection_;
    std::string category_;
    std::unordered_set<BulkImportRow, BulkImportRowHash> seen_;
    BulkImportPreview preview_;
};

BulkImportPreview singleIssue(int line, BulkMessage message, bool korean) {
    BulkImportPreview preview;
    preview.errors.push_back({line, bulk::messageText(message, korean)});
    return preview;
}

} // namespace

BulkImportPreview parseBulkText(std::string_view text, std::string_view defaultCollection,
                                std::string_view defaultCategory) {
    const bool korean = isKorean();
    // This comes first because it bounds the work of the line scan and the normalization after it.
    // Both limits look at the text as passed in.
    if (text.size() > bulkTextByteLimit) {
        return singleIssue(1, BulkMessage::textTooLarge, korean);
    }
    if (lineCount(text) > bulkTextLineLimit) {
        return singleIssue(static_cast<int>(bulkTextLineLimit) + 1, BulkMessage::tooManyLines, korean);
    }
    // Folding to NFC makes canonically equivalent rows equal; it leaves line breaks alone.
    const std::string normalized = toNFC(text);
    BulkParser parser(korean, toNFC(defaultCollection), toNFC(defaultCategory));
    const std::string_view rest(normalized);
    int number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '\n' || rest[i] == '\r') {
            parser.parseLine(rest.substr(start, i - start), number++);
            if (i + 1 < rest.size() && rest[i] == '\r' && rest[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    return std::move(parser).result();
}

} // namespace marlume
