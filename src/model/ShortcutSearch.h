#pragma once

#include "model/Shortcut.h"

#include <string>
#include <string_view>

namespace marlume::ShortcutSearch {

// What a record is searched by; built once per record of the effective catalogue.
struct Document {
    std::string raw;
    std::string normalized;
    std::string canonicalKeys;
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

bool matches(const Document& document, const SearchQuery& query);

} // namespace marlume::ShortcutSearch
