#pragma once

#include <QAbstractButton>

class QPainter;

namespace marlume {

// A button of the edit-mode sidebar. Keyboard users reach it with Tab, move between neighbours
// with the arrow keys, press it with Space or Return and open its context menu, if it has one,
// with the Menu key or Shift+F10. Assistive tools see its name, its selected or expanded state and
// its press and menu actions.
class SidebarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SidebarButton(const QString& text, QWidget* parent = nullptr);

    // A group label reports expanded or collapsed instead of checked.
    virtual bool isDisclosure() const { return false; }
    // Sets the checked state that the sidebar decides; clicking never toggles it by itself.
    void setState(bool on);
    // Asks for the context menu as the keyboard does: placed below the button's text.
    void requestMenuFromKeyboard();

protected:
    // The width the text may take, and the font at its widest; a text cut short shows in full as
    // the tooltip.
    virtual int textRoom() const = 0;
    virtual QFont widestFont() const { return font(); }

    void nextCheckState() override {}
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintFocusRing(QPainter& painter, const QRectF& area, double radius) const;
};

// A filter, action or settings entry: its text at 12 points, on a rounded fill while selected.
// Filter and settings entries are selectable; action entries never are.
class SidebarEntry : public SidebarButton {
    Q_OBJECT
public:
    static constexpr int inset = 10;
    static constexpr double cornerRadius = 8;
    static constexpr double selectedFill = 0.08;

    SidebarEntry(const QString& text, bool selectable, QWidget* parent = nullptr);

    void setSelected(bool selected) { setState(selected); }
    bool isSelected() const { return isChecked(); }
    // The height of every entry: one line of 12-point text inside the inset.
    static int entryHeight();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int textRoom() const override;
    QFont widestFont() const override;
    void paintEvent(QPaintEvent* event) override;
};

// The label of a collapsible group (12 points, semibold) with a chevron; pressing it folds or
// unfolds the group.
class SidebarGroupLabel : public SidebarButton {
    Q_OBJECT
public:
    explicit SidebarGroupLabel(const QString& text, QWidget* parent = nullptr);

    bool isDisclosure() const override { return true; }
    void setExpanded(bool expanded) { setState(expanded); }
    bool isExpanded() const { return isChecked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int textRoom() const override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace marlume
