#pragma once

#include <QImage>
#include <QPalette>
#include <QProxyStyle>

namespace marlume {

// The application's style for one scroll bar, drawing the bar's groove from the picture it last
// drew of it: the list's bar moves its slider on every keystroke that changes the list's height,
// and the groove, a gradient and lines the whole height of the list, costs the style more to draw
// than the rest of the bar. The picture is drawn again when the groove's size, state or palette
// changes.
class ScrollBarGrooveCache : public QProxyStyle {
    Q_OBJECT
public:
    ScrollBarGrooveCache();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    // What the groove is drawn from.
    struct GrooveInputs {
        QRect rect;
        qreal pixelRatio = 0;
        State state;
        SubControls active;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        bool operator==(const GrooveInputs&) const = default;
    };
    struct Groove {
        QImage picture;
        GrooveInputs inputs;
    };
    mutable Groove groove_;
};

} // namespace marlume
