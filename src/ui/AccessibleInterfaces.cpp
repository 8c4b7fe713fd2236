#include "ui/AccessibleInterfaces.h"

#include "ui/ListCanvas.h"
#include "ui/ShortcutRow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace marlume {

namespace {

// A row: a list item that takes the focus from the list's arrow keys (its focus policy only
// governs Tab, which the list gives to one row at a time).
class RowAccessible : public QAccessibleWidget {
public:
    explicit RowAccessible(QWidget* row)
        : QAccessibleWidget(row, QAccessible::ListItem) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = widget()->hasFocus();
        return state;
    }
};

QAccessibleInterface* listFactory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(ShortcutRow::staticMetaObject.className()))
        return new RowAccessible(widget);
    if (className == QLatin1String(ListCanvas::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::List);
    // The panel (and any other window of ours): a window named by its title, not a plain client area.
    if (widget->isWindow() && className.startsWith(QLatin1String("marlume::")))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    (void)installed;
}

} // namespace marlume
