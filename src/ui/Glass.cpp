#include "ui/Glass.h"

#include <QPainter>
#include <QPainterPath>

namespace marlume {

namespace {
constexpr double cornerRadius = 12;
}

Glass::Glass(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void Glass::setOpacity(double opacity) {
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    update();
}

void Glass::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = palette().color(QPalette::Window);
    colour.setAlphaF(static_cast<float>(opacity_));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(path, colour);
}

} // namespace marlume
