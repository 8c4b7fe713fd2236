/*
 * Paints a scroll bar in two passes: the groove comes from a kept picture, then the base style
 * draws the remaining parts over it. A draw request compares its inputs with those of the kept
 * picture and renders a new one when they differ. Other controls, and scroll bars asked for
 * without a groove, go straight to the base style.
 */
#include "ui/ScrollBarGrooveCache.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <utility>

namespace marlume {

namespace {

// Reads the lines as QRgb, so the image must hold 32-bit ARGB pixels, as the picture made below
// does.
bool isOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

// QProxyStyle takes ownership of its base style, so it gets a new instance made by name rather
// than the application's own.
ScrollBarGrooveCache::ScrollBarGrooveCache()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ScrollBarGrooveCache::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr || !(bar->subControls & SC_ScrollBarGroove)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const GrooveInputs inputs{
        bar->rect, ratio, bar->state, bar->activeSubControls, bar->direction, bar->palette.cacheKey()};
    if (groove_.inputs != inputs) {
        // Sized in device pixels: a 15 by 400 bar at ratio 2 gets a 30 by 800 picture.
        QImage picture(bar->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionSlider grooveOnly = *bar;
        // The picture has its own origin, so the bar's position is dropped here and put back by
        // drawImage.
        grooveOnly.rect = QRect(QPoint(0, 0), bar->rect.size());
        grooveOnly.subControls = SC_ScrollBarGroove;
        QPainter picturePainter(&picture);
        QProxyStyle::drawComplexControl(control, &grooveOnly, &picturePainter, widget);
        picturePainter.end();
        // An opaque groove is kept without alpha, so drawing it is a copy rather than a blend.
        if (isOpaque(picture))
            picture.convertTo(QImage::Format_RGB32);
        groove_ = {std::move(picture), inputs};
    }
    painter->drawImage(bar->rect.topLeft(), groove_.picture);
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

} // namespace marlume
