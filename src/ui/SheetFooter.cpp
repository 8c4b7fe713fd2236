/*
 * Shows a status message, a profile count and the app menu in one row. Two free functions work out
 * the texts from the store alone, and refresh() puts them into the labels, so a change in the
 * store becomes visible at the next refresh(). The compact flag affects the status text but not
 * the count. Menu items run the callbacks handed to the constructor.
 */
#include "ui/SheetFooter.h"

#include "store/ShortcutStore.h"
#include "ui/ElidedLabel.h"
#include "ui/FocusRing.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/Symbols.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <numeric>

namespace marlume {

namespace {

constexpr int menuSymbolSize = 16;
constexpr int maxErrorLines = 2;

QString hintText() {
    return localizedText("Shortcuts may vary by app and keyboard settings.",
                         "앱과 키보드 설정에 따라 일부 단축키가 다를 수 있어요");
}

} // namespace

// The first matching case wins. A save error comes before the compact check, so a narrow sheet
// still reports it; with no error, a compact sheet gets an empty text even while changes are
// unsaved.
FooterStatus footerStatus(const ShortcutStore& store, bool compact) {
    if (store.saveError())
        return {qtText(*store.saveError()), true};
    if (compact)
        return {};
    if (!store.editing())
        return {hintText(), false};
    if (store.hasUnsavedChanges())
        return {localizedText("Unsaved changes · Save applies to all profiles.",
                              "저장하지 않은 변경 사항이 있어요 · 모든 프로필의 변경을 함께 저장합니다"),
                false};
    return {localizedText("All changes saved.", "마지막 저장 상태입니다"), false};
}

// With a query the row counts are added up: counts of 2, 0 and 3 give "5 found". Without one, the
// number of visible ids is used.
QString footerCountText(const ShortcutStore& store) {
    const QString profile = qtText(store.profileName(store.activeProfile()));
    if (!store.query().empty()) {
        const std::vector<std::size_t> counts = store.displayedRowCounts();
        // The start value sets the type of the sum, so a plain 0 would add up in int.
        const QString found = QString::number(std::accumulate(counts.begin(), counts.end(), std::size_t{0}));
        return isKorean() ? profile + QStringLiteral(" · 검색 결과 ") + found + QStringLiteral("개")
                          : profile + QStringLiteral(" · ") + found + QStringLiteral(" found");
    }
    const QString shown = QString::number(store.visibleIds().size());
    return isKorean() ? profile + QStringLiteral(" · ") + shown + QStringLiteral("개 표시")
                      : profile + QStringLiteral(" · ") + shown + QStringLiteral(" shown");
}

SheetFooter::SheetFooter(ShortcutStore& store, AppMenuActions actions, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , status_(new QLabel(this))
    , count_(new ElidedLabel(this))
    , menuButton_(new QToolButton(this))
    , menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("sheet-footer"));
    // Set before the labels are filled and measured: the status label inherits this font, and its
    // height limit below is computed from it.
    setFont(systemFont(12));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(8);

    status_->setObjectName(QStringLiteral("footer-status"));
    status_->setWordWrap(true);
    // Room for two lines and 2 extra: a line spacing of 15 gives a limit of 32. Longer text is cut
    // off, which is why refresh() also puts an error into the tooltip.
    status_->setMaximumHeight(QFontMetrics(font()).lineSpacing() * maxErrorLines + 2);
    // The status takes the free width first and wraps only when it runs out.
    status_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(status_, 1, Qt::AlignVCenter);
    // Keeps the count and the menu button at the right end when the status label is hidden and
    // takes no space.
    layout->addStretch(0);

    count_->setObjectName(QStringLiteral("footer-count"));
    // The hint stays reachable here when the status shows another message or is hidden.
    count_->setToolTip(hintText());
    useSecondaryTextColor(*count_);
    layout->addWidget(count_, 0, Qt::AlignVCenter);

    menuButton_->setObjectName(QStringLiteral("app-menu"));
    menuButton_->setAutoRaise(true);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setIcon(symbolIcon(Symbol::EllipsisCircle, palette().color(QPalette::WindowText)));
    menuButton_->setIconSize(QSize(menuSymbolSize, menuSymbolSize));
    menuButton_->setAccessibleName(localizedText("App menu", "앱 메뉴"));
    // The button already shows an ellipsis icon, so the arrow Qt adds to a button with a menu is
    // removed.
    menuButton_->setStyleSheet(
        borderlessButtonStyle(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }")));
    // The callback is moved into the connection and lives as long as it does. Calling an empty
    // std::function would throw, so an item without a callback does nothing.
    const auto addItem = [this](const QString& text, const char* name, std::function<void()> action) {
        QAction* item = menu_->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [action = std::move(action)] {
            if (action)
                action();
        });
    };
    addItem(localizedText("Settings…", "시스템 설정…"), "open-settings", std::move(actions.openSettings));
    addItem(localizedText("Privacy Policy…", "개인정보처리방침…"), "open-privacy",
            std::move(actions.openPrivacy));
    addItem(localizedText("Quit Marlume", "마를룸 종료"), "quit-app", std::move(actions.quit));
    // setMenu does not take ownership; the menu is deleted with the footer, its parent.
    menuButton_->setMenu(menu_);
    layout->addWidget(menuButton_, 0, Qt::AlignVCenter);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Comes last because refresh() needs the labels in place and activates the layout.
    refresh();
}

void SheetFooter::setCompact(bool compact) {
    // An unchanged mode returns early, which spares a resize within the same mode new texts and a
    // layout pass.
    if (compact == compact_)
        return;
    compact_ = compact;
    refresh();
}

void SheetFooter::refresh() {
    const FooterStatus status = footerStatus(store_, compact_);
    status_->setText(status.text);
    status_->setToolTip(status.isError ? status.text : QString());
    status_->setAccessibleName(status.text);
    QPalette palette = status_->palette();
    // The color is chosen anew at each refresh, so red does not linger after an error is gone.
    palette.setColor(QPalette::WindowText, status.isError ? QColor(Qt::red) : secondaryTextColor(*this));
    status_->setPalette(palette);
    status_->setVisible(!status.text.isEmpty());
    count_->setText(footerCountText(store_));
    // Place the labels for their new texts now, in the pass that paints them: left to the queued
    // layout request, they would move after the paint and draw the footer a second time.
    layout()->activate();
}

} // namespace marlume
