#include "bulk/BulkFields.h"
#include "bulk/BulkText.h"

#include "model/Catalog.h"
#include "model/Shortcut.h"
#include "model/Text.h"

#include <map>

namespace marlume {

namespace {

struct TextOrder {
    bool operator()(const std::string& a, const std::string& b) const { return textLess(a, b); }
};

// Row positions per name, names in text order, positions in input order.
using GroupedRows = std::map<std::string, std::vector<std::size_t>, TextOrder>;

// A user app group named like a display name, or one that starts with a quote, is written quoted
// so that reading it back does not turn it into a predefined group or unquote it.
std::string collectionLine(const std::string& collection) {
    if (collection == "Built-in" || collection == "Custom" || collection.starts_with('"')) {
        return "# " + bulk::quoteField(collection);
    }
    return "# " + displayCollection(collection);
}

std::string categoryLine(const std::string& collection, const std::string& category) {
    return "## " + (collection == builtInCollection ? displayCategory(category) : category);
}

void appendLine(std::string& text, const std::string& line) {
    if (!text.empty()) {
        text.push_back('\n');
    }
    text += line;
}

} // namespace

std::string exportBulkText(const std::vector<BulkImportRow>& rows) {
    GroupedRows byCollection;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        byCollection[rows[i].collection].push_back(i);
    }
    std::string text;
    for (const auto& [collection, members] : byCollection) {
        appendLine(text, collectionLine(collection));
        GroupedRows byCategory;
        for (const std::size_t i : members) {
            byCategory[rows[i].category].push_back(i);
        }
        for (const auto& [category, categoryMembers] : byCategory) {
            appendLine(text, categoryLine(collection, category));
            for (const std::size_t i : categoryMembers) {
                appendLine(text, bulk::quoteField(rows[i].title) + ", " + bulk::quoteField(rows[i].keys));
            }
        }
    }
    return text;
}

} // namespace marlume
