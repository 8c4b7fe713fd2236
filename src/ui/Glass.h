#pragma once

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
};

} // namespace marlume
