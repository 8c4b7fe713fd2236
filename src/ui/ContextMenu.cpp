#include "ui/ContextMenu.h"

#include "ui/DialogParts.h"

#include <QStyleOptionMenuItem>

namespace marlume {

namespace {
constexpr const char* destructiveProperty = "destructive";
} // namespace

ContextMenu::ContextMenu(QWidget* parent)
    : QMenu(parent) {}

QAction* ContextMenu::addDestructiveAction(const QString& text) {
    QAction* action = addAction(text);
    action->setProperty(destructiveProperty, true);
    return action;
}

bool ContextMenu::isDestructive(const QAction* action) {
    return action != nullptr && action->property(destructiveProperty).toBool();
}

void ContextMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    if (!isDestructive(action) || !action->isEnabled())
        return;
    // Styles draw the item's text in one of these roles, the highlighted one when it is hovered.
    const QColor red = destructiveColor(*this);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        option->palette.setColor(role, red);
}

} // namespace marlume
