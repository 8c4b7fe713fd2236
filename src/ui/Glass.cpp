#include "ui/Glass.h"

#include <QPainter>
#include <QPainterPath>

namespace marlume {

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

void Glass::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = palette().color(QPalette::Window);
    colour.setAlphaF(static_cast<float>(opacity_));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    painter.fillPath(path, colour);
}

} // namespace marlume
