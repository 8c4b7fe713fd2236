/*
 * Builds two rows, one with titles and the profile picker and one with search, edit bar and close
 * button, and places them side by side or stacked by turning a single box layout. refresh() copies
 * the store's state into the widgets and passes the call on to the search field and edit bar. User
 * choices go the other way, from the picker into the store. The search field's width depends on
 * both the compact flag and edit mode, so a change of either recomputes it.
 */
#include "ui/SheetHeader.h"

#include "model/Shortcut.h"
#include "store/ShortcutStore.h"
#include "ui/EditBar.h"
#include "ui/FocusRing.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/SearchField.h"
#include "ui/Symbols.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace marlume {

namespace {
constexpr int wideSpacing = 14;
constexpr int compactSpacing = 12;
constexpr int pickerWidth = 100;
constexpr int closeSymbolSize = 15;
// An int, to match the combo box's indexes and the store's profile numbers in the loops below.
constexpr int profiles = static_cast<int>(profileCount);
} // namespace

// Edit mode needs more width than viewing, and English more than Korean. An English sheet 850 wide
// is wide while viewing (820) but compact while editing (920).
double compactWidthThreshold(bool editing, bool korean) {
    if (editing)
        return korean ? 850 : 920;
    return korean ? 620 : 820;
}

// The threshold itself still counts as wide: 820 is not compact for English viewing, 819 is.
bool isCompactWidth(double width, bool editing, bool korean) {
    return width < compactWidthThreshold(editing, korean);
}

SheetHeader::SheetHeader(ShortcutStore& store, std::function<void()> close, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , title_(new QLabel(this))
    , subtitle_(new QLabel(this))
    , picker_(new QComboBox(this))
    , search_(new SearchField(store, this))
    , editBar_(new EditBar(store, this))
    , close_(new QToolButton(this)) {
    setObjectName(QStringLiteral("sheet-header"));
    layout_->setContentsMargins(20, 16, 20, 14);
    layout_->setSpacing(wideSpacing);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(14);
    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(5);
    title_->setObjectName(QStringLiteral("sheet-title"));
    title_->setFont(systemFont(22, QFont::Medium));
    subtitle_->setObjectName(QStringLiteral("sheet-subtitle"));
    subtitle_->setFont(systemFont(11));
    QPalette secondary = subtitle_->palette();
    secondary.setColor(QPalette::WindowText, secondaryTextColor(*subtitle_));
    subtitle_->setPalette(secondary);
    titleBlock->addWidget(title_);
    titleBlock->addWidget(subtitle_);
    titleRow->addLayout(titleBlock);
    titleRow->addStretch(1);

    picker_->setObjectName(QStringLiteral("profile-picker"));
    picker_->setFixedWidth(pickerWidth);
    picker_->setAccessibleName(localizedText("Select profile", "프로필 선택"));
    // Screen readers on Linux name a combo box by its current entry and take its label from the
    // label that points at it.
    auto* pickerLabel = new QLabel(picker_->accessibleName(), this);
    pickerLabel->setObjectName(QStringLiteral("profile-picker-label"));
    pickerLabel->setBuddy(picker_);
    pickerLabel->hide();
    picker_->setAccessibleDescription(localizedText("Profile", "프로필"));
    // Items are added without text, since refresh() fills in the names, which may change. Each
    // carries its profile index as data, and its position equals that index, which refresh()
    // relies on.
    for (int index = 0; index < profiles; ++index)
        picker_->addItem(QString(), index);
    // activated fires for a choice by the user, not for setCurrentIndex, so refresh() cannot
    // select a profile by way of this connection.
    connect(picker_, &QComboBox::activated, this,
            [this](int index) { store_.selectProfile(picker_->itemData(index).toInt()); });
    titleRow->addWidget(picker_);

    auto* controlsRow = new QHBoxLayout;
    controlsRow->setSpacing(12);
    controlsRow->addWidget(search_);
    controlsRow->addWidget(editBar_);
    close_->setObjectName(QStringLiteral("close-window"));
    close_->setAutoRaise(true);
    close_->setIcon(symbolIcon(Symbol::XMark, palette().color(QPalette::WindowText)));
    close_->setIconSize(QSize(closeSymbolSize, closeSymbolSize));
    close_->setAccessibleName(localizedText("Close window", "창 닫기"));
    close_->setStyleSheet(borderlessButtonStyle());
    // Inside the lambda, close names the captured callback, not QWidget::close(). An empty
    // callback is skipped because calling it would throw.
    connect(close_, &QToolButton::clicked, this, [close = std::move(close)] {
        if (close)
            close();
    });
    controlsRow->addWidget(close_);

    // The title row takes all spare width; the controls keep the width they ask for.
    layout_->addLayout(titleRow, 1);
    layout_->addLayout(controlsRow, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    refresh();
}

void SheetHeader::refresh() {
    const bool editing = store_.editing();
    title_->setText(editing ? localizedText("All Shortcuts", "전체 단축키")
                            : localizedText("Marlume", "마를룸"));
    subtitle_->setText(
        editing ? localizedText("Click Save to apply your changes.", "변경 후 저장을 눌러 적용하세요")
                : localizedText("Your shortcut reference", "Marlume"));

    // Holds back the picker's own signals, such as currentIndexChanged, until this function
    // returns, so renaming and selecting entries is not reported as a change.
    const QSignalBlocker blocker(picker_);
    for (int index = 0; index < profiles; ++index)
        picker_->setItemText(index, qtText(store_.profileName(index)));
    picker_->setCurrentIndex(store_.activeProfile());
    picker_->setToolTip(qtText(store_.profileName(store_.activeProfile())));

    search_->refresh();
    editBar_->refresh();
    // Edit mode may have changed since the last call, and the wide layout's search width depends
    // on it.
    applySearchWidth();
}

void SheetHeader::setCompact(bool compact) {
    // compact_ starts false, which matches the direction and spacing set by the constructor, so an
    // early setCompact(false) has nothing to do.
    if (compact == compact_)
        return;
    compact_ = compact;
    // The same two row layouts are only arranged anew; no widget is rebuilt, so the search text
    // and focus survive the switch.
    layout_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout_->setSpacing(compact ? compactSpacing : wideSpacing);
    applySearchWidth();
}

void SheetHeader::applySearchWidth() {
    if (compact_) {
        // setFixedWidth in the other branch sets both minimum and maximum, so both must be
        // released here or the field would stay 180 or 210 wide in the stacked layout.
        search_->setMinimumWidth(0);
        search_->setMaximumWidth(QWIDGETSIZE_MAX);
        search_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        search_->setFixedWidth(store_.editing() ? 210 : 180);
        search_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
}

} // namespace marlume
