#pragma once

#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace marlume {

class ShortcutStore;

// The search field of the header, bound to the store's query; a click anywhere on its rounded
// rectangle focuses it.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(ShortcutStore& store, QWidget* parent = nullptr);

    // Shows the store's query (keeping the cursor when the text already matches).
    void refresh();
    void focusField();
    // Focuses the field and types the key's text into it.
    void typeIn(QKeyEvent* event);

signals:
    // The user changed the text (typing, pasting, deleting), after the store's query follows it.
    void queryTyped(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShortcutStore& store_;
    QLineEdit* edit_;
    QToolButton* clear_;
};

} // namespace marlume
