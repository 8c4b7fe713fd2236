#include "ui/PreviewBox.h"

#include "ui/Fonts.h"
#include "ui/Glass.h"
#include "ui/Localized.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace marlume {

namespace {
constexpr int innerMargin = 16;
constexpr int titleToKeys = 12;
constexpr double cornerRadius = 10;
constexpr double headingGrowth = 3;
} // namespace

PreviewBox::PreviewBox(QWidget* parent)
    : QWidget(parent)
    , backing_(new Glass(this, cornerRadius))
    , lines_(new QVBoxLayout(this))
    , heading_(new QLabel(localizedText("Screenshots", "화면 캡처"), this)) {
    setObjectName(QStringLiteral("preview-box"));
    heading_->setObjectName(QStringLiteral("preview-heading"));
    setAttribute(Qt::WA_NoSystemBackground);
    backing_->lower();
    lines_->setContentsMargins(innerMargin, innerMargin, innerMargin, innerMargin);
    lines_->addWidget(heading_);
    const std::pair<QString, QString> rows[] = {
        {localizedText("Capture selected area", "선택 영역 캡처"), QStringLiteral("⇧⌘4")},
        {localizedText("Capture entire screen", "전체 화면 캡처"), QStringLiteral("⇧⌘3")},
    };
    for (const auto& [title, keys] : rows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(titleToKeys);
        auto* titleLabel = new QLabel(title, this);
        titleLabel->setWordWrap(true);
        auto* keysLabel = new QLabel(keys, this);
        row->addWidget(titleLabel, 1);
        row->addWidget(keysLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
        lines_->addLayout(row);
        rowLabels_ << titleLabel << keysLabel;
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void PreviewBox::setAppearance(double fontSize, double rowSpacing, double opacity, double width) {
    heading_->setFont(systemFont(fontSize + headingGrowth, QFont::DemiBold));
    for (QLabel* label : rowLabels_)
        label->setFont(systemFont(fontSize));
    lines_->setSpacing(static_cast<int>(std::lround(rowSpacing)));
    setFixedWidth(static_cast<int>(std::lround(width)));
    backing_->setOpacity(opacity);
}

double PreviewBox::opacity() const {
    return backing_->opacity();
}

int PreviewBox::lineSpacing() const {
    return lines_->spacing();
}

void PreviewBox::resizeEvent(QResizeEvent*) {
    backing_->setGeometry(rect());
}

} // namespace marlume
