/*
 * Draws the sidebar's entries and group labels and gives both the same keyboard behaviour. The
 * checked flag holds selection for an entry and the open state for a label. Because nextCheckState
 * does nothing, a click just emits clicked, and the look changes once the owner answers with
 * setState. The shared base asks each subclass through textRoom and widestFont how much text fits,
 * and shows the full text as a tooltip when it does not.
 */
#include "ui/SidebarButton.h"

#include "ui/AccessibleInterfaces.h"
#include "ui/FocusRing.h"
#include "ui/Fonts.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace marlume {

namespace {

constexpr int labelVerticalInset = 4;
constexpr double chevronSize = 7;
// The chevron and the space before it.
constexpr int chevronRoom = static_cast<int>(chevronSize) + 6;

} // namespace

SidebarButton::SidebarButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent) {
    installAccessibleInterfaces();
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarButton::setState(bool on) {
    // Setting the state a button already has ends here, so a refresh that changes nothing sends
    // assistive tools no event.
    if (isChecked() == on)
        return;
    setChecked(on);
    if (QAccessible::isActive()) {
        // The flags name the states that changed, not their new values. Folding or unfolding flips
        // expanded and collapsed together, so a disclosure sets both.
        QAccessible::State changed;
        if (isDisclosure()) {
            changed.expanded = true;
            changed.collapsed = true;
        } else {
            changed.checked = true;
        }
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void SidebarButton::requestMenuFromKeyboard() {
    // The point is in the button's own coordinates, as for a right click, so a receiver can map it
    // to the screen the same way in both cases.
    if (contextMenuPolicy() == Qt::CustomContextMenu)
        emit customContextMenuRequested(QPoint(SidebarEntry::inset, height()));
}

void SidebarButton::keyPressEvent(QKeyEvent* event) {
    // Keys on the numeric pad carry KeypadModifier. Without masking it, the pad's Enter would fail
    // the NoModifier test below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            click();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers == Qt::NoModifier) {
            // Follows the tab order, so the arrows visit widgets in the same sequence as Tab and
            // Shift+Tab.
            focusNextPrevChild(event->key() == Qt::Key_Down);
            return;
        }
        break;
    case Qt::Key_Menu:
        if (modifiers == Qt::NoModifier && contextMenuPolicy() == Qt::CustomContextMenu) {
            requestMenuFromKeyboard();
            return;
        }
        break;
    case Qt::Key_F10:
        // The keyboard's other way to a context menu, besides the Menu key.
        if (modifiers == Qt::ShiftModifier && contextMenuPolicy() == Qt::CustomContextMenu) {
            requestMenuFromKeyboard();
            return;
        }
        break;
    default:
        break;
    }
    // Space arrives here too: the base class presses the button on key down and clicks it on
    // release.
    QAbstractButton::keyPressEvent(event);
}

void SidebarButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // Measured in the widest font, so the answer holds whether or not an entry is selected. With
    // 180 pixels of room, a text 190 wide gets a tooltip and one of exactly 180 does not.
    const bool cut = QFontMetrics(widestFont()).horizontalAdvance(text()) > textRoom();
    setToolTip(cut ? text() : QString());
}

void SidebarButton::paintFocusRing(QPainter& painter, const QRectF& area, double radius) const {
    if (hasFocus())
        drawFocusRing(painter, *this, area, radius);
}

SidebarEntry::SidebarEntry(const QString& text, bool selectable, QWidget* parent)
    : SidebarButton(text, parent) {
    setCheckable(selectable);
    setFont(systemFont(12));
}

int SidebarEntry::entryHeight() {
    // With a font height of 15, an entry is 15 + 2 * 10 = 35 pixels high.
    return QFontMetrics(systemFont(12, QFont::Medium)).height() + 2 * inset;
}

QSize SidebarEntry::sizeHint() const {
    // Measured in the medium weight used for selection, so selecting an entry does not change its
    // size hint.
    const QFontMetrics metrics(systemFont(12, QFont::Medium));
    return {metrics.horizontalAdvance(text()) + 2 * inset, entryHeight()};
}

QSize SidebarEntry::minimumSizeHint() const {
    // Leaves no width for text, so a layout may narrow the entry and let the text be elided.
    return {2 * inset, entryHeight()};
}

void SidebarEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    if (isSelected()) {
        QPainterPath path;
        path.addRoundedRect(area, cornerRadius, cornerRadius);
        painter.fillPath(path, primaryTint(*this, selectedFill));
    }
    painter.setFont(isSelected() ? systemFont(12, QFont::Medium) : font());
    QColor colour = palette().color(QPalette::WindowText);
    if (!isEnabled())
        colour = secondaryTextColor(*this);
    painter.setPen(colour);
    const QRect textArea = rect().adjusted(inset, 0, -inset, 0);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
    paintFocusRing(painter, area, cornerRadius);
}

int SidebarEntry::textRoom() const {
    return width() - 2 * inset;
}

QFont SidebarEntry::widestFont() const {
    return systemFont(12, QFont::Medium);
}

SidebarGroupLabel::SidebarGroupLabel(const QString& text, QWidget* parent)
    : SidebarButton(text, parent) {
    setCheckable(true);
    setFont(systemFont(12, QFont::DemiBold));
}

QSize SidebarGroupLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 2 * SidebarEntry::inset + chevronRoom,
            fontMetrics().height() + 2 * labelVerticalInset};
}

QSize SidebarGroupLabel::minimumSizeHint() const {
    return {2 * SidebarEntry::inset + chevronRoom, fontMetrics().height() + 2 * labelVerticalInset};
}

int SidebarGroupLabel::textRoom() const {
    return width() - 2 * SidebarEntry::inset - chevronRoom;
}

void SidebarGroupLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int inset = SidebarEntry::inset;
    // Keeps the text clear of the chevron: a label 200 pixels wide gives it 200 - 2 * 10 - 13 =
    // 167, the same width textRoom reports.
    const QRect textArea = rect().adjusted(inset, 0, -(inset + chevronRoom), 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));

    // A chevron at the trailing edge: pointing down while the group is open, right while folded.
    const QPointF centre(width() - inset - chevronSize / 2, height() / 2.0);
    // In a label 200 pixels wide the centre is at x = 186.5, so the open chevron spans 183 to 190
    // and ends at the inset.
    const double half = chevronSize / 2;
    QPainterPath chevron;
    if (isExpanded()) {
        chevron.moveTo(centre + QPointF(-half, -half / 2));
        chevron.lineTo(centre + QPointF(0, half / 2));
        chevron.lineTo(centre + QPointF(half, -half / 2));
    } else {
        chevron.moveTo(centre + QPointF(-half / 2, -half));
        chevron.lineTo(centre + QPointF(half / 2, 0));
        chevron.lineTo(centre + QPointF(-half / 2, half));
    }
    painter.setPen(QPen(secondaryTextColor(*this), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
    paintFocusRing(painter, QRectF(rect()), SidebarEntry::cornerRadius);
}

} // namespace marlume
