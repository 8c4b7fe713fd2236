/*
 * Stacks a symbol, a wrapped message and a button in a centred column to stand in for an empty
 * list. The constructor leaves the message blank, and setState() fills it in, so that must run
 * before the widget is shown. The button does no searching itself: its click is passed on as
 * searchAllRequested.
 */
#include "ui/EmptyListState.h"

#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/SymbolImage.h"
#include "ui/Symbols.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace marlume {

namespace {
constexpr int verticalInset = 36;
constexpr int spacing = 16;
constexpr int symbolSize = 30;
constexpr double messageFontSize = 20;
} // namespace

EmptyListState::EmptyListState(QWidget* parent)
    : QWidget(parent)
    , message_(new QLabel(this))
    , searchAll_(new QPushButton(this)) {
    setObjectName(QStringLiteral("empty-list"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, verticalInset, 0, verticalInset);
    layout->setSpacing(spacing);

    layout->addWidget(new SymbolImage(symbolIcon(Symbol::MagnifyingGlass, secondaryTextColor(*this)),
                                      symbolSize, Qt::AlignCenter, this),
                      0, Qt::AlignHCenter);

    message_->setObjectName(QStringLiteral("empty-list-message"));
    message_->setFont(systemFont(messageFontSize));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    layout->addWidget(message_);

    searchAll_->setObjectName(QStringLiteral("search-all-shortcuts"));
    searchAll_->setText(localizedText("Search All Shortcuts", "전체 단축키에서 찾기"));
    searchAll_->setAccessibleName(searchAll_->text());
    layout->addWidget(searchAll_, 0, Qt::AlignHCenter);
    connect(searchAll_, &QPushButton::clicked, this, &EmptyListState::searchAllRequested);
}

// The two flags act independently: hasQuery picks the message and editing decides only whether the
// button shows. An empty search while editing therefore reads "No shortcuts found" with no button
// below it.
void EmptyListState::setState(bool hasQuery, bool editing) {
    message_->setText(hasQuery
                          ? localizedText("No shortcuts found", "검색 결과가 없어요")
                          : localizedText("Choose shortcuts to display", "표시할 단축키를 선택해 주세요"));
    // The accessible name does not follow the label's text by itself once set, so it is renewed
    // with each message.
    message_->setAccessibleName(message_->text());
    searchAll_->setVisible(!editing);
}

QString EmptyListState::message() const {
    return message_->text();
}

} // namespace marlume
