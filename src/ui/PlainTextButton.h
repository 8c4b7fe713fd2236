#pragma once

#include <QAbstractButton>

namespace marlume {

// A borderless button drawn as its text alone, in the secondary colour.
class PlainTextButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PlainTextButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace marlume
