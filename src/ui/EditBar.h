#pragma once

#include <QWidget>

class QPushButton;

namespace marlume {

class ShortcutStore;

// The header's edit controls: the entry into edit mode outside it; Revert Changes, Save (Ctrl+S)
// and Done inside it. Done stays disabled while anything is unsaved.
class EditBar : public QWidget {
    Q_OBJECT
public:
    explicit EditBar(ShortcutStore& store, QWidget* parent = nullptr);

    void refresh();

signals:
    // Done was pressed, whether or not it could leave edit mode.
    void donePressed();

private:
    ShortcutStore& store_;
    QPushButton* edit_;
    QPushButton* revert_;
    QPushButton* save_;
    QPushButton* done_;
};

} // namespace marlume
