#pragma once

#include <QIcon>
#include <QWidget>

namespace marlume {

// A symbol shown as a picture, drawn from its icon when painted (a label with a pixmap would
// need the icon's pixmap while the view is being built). Dimmed while disabled, as a label is.
class SymbolImage : public QWidget {
    Q_OBJECT
public:
    SymbolImage(QIcon icon, int side, Qt::Alignment alignment, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    int side_;
    Qt::Alignment alignment_;
};

} // namespace marlume
