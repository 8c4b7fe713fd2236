/*
 * Turns groups of rows into rectangles in columns. Row counts and width decide the number of
 * columns, then the groups are dealt into them. Each column is stacked down from the top inset, a
 * heading followed by its rows, and the tallest column sets the content height.
 */
#include "ui/ListLayout.h"

#include "ui/ColumnLayout.h"

#include <algorithm>
#include <cmath>

namespace marlume {

namespace {
constexpr double inset = 20;
constexpr double columnSpacing = 28;
constexpr double sectionSpacing = 28;
constexpr double pointsPerColumn = 240;
} // namespace

int listColumnCount(double width, bool editing, int panelColumns) {
    if (editing) {
        if (width >= 900)
            return 3;
        return width >= 620 ? 2 : 1;
    }
    // A width of 700 fits two columns; below 240 the quotient is 0 and is raised to 1, which keeps
    // the divisor of the column width above zero.
    const auto fitting = static_cast<int>(std::trunc(width / pointsPerColumn));
    return std::max(std::min(panelColumns, fitting), 1);
}

ListPlacement placeListEntries(const std::vector<ListGroup>& groups, const ListMetrics& metrics) {
    std::vector<std::size_t> counts;
    counts.reserve(groups.size());
    for (const ListGroup& group : groups)
        counts.push_back(group.rows.size());

    const int columns = listColumnCount(metrics.width, metrics.editing, columnCount(counts));
    // Width 700 with two columns gives (700 - 40 - 28) / 2 = 316, so the second column starts at
    // 364.
    const double columnWidth =
        std::max((metrics.width - 2 * inset - columnSpacing * (columns - 1)) / columns, 0.0);

    ListPlacement placement;
    double tallest = 0;
    for (const auto& column : distributeGroups(counts, columns)) {
        const double x =
            inset + static_cast<double>(placement.columns.size()) * (columnWidth + columnSpacing);
        std::vector<ListEntry> entries;
        std::size_t entryCount = 0;
        for (const std::size_t index : column)
            entryCount += 1 + groups[index].rows.size();
        entries.reserve(entryCount);
        double y = inset;
        for (const std::size_t index : column) {
            if (y > inset)
                y += sectionSpacing;
            entries.push_back({index, -1, QRectF(x, y, columnWidth, metrics.headingHeight)});
            y += metrics.headingHeight;
            const auto& rows = groups[index].rows;
            for (std::size_t row = 0; row < rows.size(); ++row) {
                y += metrics.rowSpacing;
                // The row's catalogue position must be a valid index into advances.
                const double height =
                    metrics.rowGeometry->rowHeight(columnWidth, (*metrics.advances)[rows[row]]);
                entries.push_back(
                    {index, static_cast<std::ptrdiff_t>(row), QRectF(x, y, columnWidth, height)});
                y += height;
            }
        }
        // The top inset is taken off because both insets are added at the end; without groups the
        // height is 40.
        tallest = std::max(tallest, y - inset);
        placement.columns.push_back(std::move(entries));
    }
    placement.contentHeight = tallest + 2 * inset;
    return placement;
}

} // namespace marlume
