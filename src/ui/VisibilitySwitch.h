#pragma once

#include <QAbstractButton>

namespace marlume {

// A small on/off switch; its text is for accessibility only and is not drawn.
class VisibilitySwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit VisibilitySwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace marlume
