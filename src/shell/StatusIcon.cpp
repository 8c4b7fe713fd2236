#include "shell/StatusIcon.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace marlume {

namespace {

constexpr double iconSide = 21;
constexpr double badgeRadius = 5;
// The glyph grid sits this far inside the badge's edge.
constexpr double glyphInset = 1.5;
const QColor badgeColour(0x2d, 0x33, 0x40);
const QColor badgeEdgeColour(255, 255, 255, 46);
const QColor glyphColour(Qt::white);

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
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF badge(0.5, 0.5, iconSide - 1, iconSide - 1);
    painter.setPen(QPen(badgeEdgeColour, 1));
    painter.setBrush(badgeColour);
    painter.drawRoundedRect(badge, badgeRadius, badgeRadius);

    painter.setFont(font);
    painter.setPen(glyphColour);
    // The grid of the full icon, shrunk to the inside of the badge.
    const double scale = (iconSide - 2 * glyphInset) / iconSide;
    painter.translate(glyphInset, glyphInset);
    painter.scale(scale, scale);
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
