#include "ui/AccessibleInterfaces.h"

#include "ui/ListCanvas.h"
#include "ui/ShortcutRow.h"
#include "ui/SidebarButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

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

// The list: its items are the rows and headings showing something now, in reading order. Spare
// widgets wait out of sight for reuse and are left out.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(ListCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::List) {}

    int childCount() const override { return static_cast<int>(canvas()->itemWidgets().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> items = canvas()->itemWidgets();
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(items[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr)
            return -1;
        const std::vector<QWidget*> items = canvas()->itemWidgets();
        const auto found = std::find(items.begin(), items.end(), child->object());
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }

private:
    ListCanvas* canvas() const { return static_cast<ListCanvas*>(widget()); }
};

// A sidebar button: named by its text, selectable or expandable, that can be pressed and, where it
// has one, asked for its context menu.
class SidebarButtonAccessible : public QAccessibleWidget {
public:
    explicit SidebarButtonAccessible(SidebarButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const SidebarButton* button = this->button();
        if (button->isDisclosure()) {
            state.expandable = true;
            state.expanded = button->isChecked();
            state.collapsed = !button->isChecked();
        } else if (button->isCheckable()) {
            state.checkable = true;
            state.checked = button->isChecked();
        }
        state.pressed = button->isDown();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (button()->isEnabled()) {
            names << pressAction();
            if (button()->contextMenuPolicy() == Qt::CustomContextMenu)
                names << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        SidebarButton* button = this->button();
        if (!button->isEnabled())
            return;
        if (action == pressAction())
            button->click();
        else if (action == showMenuAction())
            button->requestMenuFromKeyboard();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    SidebarButton* button() const { return static_cast<SidebarButton*>(widget()); }
};

QAccessibleInterface* listFactory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(ShortcutRow::staticMetaObject.className()))
        return new RowAccessible(widget);
    if (className == QLatin1String(ListCanvas::staticMetaObject.className()))
        return new ListAccessible(static_cast<ListCanvas*>(widget));
    if (className == QLatin1String(SidebarButton::staticMetaObject.className()))
        return new SidebarButtonAccessible(static_cast<SidebarButton*>(widget));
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
