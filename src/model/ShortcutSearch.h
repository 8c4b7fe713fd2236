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
};

Document makeDocument(const Shortcut& shortcut);

// English title and category words that let English queries find built-ins in any interface.
std::string searchSupplement(const Shortcut& shortcut);

struct SearchQuery {
    std::string trimmed;
    std::string normalized;
    std::string keys;

    // An empty query matches every candidate; callers skip matching for it.
    bool isEmpty() const { return trimmed.empty(); }
};

SearchQuery prepareQuery(std::string_view query);

bool matches(const Document& document, const SearchQuery& query);

} // namespace marlume::ShortcutSearch
