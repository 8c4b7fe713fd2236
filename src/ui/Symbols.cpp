/*
 * Supplies icons for the panel's symbols, from the desktop's icon theme where possible and
 * otherwise drawn here with vector strokes. symbolIcon wraps a symbol that has a theme name in an
 * engine that puts off the look-up; a symbol without one is drawn at once. The engine resolves its
 * icon on first use, keeps it, and forwards painting, measuring and pixmap requests to it. The
 * requested colour affects only the drawn form.
 */
#include "ui/Symbols.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <optional>

namespace marlume {

namespace {

// Side of the square that drawSymbol's coordinates assume; changing it alone would rescale the
// pens but not the shapes.
constexpr int canvas = 64;

void drawSymbol(QPainter& painter, Symbol symbol, const QColor& colour) {
    QPen pen(colour, canvas / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (symbol) {
    case Symbol::MagnifyingGlass:
        painter.drawEllipse(QRectF(8, 8, 34, 34));
        // The handle starts on the rim: the circle has centre 25 and radius 17, and 25 + 17 *
        // 0.707 is about 37.
        painter.drawLine(QPointF(37, 37), QPointF(56, 56));
        break;
    case Symbol::XMark:
        painter.drawLine(QPointF(12, 12), QPointF(52, 52));
        painter.drawLine(QPointF(52, 12), QPointF(12, 52));
        break;
    case Symbol::XMarkCircleFill: {
        QPainterPath circle;
        circle.addEllipse(QRectF(4, 4, 56, 56));
        QPainterPath cross;
        // The stroker takes the pen's width and round caps and turns the two lines into an
        // outline. Subtracting that from the disc leaves a real hole, so whatever lies behind the
        // icon shows through the cross.
        QPainterPathStroker stroker(pen);
        QPainterPath lines;
        lines.moveTo(22, 22);
        lines.lineTo(42, 42);
        lines.moveTo(42, 22);
        lines.lineTo(22, 42);
        cross = stroker.createStroke(lines);
        painter.fillPath(circle.subtracted(cross), colour);
        break;
    }
    case Symbol::EllipsisCircle:
        pen.setWidthF(canvas / 16.0);
        painter.setPen(pen);
        painter.drawEllipse(QRectF(4, 4, 56, 56));
        // Without an outline the dots keep their radius of 4; the pen would add half its width, 2,
        // all round.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (const double x : {19.0, 32.0, 45.0})
            painter.drawEllipse(QPointF(x, 32), 4, 4);
        break;
    case Symbol::Pencil: {
        // A pencil lying from the bottom left to the top right: body, tip and the band of its end.
        QPainterPath body;
        body.moveTo(10, 54);
        body.lineTo(14, 40);
        body.lineTo(42, 12);
        body.lineTo(52, 22);
        body.lineTo(24, 50);
        body.closeSubpath();
        painter.drawPath(body);
        painter.drawLine(QPointF(14, 40), QPointF(24, 50));
        // The band runs parallel to the pencil's end, whose edge goes from (42, 12) to (52, 22),
        // shifted by 6 down and to the left.
        painter.drawLine(QPointF(36, 18), QPointF(46, 28));
        break;
    }
    }
}

// Returns the icon theme's name for a symbol, or nullptr for one that is always drawn here.
const char* themeName(Symbol symbol) {
    switch (symbol) {
    case Symbol::MagnifyingGlass:
        return "edit-find";
    case Symbol::XMark:
        return "window-close";
    case Symbol::XMarkCircleFill:
        return "edit-clear";
    case Symbol::EllipsisCircle:
        return "open-menu";
    case Symbol::Pencil:
        return nullptr;
    }
    return nullptr;
}

QIcon drawnIcon(Symbol symbol, const QColor& colour) {
    QPixmap pixmap(canvas, canvas);
    // A new pixmap's contents are undefined, so it has to be cleared before the strokes go on.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, symbol, colour);
    // Painting must finish before the pixmap is handed to the icon, while the painter is still in
    // scope.
    painter.end();
    return QIcon(pixmap);
}

// The theme's icon, or the drawn one where the theme has none, chosen the first time the icon is
// drawn or measured. The first look-up reads the icon theme's index, which a panel being built
// need not wait for: its icons are drawn only once it is on screen.
class SymbolIconEngine : public QIconEngine {
public:
    SymbolIconEngine(Symbol symbol, const QColor& colour, const char* themeName)
        : symbol_(symbol)
        , colour_(colour)
        , themeName_(QString::fromLatin1(themeName)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Either icon draws, so there is no need to look for one to answer.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("marlume-symbol"); }
    QIconEngine* clone() const override { return new SymbolIconEngine(*this); }

private:
    // Private because only clone copies an engine; the copy takes along an icon already resolved
    // and so skips the look-up.
    SymbolIconEngine(const SymbolIconEngine& other) = default;

    // Both the theme look-up and the drawn fallback happen at most once per engine. The reference
    // stays valid as long as the engine does, since icon_ is never reset.
    const QIcon& icon() {
        if (!icon_) {
            QIcon themed = QIcon::fromTheme(themeName_);
            icon_ = themed.isNull() ? drawnIcon(symbol_, colour_) : std::move(themed);
        }
        return *icon_;
    }

    Symbol symbol_;
    QColor colour_;
    QString themeName_;
    std::optional<QIcon> icon_;
};

} // namespace

QIcon symbolIcon(Symbol symbol, const QColor& colour) {
    // QIcon takes ownership of the engine, so nothing here deletes it.
    if (const char* name = themeName(symbol))
        return QIcon(new SymbolIconEngine(symbol, colour, name));
    return drawnIcon(symbol, colour);
}

} // namespace marlume
