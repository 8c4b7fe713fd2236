#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace marlume {

class Glass;

// How the list will look: a heading and two rows in the chosen text size and row spacing, on the
// window colour at the chosen opacity, as wide as one column of the list would be here.
class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent = nullptr);

    void setAppearance(double fontSize, double rowSpacing, double opacity, double width);
    double opacity() const;
    // The rows' titles and keys, in order.
    QList<QLabel*> rowLabels() const { return rowLabels_; }
    int lineSpacing() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Glass* backing_;
    QVBoxLayout* lines_;
    QLabel* heading_;
    QList<QLabel*> rowLabels_;
};

} // namespace marlume
