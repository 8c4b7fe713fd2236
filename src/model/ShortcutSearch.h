#pragma once

#include "model/Shortcut.h"
#include "model/Text.h"

#include <string>
#include <string_view>

namespace marlume::ShortcutSearch {

// What a record is searched by; built once per record of the effective catalogue.
// The flags sit next to `normalized` so that a scan over many documents mostly reads one cache
// line of each.
struct Document {
    std::string raw;
    // Set when the text holds only plain code points (see Text.h): every code point is then a whole
    // character and matching needs no boundary checks. False is always safe.
    bool normalizedIsPlain = false;
    bool canonicalKeysArePlain = false;
    // Set when a match in canonicalKeys is also one in normalized, so matching can skip the key
    // form: when the key form itself occurs in normalized, for queries whose key form is their
    // normalized text; when the keys before ordering occur there, for queries without modifier
    // symbols (ordering moves only those). Only set for plain texts. False is always safe.
    bool keysInNormalized = false;
    bool unorderedKeysInNormalized = false;
    std::string normalized;
    std::string canonicalKeys;
};

Document makeDocument(const Shortcut& shortcut);

// English title and category words that let English queries find built-ins in any interface.
std::string searchSupplement(const Shortcut& shortcut);

struct SearchQuery {
    std::string trimmed;
    std::string normalized;
    std::string keys;
    // Set when keys equals normalized (ordering moved nothing); cleared when keys holds no
    // modifier symbol. The defaults are always safe.
    bool keysAreNormalized = false;
    bool keysHaveModifier = true;

    // An empty query matches every candidate; callers skip matching for it.
    bool isEmpty() const { return trimmed.empty(); }
};

SearchQuery prepareQuery(std::string_view query);

namespace detail {
// In plain text every code point is a whole character, so a byte match of well-formed UTF-8
// (which always starts and ends on code points) is a character match.
inline bool containsIn(std::string_view haystack, bool plain, std::string_view needle) {
    return plain ? findBytes(haystack, needle) != std::string_view::npos : containsText(haystack, needle);
}
} // namespace detail

// Inline: the filter calls it for every document on every keystroke.
inline bool matches(const Document& document, const SearchQuery& query) {
    if (query.normalized.empty()) {
        return containsText(document.raw, query.trimmed);
    }
    if (detail::containsIn(document.normalized, document.normalizedIsPlain, query.normalized)) {
        return true;
    }
    if ((document.keysInNormalized && query.keysAreNormalized) ||
        (document.unorderedKeysInNormalized && !query.keysHaveModifier)) {
        return false; // a match in the key form would have been one in normalized
    }
    return detail::containsIn(document.canonicalKeys, document.canonicalKeysArePlain, query.keys);
}

} // namespace marlume::ShortcutSearch
