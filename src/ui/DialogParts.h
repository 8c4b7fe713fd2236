#pragma once

#include <QColor>
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace marlume {

// The pieces every dialog in the panel is built from, so they all look and behave alike.

enum class DialogButtonRole {
    // Answers Escape while focus is inside the dialog.
    Cancel,
    // Answers Return and Enter while focus is inside the dialog.
    Default,
    // Drawn in red: it deletes or resets something.
    Destructive,
    Plain,
};

// The red of destructive buttons and error messages, readable on light and dark windows.
QColor destructiveColor(const QWidget& widget);
// A label for an error message: red, wrapping, plain text.
QLabel* makeErrorText(const QString& text, QWidget* parent);

// The dialog's title: 15 points, semibold, wrapping.
QLabel* makeDialogTitle(const QString& text, QWidget* parent);
// Body text: 12 points, wrapping to its full height, selectable when asked.
QLabel* makeDialogText(const QString& text, QWidget* parent, bool selectable = false);
// A button of the dialog whose keyboard scope is `dialog` (the content widget).
QPushButton* makeDialogButton(const QString& text, DialogButtonRole role, QWidget* dialog,
                              const char* objectName);
// A row with a flexible space, then the buttons in order.
QBoxLayout* makeButtonRow(std::initializer_list<QPushButton*> buttons);

} // namespace marlume
