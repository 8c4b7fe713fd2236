#include "ui/Glass.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace marlume {

namespace {

// What the backing colour comes to over the window colour, as the raster engine blends it.
QColor blendedOverOpaque(const QColor& backing, const QColor& window) {
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(window);
    QPainter painter(&pixel);
    painter.fillRect(pixel.rect(), backing);
    painter.end();
    return pixel.pixelColor(0, 0);
}

} // namespace

Glass::Glass(QWidget* parent, double cornerRadius)
    : QWidget(parent)
    , cornerRadius_(cornerRadius) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void Glass::setOpacity(double opacity) {
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    update();
}

void Glass::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QColor colour = palette().color(QPalette::Window);
    colour.setAlphaF(static_cast<float>(opacity_));
    QRegion blended = event->region();
    if (!window()->testAttribute(Qt::WA_TranslucentBackground)) {
        // In an opaque window the backing lies over the window colour, so away from the rounded
        // corners it comes to one colour: filling that is far cheaper than blending the area.
        const int radius = static_cast<int>(std::ceil(cornerRadius_));
        const QRegion inside =
            QRegion(rect().adjusted(radius, 0, -radius, 0)) + QRegion(rect().adjusted(0, radius, 0, -radius));
        const QRegion solid = blended & inside;
        const QColor window = palette().color(QPalette::Window);
        if (solid_.backing != colour || solid_.window != window)
            solid_ = {colour, window, blendedOverOpaque(colour, window)};
        for (const QRect& part : solid)
            painter.fillRect(part, solid_.result);
        blended -= solid;
        if (blended.isEmpty())
            return;
        if (paintsWindowBackground_) {
            for (const QRect& part : blended)
                painter.fillRect(part, window);
        }
        painter.setClipRegion(blended);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    painter.fillPath(path, colour);
}

} // namespace marlume
