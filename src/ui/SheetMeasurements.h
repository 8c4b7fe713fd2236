#pragma once

#include <QSizeF>

#include <algorithm>
#include <optional>

namespace marlume {

// The measured heights of the sheet's three stacked parts. Each part reports only its own field;
// reports combine field by field by taking the larger value.
struct SheetMeasurements {
    double header = 0;
    double content = 0;
    double footer = 0;

    friend bool operator==(const SheetMeasurements&, const SheetMeasurements&) = default;

    SheetMeasurements combined(const SheetMeasurements& other) const {
        return {std::max(header, other.header), std::max(content, other.content),
                std::max(footer, other.footer)};
    }

    // The height the sheet needs: the three parts and the two 1-point dividers between them. Absent
    // until every part has been laid out with a positive height.
    std::optional<double> totalHeight() const {
        if (header <= 0 || content <= 0 || footer <= 0)
            return std::nullopt;
        return header + content + footer + 2;
    }
};

// The space dialogs may use when nothing above them says otherwise.
inline constexpr QSizeF defaultDialogSize{940, 780};

} // namespace marlume
