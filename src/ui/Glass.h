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

    // For the backing that covers its whole window: in an opaque window it then also paints the
    // window colour beneath its rounded corners, so the window need not fill its background
    // before every repaint.
    void setPaintsWindowBackground(bool paints) { paintsWindowBackground_ = paints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_;
    double opacity_ = 0.65;
    bool paintsWindowBackground_ = false;
    // The one colour the backing comes to in an opaque window, with the colours it was made from:
    // worked out again only when either changes, not on every repaint.
    struct Solid {
        QColor backing;
        QColor window;
        QColor result;
    } solid_;
};

} // namespace marlume
