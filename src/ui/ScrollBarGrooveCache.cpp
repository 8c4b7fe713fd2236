#include "ui/ScrollBarGrooveCache.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace marlume {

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
    Groove& groove = groove_;
    if (groove.rect != bar->rect || groove.pixelRatio != ratio || groove.state != bar->state ||
        groove.active != bar->activeSubControls || groove.direction != bar->direction ||
        groove.palette != bar->palette.cacheKey()) {
        QPixmap pixmap(bar->rect.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QStyleOptionSlider grooveOnly = *bar;
        grooveOnly.rect = QRect(QPoint(0, 0), bar->rect.size());
        grooveOnly.subControls = SC_ScrollBarGroove;
        QPainter groovepainter(&pixmap);
        QProxyStyle::drawComplexControl(control, &grooveOnly, &groovepainter, widget);
        groovepainter.end();
        groove = {pixmap,
                  bar->rect,
                  ratio,
                  bar->state,
                  bar->activeSubControls,
                  bar->direction,
                  bar->palette.cacheKey()};
    }
    painter->drawPixmap(bar->rect.topLeft(), groove.pixmap);
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

} // namespace marlume
