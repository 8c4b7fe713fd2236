#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace marlume {

// Width and default height the panel asks for before its content has measured itself.
struct PanelSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const PanelSize&, const PanelSize&) = default;
};

// Number of list columns (1 to 3) for the displayed groups, given each group's shortcut count.
int columnCount(std::span<const std::size_t> groupCounts);

// Deals groups, in order, into `columns` lists: each group goes to the list with the smallest running
// weight (the first one on a tie) and adds its weight plus 2 to it. Returns group indices per list,
// each list keeping the groups' order. A column count below 1 counts as 1.
std::vector<std::vector<std::size_t>> distributeGroups(std::span<const std::size_t> weights, int columns);

// Size estimate of the panel: fixed in edit mode, otherwise from the column count and the tallest
// column of the distributed groups.
PanelSize preferredPanelSize(bool editing, std::span<const std::size_t> groupCounts, double columnWidthDelta);

} // namespace marlume
