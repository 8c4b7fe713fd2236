#pragma once

#include "ui/RowGeometry.h"
#include "ui/WrappedText.h"

#include <QWidget>

#include <memory>
#include <string>

namespace marlume {

class PencilButton;
class VisibilitySwitch;

// What one row shows.
struct RowContent {
    std::string id;
    QString title;
    QString keys;
    // One-line widths of title and keys, each in its font, measured once when the row is built.
    RowTextAdvances advances;
    // Title and keys shaped in their fonts when they were measured, so painting does not shape
    // them again.
    ShapedLine shapedTitle;
    ShapedLine shapedKeys;
    bool editing = false;
    bool selected = false;
    bool hoverHighlight = true;
};

// One shortcut in the list: its title on the left, its keys on the right, on one or two lines
// each; a hover highlight, a tooltip, and in edit mode a pencil that opens the editor and a switch
// for the active profile. The list moves the keyboard focus between rows; a focused row draws a
// ring and, in edit mode, Return opens the editor and Space turns the switch. Its controls are
// child widgets, so assistive technology finds them as the row's children in the order they were
// created: the pencil, then the switch.
class ShortcutRow : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutRow(QWidget* parent = nullptr);

    // geometry is shared by the rows of one list and must outlive the row's use of it.
    void setContent(const RowContent& content, std::shared_ptr<const RowGeometry> geometry);
    const RowContent& content() const { return content_; }
    bool hovering() const { return hovering_; }

signals:
    // The user asked to edit the shortcut.
    void editRequested(const std::string& id);
    // The user turned the switch: show or hide the shortcut in the active profile.
    void visibilityToggled(const std::string& id, bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHovering(bool hovering);
    void placeControls();

    RowContent content_;
    std::shared_ptr<const RowGeometry> geometry_;
    PencilButton* pencil_;
    VisibilitySwitch* switch_;
    bool hovering_ = false;
    // Whether the pencil and the switch are labelled for the current title.
    bool controlsLabelled_ = false;
};

} // namespace marlume
