/*
 * Shows content in a rounded panel of fixed size, as tall as the content needs up to a limit and
 * scrolling beyond it. An event filter on the padded content measures its natural height after
 * layout changes; a new height or a new available size leads to placeFrame, which sizes the dialog
 * and centres it in its parent. The shadow is a sibling widget below the dialog, since a child
 * would be clipped to the frame. The dialog's own move, resize, visibility and stacking events
 * keep that sibling aligned.
 */
#include "ui/AdaptiveDialog.h"

#include "ui/SheetMeasurements.h"

#include <QEvent>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPaintEvent>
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
constexpr double shadowBlur = 16;
constexpr int shadowAlpha = 84;
// Room around the frame for the blur to fade out.
constexpr int shadowMargin = 2 * static_cast<int>(shadowBlur);

// Used for both the shadow and the background, so their outlines have the same corners.
QPainterPath framePath(const QRectF& frame) {
    QPainterPath path;
    path.addRoundedRect(frame, cornerRadius, cornerRadius);
    return path;
}

// The soft shadow of a frame of that size, with shadowMargin around it.
QImage blurredShadow(QSize frame) {
    const QSize size = frame + QSize(2 * shadowMargin, 2 * shadowMargin);
    QPixmap shape(size);
    shape.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixmap is handed to the scene.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(framePath(QRectF(QPointF(shadowMargin, shadowMargin), frame)),
                         QColor(0, 0, 0, shadowAlpha));
    }
    QGraphicsScene scene;
    QGraphicsPixmapItem* item = scene.addPixmap(shape);
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(shadowBlur);
    // The item takes ownership of the effect and the scene owns the item, so both are freed with
    // the scene.
    item->setGraphicsEffect(blur);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Passing the same rectangle as target and source keeps the scale at 1 and the frame exactly
    // shadowMargin from the edges.
    const QRectF area(QPointF(0, 0), size);
    scene.render(&painter, area, area);
    return image;
}

// Draws a dialog's shadow from an image blurred once per frame size. A graphics effect on the
// dialog itself would render and blur the whole dialog again for every repaint inside it, such as
// each keystroke in a text field.
class DialogShadow : public QWidget {
public:
    explicit DialogShadow(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("dialog-shadow"));
        // Clicks on the shadow go to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void follow(const QWidget& frame) {
        // A frame of 400 by 300 gets a shadow widget of 464 by 364, 32 more on each side.
        setGeometry(frame.geometry().adjusted(-shadowMargin, -shadowMargin, shadowMargin, shadowMargin));
        // The image is as large as this widget, so a mere move keeps it and only a change of size
        // pays for a new blur.
        if (image_.size() != size())
            image_ = blurredShadow(frame.size());
        stackUnder(const_cast<QWidget*>(&frame));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_;
};

} // namespace

QSizeF adaptiveDialogSize(double width, double contentHeight, QSizeF available) {
    // The minimum wins over the margin: with 220 available, 220 - 32 = 188 is raised to 200. A
    // requested width below that limit is used as it is.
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
    // Tab goes from one control of the content to the next, not to the frame around them.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership of padded_, which was created without a parent.
    scroll_->setWidget(padded_);

    placeFrame();
}

AdaptiveDialog::~AdaptiveDialog() {
    // The shadow is a child of the host, not of this dialog, so it would otherwise stay behind in
    // the host.
    delete shadow_;
}

void AdaptiveDialog::setAvailableSize(QSizeF available) {
    const bool changed = available != available_;
    available_ = available;
    // Runs even when the size is unchanged, which centres the dialog again if the parent's
    // rectangle has changed. The signal follows, so its receivers find the dialog already placed.
    placeFrame();
    if (changed)
        emit availableSizeChanged(available_);
}

void AdaptiveDialog::reportContentHeight(double height) {
    if (height <= 0 || height == contentHeight_)
        return;
    // Stored before placing the frame: resizing can trigger another measurement, and the equality
    // test above then ends the cycle once the height is stable.
    contentHeight_ = height;
    placeFrame();
}

QSize AdaptiveDialog::sizeHint() const {
    return adaptiveDialogSize(width_, contentHeight_, available_).toSize();
}

bool AdaptiveDialog::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        placeShadow();
        break;
    default:
        break;
    }
    return handled;
}

void AdaptiveDialog::placeShadow() {
    QWidget* host = parentWidget();
    // A hidden dialog keeps its shadow and the blurred image for the next show; a dialog without a
    // parent has no widget to hold a shadow, so it is deleted.
    if (host == nullptr || !isVisible()) {
        if (shadow_)
            shadow_->hide();
        if (host == nullptr)
            delete shadow_;
        return;
    }
    // Stacking under the dialog works only between siblings, so a dialog moved to another parent
    // needs a new shadow there.
    if (!shadow_ || shadow_->parentWidget() != host) {
        delete shadow_;
        shadow_ = new DialogShadow(host);
    }
    static_cast<DialogShadow*>(shadow_.data())->follow(*this);
    shadow_->show();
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
    // Wrapped text needs more height in a narrower width, which the plain size hint does not take
    // into account.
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
    painter.fillPath(framePath(QRectF(rect())), background);
}

void AdaptiveDialog::resizeEvent(QResizeEvent*) {
    // The scroll area covers the whole dialog because the padding lies inside padded_ and scrolls
    // along with the content.
    scroll_->setGeometry(rect());
}

} // namespace marlume
