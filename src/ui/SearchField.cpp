/*
 * Keeps a line edit and the store's query in step, inside a rounded frame that this widget paints
 * itself. Typed text goes to the store first and is then announced by queryTyped; in the other
 * direction, refresh() copies the store's query into the edit and shows or hides the clear button.
 * Keyboard focus belongs to the inner edit, so focus requests, forwarded keys and the focus ring
 * all work through it.
 */
#include "ui/SearchField.h"

#include "store/ShortcutStore.h"
#include "ui/FocusRing.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/SymbolImage.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace marlume {

namespace {
constexpr int inset = 10;
constexpr int spacing = 8;
constexpr double cornerRadius = 10;
constexpr double fillOpacity = 0.055;
constexpr int symbolSize = 14;
} // namespace

SearchField::SearchField(ShortcutStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , edit_(new QLineEdit(this))
    , clear_(new QToolButton(this)) {
    setObjectName(QStringLiteral("search-field"));
    setCursor(Qt::IBeamCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(spacing);

    layout->addWidget(new SymbolImage(symbolIcon(Symbol::MagnifyingGlass, secondaryTextColor(*this)),
                                      symbolSize, Qt::AlignLeft | Qt::AlignVCenter, this));

    edit_->setObjectName(QStringLiteral("search-text"));
    edit_->setFrame(false);
    // paintEvent draws the ring around the whole field, so the native macOS ring of the inner edit
    // is turned off.
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    edit_->installEventFilter(this);
    edit_->setPlaceholderText(localizedText("Search shortcuts", "단축키 검색"));
    edit_->setAccessibleName(edit_->placeholderText());
    layout->addWidget(edit_, 1);
    // textChanged, not textEdited: assistive technology sets the text without typing it. Showing
    // the store's own query (refresh) is no change.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const std::string query = text.toStdString();
        if (query == store_.query())
            return;
        // The store is updated before the signal, so a receiver of queryTyped already reads the
        // new query from it.
        store_.setQuery(query);
        emit queryTyped(text);
    });

    clear_->setObjectName(QStringLiteral("clear-search"));
    clear_->setAutoRaise(true);
    // Without its own cursor the button would inherit the I-beam set on the whole field.
    clear_->setCursor(Qt::ArrowCursor);
    // Tab can reach the button, but a mouse click on it does not take focus.
    clear_->setFocusPolicy(Qt::TabFocus);
    clear_->setIcon(symbolIcon(Symbol::XMarkCircleFill, secondaryTextColor(*this)));
    clear_->setIconSize(QSize(symbolSize, symbolSize));
    clear_->setAccessibleName(localizedText("Clear search", "검색 지우기"));
    clear_->setStyleSheet(borderlessButtonStyle());
    clear_->hide();
    layout->addWidget(clear_);
    connect(clear_, &QToolButton::clicked, this, [this] {
        // The edit's text and the button's visibility follow in refresh(). Focus moves to the edit
        // because the button, which may hold it after keyboard use, is hidden once the query is
        // empty.
        store_.setQuery("");
        focusField();
    });
}

void SearchField::refresh() {
    const QString query = qtText(store_.query());
    // setText would move the cursor to the end even for equal text, which would disturb typing in
    // the middle of a word.
    if (edit_->text() != query)
        edit_->setText(query);
    clear_->setVisible(!query.isEmpty());
}

void SearchField::focusField() {
    edit_->setFocus(Qt::ShortcutFocusReason);
}

void SearchField::typeIn(QKeyEvent* event) {
    focusField();
    // sendEvent delivers the key before it returns and does not take ownership, so the event stays
    // the caller's.
    QCoreApplication::sendEvent(edit_, event);
}

void SearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(path, primaryTint(*this, fillOpacity));
    // The text field itself is frameless: the rounded field around it shows the focus.
    if (edit_->hasFocus())
        drawFocusRing(painter, *this, QRectF(rect()), cornerRadius);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event) {
    // The edit's focus changes do not by themselves repaint this widget, which draws the ring, so
    // a repaint is requested here. The event is then passed on, not consumed.
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void SearchField::mousePressEvent(QMouseEvent* event) {
    focusField();
    QWidget::mousePressEvent(event);
}

} // namespace marlume
