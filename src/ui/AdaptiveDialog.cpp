#include "ui/AdaptiveDialog.h"

#include "ui/SheetMeasurements.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace marlume {

namespace {
constexpr double margin = 16;
constexpr double minimumWidth = 200;
constexpr double minimumHeight = 140;
constexpr int padding = 24;
constexpr double cornerRadius = 12;
} // namespace

QSizeF adaptiveDialogSize(double width, double contentHeight, QSizeF available) {
    const double maxWidth = std::max(available.width() - 2 * margin, minimumWidth);
    const double maxHeight = std::max(available.height() - 2 * margin, minimumHeight);
    return {std::min(width, maxWidth), std::min(contentHeight, maxHeight)};
}

AdaptiveDialog::AdaptiveDialog(double width, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , width_(width)
    , available_(defaultDialogSize)
    , padded_(new QWidget)
    , scroll_(new QScrollArea(this)) {
    auto* paddedLayout = new QVBoxLayout(padded_);
    paddedLayout->setContentsMargins(padding, padding, padding, padding);
    paddedLayout->addWidget(content);
    paddedLayout->addStretch(0);
    padded_->installEventFilter(this);
    padded_->setAutoFillBackground(false);

    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setWidget(padded_);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 84));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 0);
    setGraphicsEffect(shadow);

    placeFrame();
}

void AdaptiveDialog::setAvailableSize(QSizeF available) {
    const bool changed = available != available_;
    available_ = available;
    placeFrame();
    if (changed)
        emit availableSizeChanged(available_);
}

void AdaptiveDialog::reportContentHeight(double height) {
    if (height <= 0 || height == contentHeight_)
        return;
    contentHeight_ = height;
    placeFrame();
}

QSize AdaptiveDialog::sizeHint() const {
    return adaptiveDialogSize(width_, contentHeight_, available_).toSize();
}

bool AdaptiveDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == padded_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        measureContent();
    return QWidget::eventFilter(watched, event);
}

void AdaptiveDialog::measureContent() {
    // The natural height at the width the content is offered, not the height it was stretched to.
    const int offered = scroll_->viewport()->width();
    QLayout* layout = padded_->layout();
    const int natural =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(offered) : layout->totalSizeHint().height();
    reportContentHeight(natural);
}

void AdaptiveDialog::placeFrame() {
    const QSize size = sizeHint();
    setFixedSize(size);
    if (parentWidget() != nullptr) {
        QRect frame(QPoint(0, 0), size);
        frame.moveCenter(parentWidget()->rect().center());
        move(frame.topLeft());
    }
}

void AdaptiveDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor background = palette().color(QPalette::Window);
    background.setAlphaF(0.94F);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(path, background);
}

void AdaptiveDialog::resizeEvent(QResizeEvent*) {
    scroll_->setGeometry(rect());
}

} // namespace marlume
