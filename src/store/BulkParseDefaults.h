#pragma once

#include <string>

namespace marlume {

class ShortcutStore;

// Where lines of the bulk editor's text go before any "#" or "##" line names a place.
struct BulkParseDefaults {
    std::string collection;
    std::string category;
};

// The group of the category filter when one is set; otherwise the first user app group (or the
// custom group) and the default category label of the interface language. Read on the main
// thread, before the parse is handed to a worker.
BulkParseDefaults bulkParseDefaults(const ShortcutStore& store);

} // namespace marlume
