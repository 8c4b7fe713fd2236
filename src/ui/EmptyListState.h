#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace marlume {

// What the list shows when no group is displayed: a message and, outside edit mode, a way to
// run the same search over all shortcuts.
class EmptyListState : public QWidget {
    Q_OBJECT
public:
    explicit EmptyListState(QWidget* parent = nullptr);

    void setState(bool hasQuery, bool editing);
    QString message() const;

signals:
    void searchAllRequested();

private:
    QLabel* message_;
    QPushButton* searchAll_;
};

} // namespace marlume
