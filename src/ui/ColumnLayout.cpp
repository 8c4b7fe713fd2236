/*
 * Estimates the panel's size from the shortcut count of each group. The total and the number of
 * groups give the column count, the groups are dealt into that many lists, and the tallest list
 * sets the height. The functions keep no state, so equal input gives equal output.
 */
#include "ui/ColumnLayout.h"

#include <algorithm>
#include <numeric>

namespace marlume {

namespace {

constexpr double rowHeight = 29;
constexpr double groupHeadingHeight = 26;
constexpr double groupSpacing = 28;
constexpr double footerAllowance = 38;
constexpr double listInsets = 40;
constexpr double minimumHeight = 240;
// In rows: a heading and a gap take 26 + 28 = 54, close to two rows of 29.
constexpr std::size_t groupWeightExtra = 2;

double columnWidth(int columns) {
    switch (columns) {
    case 1:
        return 420;
    case 2:
        return 700;
    default:
        return 940;
    }
}

} // namespace

// Groups are not split, so their number caps the columns: 30 shortcuts in two groups give 2, and
// no groups give 1.
int columnCount(std::span<const std::size_t> groupCounts) {
    const std::size_t total = std::accumulate(groupCounts.begin(), groupCounts.end(), std::size_t{0});
    const auto groups = static_cast<int>(std::min<std::size_t>(groupCounts.size(), 3));
    int columns = 1;
    if (total >= 25) {
        columns = std::min(3, groups);
    } else if (total >= 9) {
        columns = std::min(2, groups);
    }
    return std::max(columns, 1);
}

// Weights {5, 3, 4} in two lists: group 0 brings list 0 to 7, group 1 brings list 1 to 5, and
// group 2 joins list 1, making 11.
std::vector<std::vector<std::size_t>> distributeGroups(std::span<const std::size_t> weights, int columns) {
    const auto count = static_cast<std::size_t>(std::max(columns, 1));
    std::vector<std::vector<std::size_t>> lists(count);
    std::vector<std::size_t> running(count, 0);
    for (std::size_t group = 0; group < weights.size(); ++group) {
        // min_element returns the first of equal minima, which is the tie rule.
        const auto lightest =
            static_cast<std::size_t>(std::min_element(running.begin(), running.end()) - running.begin());
        lists[lightest].push_back(group);
        running[lightest] += weights[group] + groupWeightExtra;
    }
    return lists;
}

PanelSize preferredPanelSize(bool editing, std::span<const std::size_t> groupCounts,
                             double columnWidthDelta) {
    if (editing) {
        return {940, 780};
    }
    const int columns = columnCount(groupCounts);
    const double width = columnWidth(columns) + columns * columnWidthDelta;

    double tallest = 0;
    for (const auto& column : distributeGroups(groupCounts, columns)) {
        double height = 0;
        for (const std::size_t group : column) {
            height += static_cast<double>(groupCounts[group]) * rowHeight + groupHeadingHeight;
        }
        // size() is unsigned, so subtracting 1 for an empty column would wrap to a huge gap.
        if (!column.empty()) {
            height += groupSpacing * static_cast<double>(column.size() - 1);
        }
        tallest = std::max(tallest, height);
    }
    const double header = columns == 1 ? 116 : 76;
    // One group of three in one column: 3 * 29 + 26 = 113, plus 116 + 40 + 38 gives 307. No groups
    // give 194, raised to 240.
    return {width, std::max(header + listInsets + tallest + footerAllowance, minimumHeight)};
}

} // namespace marlume
