#pragma once

#include <QColor>
#include <QWidget>

namespace marlume {

// The panel's translucent backing: the window colour at the chosen opacity, painted over whatever
// lies behind the window (the desktop, where a compositor runs), filling a rounded rectangle.
class Glass : public QWidget {
    Q_OBJECT
public:
    explicit Glass(QWidget* parent = nullptr, double cornerRadius = 12);

    void setOpacity(double opacity);
    double opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_;
    double opacity_ = 0.65;
    // The one colour the backing comes to in an opaque window, with the colours it was made from:
    // worked out again only when either changes, not on every repaint.
    struct Solid {
        QColor backing;
        QColor window;
        QColor result;
    } solid_;
};

} // namespace marlume
