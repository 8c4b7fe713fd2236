#include "shell/SheetPanel.h"

#include "shell/X11Desktop.h"
#include "ui/Localized.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace marlume {

namespace {

constexpr int cornerRadius = 12;
constexpr QSize initialSize{1240, 820};
constexpr QSize minimumPanelSize{320, 200};
// Window managers answer a size request within a frame or two.
constexpr int drawingHoldMs = 100;

// What showing does first, done for a hidden widget: polish, lay out, and deliver the resize
// events Qt holds back for hidden widgets (views that measure at their size hear of it only so),
// then the same for the children that will show with it, each after its parent placed it.
void layOutHidden(QWidget& widget) {
    widget.ensurePolished();
    if (QLayout* layout = widget.layout())
        layout->activate();
    if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
        widget.setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(widget.size(), QSize());
        QCoreApplication::sendEvent(&widget, &resize);
    }
    for (QObject* child : widget.children()) {
        auto* shownChild = qobject_cast<QWidget*>(child);
        if (shownChild != nullptr && !shownChild->isWindow() && !shownChild->isHidden())
            layOutHidden(*shownChild);
    }
}

} // namespace

SheetPanel::SheetPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , translucent_(x11::compositorRunning()) {
    setWindowTitle(localizedText("Marlume", "마를룸 · Marlume"));
    setAttribute(Qt::WA_TranslucentBackground, translucent_);
    // Opaque, the content's backing paints every pixel, the window colour beneath its rounded
    // corners included: Qt need not fill the whole repainted area first on every keystroke.
    setAttribute(Qt::WA_OpaquePaintEvent, !translucent_);
    setMouseTracking(true);
    setMinimumSize(minimumPanelSize);
    resize(initialSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    drawingHold_.setSingleShot(true);
    drawingHold_.setInterval(drawingHoldMs);
    connect(&drawingHold_, &QTimer::timeout, this, &SheetPanel::releaseDrawing);
}

void SheetPanel::setContent(QWidget* content) {
    layout()->addWidget(content);
}

void SheetPanel::present() {
    if (!isVisible()) {
        x11::prepareFloatingWindow(this);
        show();
    }
    raise();
    activateWindow();
    x11::activate(this);
}

void SheetPanel::place(const QRect& frame) {
    if (frame == geometry())
        return;
    if (isVisible() && frame.size() != size() && !drawingHold_.isActive()) {
        setUpdatesEnabled(false);
        drawingHold_.start();
    }
    setGeometry(frame);
    if (!isVisible())
        layOutHidden(*this);
}

void SheetPanel::releaseDrawing() {
    if (updatesEnabled())
        return;
    drawingHold_.stop();
    // Draws the whole panel once.
    setUpdatesEnabled(true);
}

void SheetPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (dismiss_) {
            dismiss_();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void SheetPanel::closeEvent(QCloseEvent* event) {
    // Only the window manager's request; the application closes its windows when it quits.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    if (dismiss_) {
        dismiss_();
    }
}

bool SheetPanel::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        emit deactivated();
    }
    return QWidget::event(event);
}

void SheetPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!translucent_ && event->size() != event->oldSize()) {
        // Without a compositor there is no alpha channel to round the corners with: one region,
        // set once per size.
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }
    releaseDrawing();
}

} // namespace marlume
