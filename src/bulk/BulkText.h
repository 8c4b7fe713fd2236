#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

// One shortcut line of the bulk text after parsing: stored app group and category names,
// the title, and the keys after modifier-word replacement.
struct BulkImportRow {
    std::string collection;
    std::string category;
    std::string title;
    std::string keys;

    bool operator==(const BulkImportRow&) const = default;
};

struct BulkImportRowHash {
    std::size_t operator()(const BulkImportRow& row) const noexcept;
};

// One parse problem: the 1-based line it was found on and a message in the interface language.
struct BulkImportIssue {
    int line = 0;
    std::string message;

    bool operator==(const BulkImportIssue&) const = default;
};

struct BulkImportPreview {
    std::vector<BulkImportRow> rows;
    std::vector<BulkImportIssue> errors;
    int duplicateCount = 0;

    bool operator==(const BulkImportPreview&) const = default;
};

// Whole-text limits of one parse.
inline constexpr std::size_t bulkTextByteLimit = 1'000'000;
inline constexpr std::size_t bulkTextLineLimit = 2'000;
inline constexpr std::size_t bulkLineCharacterLimit = 4'096;

// Parses bulk text into rows, line-numbered errors and a count of dropped duplicates. Pure and
// never throws: reads only its arguments and the interface-language flag, so it may run on any
// thread.
BulkImportPreview parseBulkText(std::string_view text, std::string_view defaultCollection,
                                std::string_view defaultCategory);

// Writes rows in the bulk text format, grouped by app group and category; lines joined by "\n".
std::string exportBulkText(const std::vector<BulkImportRow>& rows);

} // namespace marlume
