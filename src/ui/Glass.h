#pragma once

#include <QWidget>

namespace marlume {

// The panel's translucent backing: the window colour at the chosen opacity, painted over whatever
// lies behind the window (the desktop, where a compositor runs).
class Glass : public QWidget {
    Q_OBJECT
public:
    explicit Glass(QWidget* parent = nullptr);

    void setOpacity(double opacity);
    double opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_ = 0.65;
};

} // namespace marlume
