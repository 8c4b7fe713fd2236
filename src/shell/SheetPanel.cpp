#include "shell/SheetPanel.h"

#include "shell/X11Desktop.h"
#include "ui/Localized.h"

#include <QCloseEvent>
#include <QKeyEvent>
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

} // namespace

SheetPanel::SheetPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , translucent_(x11::compositorRunning()) {
    setWindowTitle(localizedText("Marlume", "마를룸 · Marlume"));
    setAttribute(Qt::WA_TranslucentBackground, translucent_);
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
