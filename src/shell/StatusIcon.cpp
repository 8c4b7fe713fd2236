#include "shell/StatusIcon.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <array>

namespace marlume {

namespace {

constexpr double iconSide = 21;

struct PlacedSymbol {
    const char* text;
    // Lower-left corner of the symbol's line box, measured from the icon's lower-left corner.
    double x;
    double y;
};

constexpr std::array<PlacedSymbol, 4> symbols{{
    {"⇧", 0, 10},
    {"⌃", 11, 10},
    {"⌥", 0, 0},
    {"⌘", 11, 0},
}};

QPixmap drawIcon(qreal devicePixelRatio) {
    QPixmap pixmap(qRound(iconSide * devicePixelRatio), qRound(iconSide * devicePixelRatio));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);

    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    const QFontMetricsF metrics(font);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    for (const PlacedSymbol& symbol : symbols) {
        // Qt's origin is the top-left corner and text is drawn from its baseline.
        const double baseline = iconSide - symbol.y - metrics.descent();
        painter.drawText(QPointF(symbol.x, baseline), QString::fromUtf8(symbol.text));
    }
    return pixmap;
}

} // namespace

QIcon statusIcon() {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(drawIcon(ratio));
    }
    return icon;
}

} // namespace marlume
