#include "ui/ShortcutRow.h"

#include "model/SpokenKeys.h"
#include "ui/FocusRing.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/PencilButton.h"
#include "ui/VisibilitySwitch.h"
#include "ui/WrappedText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace marlume {

namespace {
constexpr double highlightRadius = 5;
constexpr double highlightOpacity = 0.09;

QString editLabel(const QString& title) {
    return isKorean() ? title + QStringLiteral(" 편집") : QStringLiteral("Edit ") + title;
}

QString switchLabel(const QString& title) {
    return isKorean() ? title + QStringLiteral(" 메뉴 막대에 표시")
                      : QStringLiteral("Show ") + title + QStringLiteral(" in menu bar");
}
} // namespace

ShortcutRow::ShortcutRow(QWidget* parent)
    : QWidget(parent)
    , pencil_(new PencilButton(this))
    , switch_(new VisibilitySwitch(this)) {
    setObjectName(QStringLiteral("shortcut-row"));
    setAttribute(Qt::WA_NoSystemBackground);
    pencil_->setObjectName(QStringLiteral("shortcut-edit"));
    // Like the switch: the row holds the focus and Return presses the pencil.
    pencil_->setFocusPolicy(Qt::NoFocus);
    pencil_->hide();
    connect(pencil_, &QAbstractButton::clicked, this, [this] { emit editRequested(content_.id); });
    switch_->setObjectName(QStringLiteral("shortcut-visibility"));
    // The row takes the keyboard focus and Space turns its switch, so a Tab stop per switch would
    // only lengthen the way through the list.
    switch_->setFocusPolicy(Qt::NoFocus);
    switch_->hide();
    // toggled rather than clicked: assistive technology turns the switch without clicking it.
    // Showing the stored state (setContent) is no change and stages nothing.
    connect(switch_, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked != content_.selected)
            emit visibilityToggled(content_.id, checked);
    });
}

void ShortcutRow::setContent(const RowContent& content, std::shared_ptr<const RowGeometry> geometry) {
    const bool textChanged = content.title != content_.title || content.keys != content_.keys;
    content_ = content;
    geometry_ = std::move(geometry);
    if (textChanged || toolTip().isEmpty()) {
        setToolTip(content_.title + QStringLiteral(" — ") + content_.keys);
        // Screen readers say "Copy, Command C"; the symbols themselves stay in the description.
        setAccessibleName(content_.title + QStringLiteral(", ") +
                          qtText(spokenKeys(content_.keys.toStdString())));
        setAccessibleDescription(content_.keys);
        controlsLabelled_ = false;
    }
    // The pencil and the switch show only in edit mode: while browsing, rows take new shortcuts
    // on every keystroke and their hidden controls need no labels.
    if (content_.editing && !controlsLabelled_) {
        pencil_->setText(editLabel(content_.title));
        pencil_->setAccessibleName(editLabel(content_.title));
        switch_->setText(switchLabel(content_.title));
        switch_->setAccessibleName(switchLabel(content_.title));
        controlsLabelled_ = true;
    }
    switch_->setChecked(content_.selected);
    pencil_->setVisible(content_.editing);
    switch_->setVisible(content_.editing);
    placeControls();
    setHovering(underMouse());
    update();
}

void ShortcutRow::paintEvent(QPaintEvent*) {
    if (!geometry_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (content_.hoverHighlight && hovering_) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), highlightRadius, highlightRadius);
        painter.fillPath(path, primaryTint(*this, highlightOpacity));
    }
    const RowLayout layout = geometry_->layout(width(), content_.advances);
    painter.setPen(palette().color(QPalette::WindowText));
    drawWrappedText(painter, geometry_->titleFont(), content_.title, content_.shapedTitle, layout.title,
                    Qt::AlignLeft, RowGeometry::maxLines);
    drawWrappedText(painter, geometry_->keysFont(), content_.keys, content_.shapedKeys, layout.keys,
                    Qt::AlignRight, RowGeometry::maxLines);
    if (hasFocus())
        drawFocusRing(painter, *this, QRectF(rect()), highlightRadius);
}

void ShortcutRow::keyPressEvent(QKeyEvent* event) {
    if (content_.editing && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Space:
            switch_->click();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pencil_->click();
            event->accept();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void ShortcutRow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ShortcutRow::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ShortcutRow::enterEvent(QEnterEvent*) {
    setHovering(true);
}

void ShortcutRow::leaveEvent(QEvent*) {
    setHovering(false);
}

void ShortcutRow::resizeEvent(QResizeEvent*) {
    placeControls();
}

void ShortcutRow::setHovering(bool hovering) {
    if (hovering == hovering_)
        return;
    hovering_ = hovering;
    if (content_.hoverHighlight)
        update();
}

void ShortcutRow::placeControls() {
    if (!geometry_ || !content_.editing)
        return;
    const RowLayout layout = geometry_->layout(width(), content_.advances);
    pencil_->setGeometry(layout.edit.toRect());
    const double margin = VisibilitySwitch::ringMargin;
    switch_->setGeometry(layout.toggle.adjusted(-margin, -margin, margin, margin).toRect());
}

} // namespace marlume
