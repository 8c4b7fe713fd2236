#pragma once

#include <QMenu>

namespace marlume {

// A pop-up menu whose destructive items (deleting something) are drawn in red.
class ContextMenu : public QMenu {
    Q_OBJECT
public:
    explicit ContextMenu(QWidget* parent = nullptr);

    QAction* addDestructiveAction(const QString& text);
    static bool isDestructive(const QAction* action);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

} // namespace marlume
