#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QToolButton;

namespace marlume {

class EditBar;
class SearchField;
class ShortcutStore;

// Width below which the header stacks its rows and the footer drops its status text.
double compactWidthThreshold(bool editing, bool korean);
bool isCompactWidth(double width, bool editing, bool korean);

// The top of the sheet: title block and profile picker; search field, edit bar and close button.
// Side by side when wide, stacked when compact.
class SheetHeader : public QWidget {
    Q_OBJECT
public:
    SheetHeader(ShortcutStore& store, std::function<void()> close, QWidget* parent = nullptr);

    void refresh();
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }

    SearchField* searchField() const { return search_; }
    EditBar* editBar() const { return editBar_; }

private:
    void applySearchWidth();

    ShortcutStore& store_;
    QBoxLayout* layout_;
    QLabel* title_;
    QLabel* subtitle_;
    QComboBox* picker_;
    SearchField* search_;
    EditBar* editBar_;
    QToolButton* close_;
    bool compact_ = false;
};

} // namespace marlume
