// Feeds arbitrary bytes to the bulk text parser and checks what any parse must satisfy: issues in
// line order within the text, complete and distinct rows, and that writing the rows out and
// parsing them again gives the same rows.
#include "bulk/BulkText.h"
#include "model/Language.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace {

using namespace marlume;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::vector<BulkImportRow> sorted(std::vector<BulkImportRow> rows) {
    std::sort(rows.begin(), rows.end(), [](const BulkImportRow& a, const BulkImportRow& b) {
        return std::tie(a.collection, a.category, a.title, a.keys) <
               std::tie(b.collection, b.category, b.title, b.keys);
    });
    return rows;
}

// The export quotes and doubles quotes, so its lines can outgrow the limits the input met.
bool isSizeLimitIssue(const BulkImportIssue& issue) {
    const bool korean = isKorean();
    const std::string messages[] = {
        korean ? "한 번에 1MB 이하로 붙여넣어 주세요." : "Paste up to 1 MB at a time.",
        korean ? "한 번에 최대 2,000줄까지 추가할 수 있어요. 나누어 붙여넣어 주세요."
               : "Paste up to 2,000 lines at a time. Split larger lists into smaller parts.",
        korean ? "한 줄은 4,096자 이하로 입력해 주세요." : "Keep each line within 4,096 characters.",
    };
    return std::find(std::begin(messages), std::end(messages), issue.message) != std::end(messages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the language and the caller's defaults; the rest is the text.
    const std::uint8_t selector = size > 0 ? data[0] : 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                                size > 0 ? size - 1 : 0);
    setInterfaceLanguage((selector & 1) != 0);
    static const std::string_view collections[] = {"", "Built-in", "Custom", "Work", "\"Q"};
    static const std::string_view categories[] = {"", "Text Editing", "Tools", "텍스트 편집"};
    const std::string_view defaultCollection = collections[(selector >> 1) % std::size(collections)];
    const std::string_view defaultCategory = categories[(selector >> 4) % std::size(categories)];

    const BulkImportPreview preview = parseBulkText(text, defaultCollection, defaultCategory);

    int previousLine = 0;
    for (const BulkImportIssue& issue : preview.errors) {
        check(issue.line >= 1 && issue.line >= previousLine && !issue.message.empty());
        check(issue.line <= static_cast<int>(bulkTextLineLimit) + 1);
        previousLine = issue.line;
    }
    check(preview.duplicateCount >= 0);
    std::unordered_set<BulkImportRow, BulkImportRowHash> distinct;
    for (const BulkImportRow& row : preview.rows) {
        check(!row.collection.empty() && !row.category.empty() && !row.title.empty() && !row.keys.empty());
        check(distinct.insert(row).second);
    }

    const BulkImportPreview reread = parseBulkText(exportBulkText(preview.rows), "Elsewhere", "Nowhere");
    if (reread.errors.empty()) {
        check(reread.duplicateCount == 0);
        check(sorted(reread.rows) == sorted(preview.rows));
    } else {
        check(std::all_of(reread.errors.begin(), reread.errors.end(), isSizeLimitIssue));
    }
    return 0;
}
