#pragma once

#include <QAbstractButton>
#include <QIcon>

namespace marlume {

// The row's edit button: a pencil in the secondary colour without a bezel. Its text is for
// accessibility only and is not drawn.
class PencilButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PencilButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QIcon icon_;
};

} // namespace marlume
