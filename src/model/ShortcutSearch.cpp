#include "model/ShortcutSearch.h"

#include "model/Catalog.h"
#include "model/KeyNotation.h"
#include "model/Text.h"

namespace marlume::ShortcutSearch {

std::string searchSupplement(const Shortcut& shortcut) {
    std::string supplement;
    if (auto shipped = builtInTitle(shortcut.id); shipped && *shipped == shortcut.title) {
        supplement = englishTitle(shortcut.id).value_or(std::string());
    }
    supplement.push_back(' ');
    if (effectiveCollection(shortcut) == builtInCollection) {
        if (auto index = builtInCategoryIndex(shortcut.category)) {
            supplement.append(englishCategoryNames()[*index]);
        }
    }
    return supplement;
}

Document makeDocument(const Shortcut& shortcut) {
    std::string raw;
    const std::string supplement = searchSupplement(shortcut);
    const std::string noCollection;
    const std::string& collection = shortcut.collection ? *shortcut.collection : noCollection;
    raw.reserve(shortcut.title.size() + shortcut.category.size() + shortcut.keys.size() +
                shortcut.aliases.size() + collection.size() + supplement.size() + 5);
    for (const std::string* part :
         {&shortcut.title, &shortcut.category, &shortcut.keys, &shortcut.aliases, &collection}) {
        raw.append(*part);
        raw.push_back(' ');
    }
    raw.append(supplement);
    Document document;
    document.normalized = normalize(raw, document.normalizedIsPlain);
    // Reordering modifiers keeps every code point, so the key form is plain when its source is.
    document.canonicalKeys = orderModifiers(normalize(shortcut.keys, document.canonicalKeysArePlain));
    document.raw = std::move(raw);
    return document;
}

SearchQuery prepareQuery(std::string_view query) {
    SearchQuery prepared;
    prepared.trimmed = trimText(toNFC(query));
    prepared.normalized = normalize(query);
    prepared.keys = orderModifiers(prepared.normalized);
    return prepared;
}

namespace {

// In plain text every code point is a whole character, so a byte match of well-formed UTF-8
// (which always starts and ends on code points) is a character match.
bool containsIn(std::string_view haystack, bool plain, std::string_view needle) {
    return plain ? haystack.find(needle) != std::string_view::npos : containsText(haystack, needle);
}

} // namespace

bool matches(const Document& document, const SearchQuery& query) {
    if (query.normalized.empty()) {
        return containsText(document.raw, query.trimmed);
    }
    return containsIn(document.normalized, document.normalizedIsPlain, query.normalized) ||
           containsIn(document.canonicalKeys, document.canonicalKeysArePlain, query.keys);
}

} // namespace marlume::ShortcutSearch
