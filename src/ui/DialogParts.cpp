/*
 * Creates the labels, buttons and button rows that dialogs are assembled from, with fonts and
 * colours set in one place. A button's role decides its keys and colour. Keys work through
 * shortcuts attached to the dialog's content widget, which end in an ordinary click, so callers
 * connect to clicked alone.
 */
#include "ui/DialogParts.h"

#include "ui/Fonts.h"
#include "ui/TextButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace marlume {

namespace {

// Clicks the button when key is pressed while focus is anywhere inside scope, before the
// focused widget or the sheet sees the key.
void bindKey(QWidget* scope, QPushButton* button, Qt::Key key) {
    auto* shortcut = new QShortcut(QKeySequence(key), scope);
    // With the default window-wide context, two open dialogs that both bind Escape would make the
    // key ambiguous and neither would be activated.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        // The shortcut belongs to scope, not to the button, so it still fires while the button is
        // disabled or hidden; the key then does nothing.
        if (button->isEnabled() && button->isVisible())
            button->click();
    });
}

} // namespace

QColor destructiveColor(const QWidget& widget) {
    // The lighter red goes on dark windows: a window colour of (30, 30, 30) has a lightness of
    // about 0.12.
    return widget.palette().color(QPalette::Window).lightnessF() < 0.5 ? QColor(255, 105, 97)
                                                                       : QColor(200, 30, 30);
}

QLabel* makeErrorText(const QString& text, QWidget* parent) {
    QLabel* label = makeDialogText(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, destructiveColor(*label));
    label->setPalette(palette);
    return label;
}

QLabel* makeDialogTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("dialog-title"));
    label->setFont(systemFont(15, QFont::DemiBold));
    label->setWordWrap(true);
    label->setAccessibleName(text);
    return label;
}

QLabel* makeDialogText(const QString& text, QWidget* parent, bool selectable) {
    auto* label = new QLabel(text, parent);
    label->setFont(systemFont(12));
    label->setWordWrap(true);
    // Otherwise QLabel guesses the format and could render text that looks like markup.
    label->setTextFormat(Qt::PlainText);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QPushButton* makeDialogButton(const QString& text, DialogButtonRole role, QWidget* dialog,
                              const char* objectName) {
    auto* button = new TextButton(text, dialog);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(text);
    // Keeps a focused button in a QDialog from taking over as the default.
    button->setAutoDefault(false);
    switch (role) {
    case DialogButtonRole::Cancel:
        bindKey(dialog, button, Qt::Key_Escape);
        break;
    case DialogButtonRole::Default:
        button->setDefault(true);
        // setDefault handles keys just inside a QDialog; these shortcuts work in any parent, for
        // main Return and keypad Enter.
        bindKey(dialog, button, Qt::Key_Return);
        bindKey(dialog, button, Qt::Key_Enter);
        break;
    case DialogButtonRole::Destructive: {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, destructiveColor(*dialog));
        button->setPalette(palette);
        break;
    }
    case DialogButtonRole::Plain:
        break;
    }
    return button;
}

QBoxLayout* makeButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    // The row has no parent yet; the caller must add it to a layout, which takes ownership.
    return row;
}

} // namespace marlume
