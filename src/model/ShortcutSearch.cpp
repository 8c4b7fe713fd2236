/*
 * Prepares both sides of a search: a document for each shortcut and a query from the typed text.
 * Both go through normalize and orderModifiers, so modifiers typed in a different order can still
 * match. The flags set here let matches() skip its second search, in the key form, so they may be
 * set only where that search could find nothing new.
 */
#include "model/ShortcutSearch.h"

#include "model/Catalog.h"
#include "model/KeyNotation.h"
#include "model/Text.h"

#include <algorithm>

namespace marlume::ShortcutSearch {

std::string searchSupplement(const Shortcut& shortcut) {
    std::string supplement;
    // The English title is added only while the shortcut still bears its shipped title; a renamed
    // built-in is no longer found by it.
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
    // Needs a name of its own, because the reference and the pointer list below refer to it when
    // there is no collection.
    const std::string noCollection;
    const std::string& collection = shortcut.collection ? *shortcut.collection : noCollection;
    // The 5 counts the space that follows each of the five parts; the supplement goes last without
    // one.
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
    const std::string keys = normalize(shortcut.keys, document.canonicalKeysArePlain);
    // Reordering modifiers keeps every code point, so the key form is plain when its source is.
    document.canonicalKeys = orderModifiers(keys);
    if (document.normalizedIsPlain && document.canonicalKeysArePlain) {
        // In plain text a byte match is a character match, and a match in a part is one in the whole.
        const auto occurs = [&](const std::string& part) {
            return document.normalized.find(part) != std::string::npos;
        };
        document.keysInNormalized = occurs(document.canonicalKeys);
        document.unorderedKeysInNormalized =
            document.keysInNormalized || (keys != document.canonicalKeys && occurs(keys));
    }
    document.raw = std::move(raw);
    return document;
}

SearchQuery prepareQuery(std::string_view query) {
    SearchQuery prepared;
    prepared.trimmed = trimText(toNFC(query));
    prepared.normalized = normalize(query);
    prepared.keys = orderModifiers(prepared.normalized);
    // When ordering changes nothing, one test of the key form against the normalized text can
    // stand in for both searches.
    prepared.keysAreNormalized = prepared.keys == prepared.normalized;
    prepared.keysHaveModifier =
        std::any_of(modifierSymbols.begin(), modifierSymbols.end(),
                    [&](std::string_view symbol) { return prepared.keys.find(symbol) != std::string::npos; });
    return prepared;
}

} // namespace marlume::ShortcutSearch
