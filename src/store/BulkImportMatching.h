#pragma once

#include "bulk/BulkText.h"
#include "model/Shortcut.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace marlume {

// Decides which existing user-created shortcut each bulk row keeps. A row first takes the first
// unused shortcut with the same app group, category, title and keys (the shortcut's keys read
// with modifier words replaced); a row left over then takes the one unused shortcut with the same
// app group, category and title, when there is exactly one. Entry i is the position in `existing`
// assigned to row i, if any. Linear in rows and shortcuts.
std::vector<std::optional<std::size_t>> matchBulkRows(const std::vector<BulkImportRow>& rows,
                                                      const std::vector<Shortcut>& existing);

} // namespace marlume
