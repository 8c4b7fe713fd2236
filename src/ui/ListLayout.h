#pragma once

#include "ui/RowGeometry.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace marlume {

// One group of the list as drawn: its key, heading and rows, each row a shortcut given by its
// position in the catalogue.
struct ListGroup {
    std::string key;
    QString heading;
    std::vector<std::uint32_t> rows;
};

// Number of list columns for a list width: in edit mode by width alone, otherwise the panel's
// column count limited to one column per 240 points, never below 1.
int listColumnCount(double width, bool editing, int panelColumns);

// A heading or a row placed in the list's content.
struct ListEntry {
    std::size_t group = 0;
    // The row within the group, or none for the group's heading.
    std::ptrdiff_t row = -1;
    QRectF rect;
    bool isHeading() const { return row < 0; }
};

// Entries per column, each column ordered from top to bottom, and the full content height.
struct ListPlacement {
    std::vector<std::vector<ListEntry>> columns;
    double contentHeight = 0;
};

struct ListMetrics {
    double width = 0;
    bool editing = false;
    double rowSpacing = 4;
    double headingHeight = 0;
    const RowGeometry* rowGeometry = nullptr;
    // The text widths of each catalogue position the rows name.
    const std::vector<RowTextAdvances>* advances = nullptr;
};

// Deals the groups into columns (by row count, as the panel's estimate does) and places every
// heading and row.
ListPlacement placeListEntries(const std::vector<ListGroup>& groups, const ListMetrics& metrics);

} // namespace marlume
