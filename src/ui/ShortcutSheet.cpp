/*
 * Joins header, list, footer, an edit-mode sidebar and a settings screen into one panel, kept in
 * step with both the store and the sheet's own view state. Store changes arrive in refresh, which
 * pulls new values into the parts; view changes go through updateState, which edits state_ and
 * lets applyState open or close dialogs and pick the body. The sidebar and the settings screen are
 * built on first need, so reach them through sidebar() and a null test on preferences_. Heights
 * travel the other way, through reportMeasurements to the host's callback.
 */
#include "ui/ShortcutSheet.h"

#include "model/Language.h"
#include "store/ShortcutDraft.h"
#include "store/ShortcutStore.h"
#include "ui/AdaptiveDialog.h"
#include "ui/BulkImportView.h"
#include "ui/CollectionEditor.h"
#include "ui/DeleteConfirmation.h"
#include "ui/DialogOverlay.h"
#include "ui/Divider.h"
#include "ui/EditBar.h"
#include "ui/Fonts.h"
#include "ui/Glass.h"
#include "ui/PaintPass.h"
#include "ui/PreferencesView.h"
#include "ui/PrivacyNotice.h"
#include "ui/ResetConfirmation.h"
#include "ui/SearchField.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetState.h"
#include "ui/ShortcutEditor.h"
#include "ui/ShortcutList.h"
#include "ui/Sidebar.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace marlume {

// The order of the members matters here: callbacks has been moved from, so later initialisers read
// callbacks_, and header_, list_ and footer_ need body_ as their parent. Glass, body and overlay
// are siblings created from back to front, which is also how Qt stacks them.
ShortcutSheet::ShortcutSheet(ShortcutStore& store, SheetCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , callbacks_(std::move(callbacks))
    , state_(std::make_unique<SheetState>())
    , glass_(new Glass(this))
    , body_(new QWidget(this))
    , header_(new SheetHeader(store, callbacks_.close, body_))
    , sidebarDivider_(makeDivider(body_, Qt::Vertical))
    , list_(new ShortcutList(store, body_))
    , footer_(new SheetFooter(store, appMenuActions(), body_))
    , overlay_(new DialogOverlay(this))
    , storeRefresh_(store, this, [this] { refresh(); }) {
    setObjectName(QStringLiteral("shortcut-sheet"));
    glass_->setPaintsWindowBackground(true);
    setFont(systemFont(12));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    resize(static_cast<int>(defaultDialogSize.width()), static_cast<int>(defaultDialogSize.height()));

    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(makeDivider(body_));
    // In edit mode the sidebar (made on the first visit) and a divider come before the list.
    bodyRow_ = new QHBoxLayout;
    bodyRow_->setContentsMargins(0, 0, 0, 0);
    bodyRow_->setSpacing(0);
    bodyRow_->addWidget(sidebarDivider_);
    bodyRow_->addWidget(list_, 1);
    layout->addLayout(bodyRow_, 1);
    layout->addWidget(makeDivider(body_));
    layout->addWidget(footer_);

    // Header and footer have no height signal to connect to here, so eventFilter watches their
    // resize events instead.
    header_->installEventFilter(this);
    footer_->installEventFilter(this);
    connect(list_, &ShortcutList::contentHeightChanged, this, &ShortcutSheet::reportMeasurements);
    connect(list_, &ShortcutList::editRequested, this, &ShortcutSheet::editShortcut);
    connect(header_->searchField(), &SearchField::queryTyped, this, &ShortcutSheet::queryTyped);
    connect(header_->editBar(), &EditBar::donePressed, this, [this] {
        // Done always returns to the list, also when it cannot leave edit mode yet.
        if (state_->showingSettings)
            updateState([](SheetState& state) { state.showingSettings = false; });
    });
    connect(overlay_, &DialogOverlay::openChanged, this, &ShortcutSheet::dialogsChanged);
    connect(overlay_, &DialogOverlay::dirtyChanged, this, [this](bool dirty) {
        if (callbacks_.editorDirtyChanged)
            callbacks_.editorDirtyChanged(dirty);
    });

    // The context covers child widgets, so the shortcut also works while a control inside the
    // panel has the focus.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        if (!isDialogOpen())
            focusSearch();
    });

    // Set before the first refresh, so that refresh sees no change of mode; applyEditing therefore
    // has to be called by hand to show the sidebar when the store starts out in edit mode.
    lastEditing_ = store_.editing();
    applyEditing();
    refresh();
}

// Child widgets are deleted by the QWidget base destructor, after this class's members are gone. A
// close callback run that late would reach a freed state_.
ShortcutSheet::~ShortcutSheet() {
    // The dialogs' close rules run while the state they clear still exists.
    overlay_->dismissAll();
}

void ShortcutSheet::focusSearch() {
    header_->searchField()->focusField();
}

// stackingOrder runs from the bottom dialog to the top one, so walking it backwards meets the
// topmost open dialog first.
void ShortcutSheet::focusForShowing() {
    for (auto kind = stackingOrder.rbegin(); kind != stackingOrder.rend(); ++kind) {
        if (AdaptiveDialog* dialog = overlay_->dialog(*kind)) {
            dialog->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
    setFocus(Qt::ActiveWindowFocusReason);
}

// Depends on edit mode and language as well as on the width, so applyCompact has to run after a
// store change and not just after a resize.
bool ShortcutSheet::isCompact() const {
    return isCompactWidth(width(), store_.editing(), isKorean());
}

bool ShortcutSheet::isDialogOpen() const {
    return state_->isDialogOpen();
}

void ShortcutSheet::updateState(const std::function<void(SheetState&)>& change) {
    change(*state_);
    applyState();
}

// Both fields change in one update, so a single syncDialogs pass takes the bulk editor away and
// brings the shortcut editor in.
void ShortcutSheet::startNewShortcut() {
    updateState([this](SheetState& state) {
        state.showingBulk = false;
        state.draft = draftForNewShortcut(store_);
    });
}

// The local index keeps the catalogue alive while shortcut is read. The draft is made from it
// before updateState runs, so the state keeps no pointer into the catalogue.
void ShortcutSheet::editShortcut(const std::string& id) {
    const auto index = store_.catalogue();
    const Shortcut* shortcut = index->item(id);
    if (shortcut == nullptr)
        return;
    updateState([draft = draftForShortcut(*shortcut)](SheetState& state) { state.draft = draft; });
}

void ShortcutSheet::applyState() {
    syncDialogs();
    // Asks the store, not lastEditing_: openSettings turns edit mode on and updates the state
    // before the store's refresh has run. The sidebar may then be built here, still hidden, and
    // applyEditing shows it in that refresh.
    if (store_.editing())
        sidebar()->refresh();
    showBody();
}

// Called from the constructor's initialiser list, before overlay_ and preferences_ are set. The
// actions may capture this but must not read those members until they are triggered; callbacks_ is
// already filled, so quit can be copied.
AppMenuActions ShortcutSheet::appMenuActions() {
    AppMenuActions actions;
    // The order is fixed: showBody builds preferences_ only while the store is editing, so
    // beginEditing comes before updateState, and the pointer is used after both.
    actions.openSettings = [this] {
        store_.beginEditing();
        updateState([](SheetState& state) { state.showingSettings = true; });
        preferences_->setFocus(Qt::OtherFocusReason);
    };
    actions.openPrivacy = [this] { updateState([](SheetState& state) { state.showingPrivacy = true; }); };
    actions.quit = callbacks_.quit;
    return actions;
}

// Needs both conditions for the settings screen: with showingSettings set but edit mode off, the
// list is shown.
void ShortcutSheet::showBody() {
    // The settings screen belongs to edit mode and takes the list's place.
    const bool settings = state_->showingSettings && store_.editing();
    // Made on the first visit and kept for later ones. It sits right after the list with the same
    // stretch of 1, so whichever of the two is visible fills the row.
    if (settings && preferences_ == nullptr) {
        preferences_ = new PreferencesView(
            store_, [this] { updateState([](SheetState& state) { state.confirmingReset = true; }); },
            [this] { updateState([](SheetState& state) { state.showingPrivacy = true; }); }, body_);
        bodyRow_->insertWidget(bodyRow_->indexOf(list_) + 1, preferences_, 1);
    }
    // A hidden list is not kept up to date; it catches up when it comes back.
    if (!settings && list_->isHidden()) {
        list_->refresh();
        list_->show();
    }
    list_->setVisible(!settings);
    if (preferences_ != nullptr) {
        // Worked out before setVisible, which clears the hidden flag. It is true just on the
        // switch to the settings screen, so later calls do not pull the focus back to the top
        // while someone is using a control.
        const bool appearing = settings && preferences_->isHidden();
        if (appearing)
            preferences_->refresh();
        preferences_->setVisible(settings);
        // Keyboard users start at the top of the screen: Tab reaches its first control.
        if (appearing)
            preferences_->setFocus(Qt::OtherFocusReason);
    }
}

// Compares the state with the open dialogs, kind by kind: an unwanted one is dismissed, a wanted
// one with the same subject is left alone, and otherwise a new dialog is presented. Going through
// stackingOrder presents lower dialogs before those above them.
void ShortcutSheet::syncDialogs() {
    for (const SheetDialog kind : stackingOrder) {
        const bool wanted = state_->isShowing(kind);
        if (!wanted) {
            overlay_->dismiss(kind);
            continue;
        }
        // Keeping a dialog whose subject is unchanged preserves what was typed in it. This matters
        // because the bulk editor calls updateState on each text change, which leads back here
        // while it is open.
        const std::string subject = state_->subject(kind);
        if (overlay_->isOpen(kind) && overlay_->subject(kind) == subject)
            continue;
        if (AdaptiveDialog* dialog = createDialog(kind)) {
            // The close callback edits state_ directly, since updateState would start another
            // syncDialogs inside this one. It compares the subject captured at opening: if the
            // editor for "a" gives way to one for "b", the callback holds "a", finds "b" in the
            // state and leaves it alone.
            overlay_->present(
                kind, dialog,
                [this, kind, subject] {
                    // Closed by its own button, Escape or the sheet going away: the state follows.
                    // Replaced by a dialog about something else: the state already names that one.
                    if (state_->subject(kind) == subject)
                        state_->close(kind);
                },
                subject);
        }
    }
}

// A dialog's dismiss does not remove the dialog itself: it clears the state, and the syncDialogs
// that follows takes it off the overlay.
DialogCallbacks ShortcutSheet::dialogCallbacks(SheetDialog kind) {
    DialogCallbacks callbacks;
    callbacks.dismiss = [this, kind] { updateState([kind](SheetState& state) { state.close(kind); }); };
    callbacks.dirtyChanged = [overlay = overlay_, kind](bool dirty) { overlay->setDirty(kind, dirty); };
    return callbacks;
}

// textChanged can capture text by reference because updateState runs the change before it returns.
BulkEditorActions ShortcutSheet::bulkEditorActions() {
    BulkEditorActions actions;
    actions.singleEntry = [this] { startNewShortcut(); };
    actions.textChanged = [this](const std::string& text) {
        updateState([&text](SheetState& state) { state.bulkText = text; });
    };
    return actions;
}

// Call it only for a kind the state is showing, as syncDialogs does: the shortcut editor and the
// delete confirmation dereference draft and deletingCategory without a test.
AdaptiveDialog* ShortcutSheet::createDialog(SheetDialog kind) {
    switch (kind) {
    case SheetDialog::Privacy:
        return makePrivacyNotice(configuredPrivacyPolicyAddress(), dialogCallbacks(kind));
    case SheetDialog::ResetConfirmation:
        return makeResetConfirmation(store_, dialogCallbacks(kind));
    case SheetDialog::BulkEditor:
        return makeBulkImportView(store_, state_->bulkText, bulkEditorActions(), dialogCallbacks(kind));
    case SheetDialog::CollectionEditor:
        return makeCollectionEditor(store_, state_->originalCollection, dialogCallbacks(kind));
    case SheetDialog::ShortcutEditor:
        return makeShortcutEditor(store_, *state_->draft, dialogCallbacks(kind));
    case SheetDialog::DeleteConfirmation:
        return makeDeleteConfirmation(store_, *state_->deletingCategory, state_->deletingParent,
                                      dialogCallbacks(kind));
    default:
        return nullptr;
    }
}

void ShortcutSheet::refresh() {
    // The settings screen belongs to edit mode; leaving it returns the next visit to the list.
    if (store_.editing() != lastEditing_) {
        // Stored first because applyEditing reads lastEditing_, not the store.
        lastEditing_ = store_.editing();
        applyEditing();
        if (!lastEditing_ && state_->showingSettings)
            updateState([](SheetState& state) { state.showingSettings = false; });
    }
    glass_->setOpacity(store_.currentPreferences().opacity);
    header_->refresh();
    applyCompact();
    if (lastEditing_)
        sidebar()->refresh();
    showBody();
    if (preferences_ != nullptr && preferences_->isVisible())
        preferences_->refresh();
    else
        list_->refresh();
    footer_->refresh();
    paintShownWidgetsInThisPass();
}

// Leaving edit mode tests the pointer instead of calling sidebar(), which would build a sidebar
// just to hide it.
void ShortcutSheet::applyEditing() {
    if (lastEditing_)
        sidebar()->setVisible(true);
    else if (sidebar_ != nullptr)
        sidebar_->setVisible(false);
    sidebarDivider_->setVisible(lastEditing_);
}

// The sidebar gets the state to read and a callback to change it, so its changes also pass through
// updateState and reach the dialogs and the body.
Sidebar* ShortcutSheet::sidebar() {
    if (sidebar_ != nullptr)
        return sidebar_;
    // Only edit mode shows it, so it is made on the way into edit mode, not at start.
    sidebar_ = new Sidebar(
        store_, *state_, [this](const std::function<void(SheetState&)>& change) { updateState(change); },
        body_);
    sidebar_->hide();
    bodyRow_->insertWidget(0, sidebar_);
    placeSidebarInTabOrder();
    return sidebar_;
}

// Collects the sidebar's stops before moving any, since setTabOrder rewrites the chain being
// walked. With header stops H1, H2, a list stop L and sidebar stops S1, S2, the chain H1 H2 L S1
// S2 gives H2 as previous; linking S1 after H2 and S2 after S1 yields H1 H2 S1 S2 L. If the header
// has no stop, the first sidebar stop stays put and the others follow it.
void ShortcutSheet::placeSidebarInTabOrder() {
    // A widget made late joins the end of the Tab order; the sidebar's stops belong between the
    // header's and the list's, in their own order.
    std::vector<QWidget*> stops;
    for (QWidget* widget = sidebar_->nextInFocusChain(); widget != sidebar_;
         widget = widget->nextInFocusChain()) {
        if (sidebar_->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) != 0)
            stops.push_back(widget);
    }
    QWidget* previous = nullptr;
    for (QWidget* widget = header_->nextInFocusChain(); widget != header_;
         widget = widget->nextInFocusChain()) {
        if (header_->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) != 0)
            previous = widget;
    }
    for (QWidget* stop : stops) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

// Clearing the field returns early, so it changes neither the category nor the screen.
void ShortcutSheet::queryTyped(const QString& text) {
    // A newly typed search looks through every category, in the list.
    if (text.isEmpty())
        return;
    if (store_.category())
        store_.setCategory(std::nullopt);
    if (state_->showingSettings)
        updateState([](SheetState& state) { state.showingSettings = false; });
}

void ShortcutSheet::applyCompact() {
    const bool compact = isCompact();
    header_->setCompact(compact);
    footer_->setCompact(compact);
}

namespace {

// Text typed with no command modifier: what a launcher's type-to-search takes.
bool isTypedText(const QKeyEvent& event) {
    // Shift is left out of the mask, so capitals and shifted symbols still count as typing.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Return, Tab and Backspace carry control characters, which are not printable, and arrow keys
    // carry no text. The empty case needs its own test because all_of is true for an empty range.
    // Space is printable, so it starts a search.
    const QString text = event.text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

void ShortcutSheet::keyPressEvent(QKeyEvent* event) {
    // Typing while no text field has the focus searches, as in a launcher.
    if (!isDialogOpen() && isTypedText(*event)) {
        header_->searchField()->typeIn(event);
        return;
    }
    // One press closes one dialog, the one firstForEscape names; with none to close, the host is
    // asked to close the panel. The event is accepted either way, so it does not travel on to a
    // parent.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (const std::optional<SheetDialog> first = state_->firstForEscape())
            updateState([kind = *first](SheetState& state) { state.close(kind); });
        else if (callbacks_.close)
            callbacks_.close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The sheet itself has no layout, so its three layers are sized by hand to cover it fully. The new
// width may also cross the compact limit.
void ShortcutSheet::resizeEvent(QResizeEvent*) {
    glass_->setGeometry(rect());
    body_->setGeometry(rect());
    overlay_->setGeometry(rect());
    overlay_->setAvailableSize(size());
    applyCompact();
}

bool ShortcutSheet::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == header_ || watched == footer_) && event->type() == QEvent::Resize)
        reportMeasurements();
    return QWidget::eventFilter(watched, event);
}

void ShortcutSheet::reportMeasurements() {
    // Each part reports its own natural height; the list its full content, not the visible part.
    measurements_ = SheetMeasurements{}
                        .combined({static_cast<double>(header_->height()), 0, 0})
                        .combined({0, list_->contentHeight(), 0})
                        .combined({0, 0, static_cast<double>(footer_->height())});
    // The host may resize the panel in answer, which can resize the header or footer and lead back
    // here; an unchanged total ends that loop. reportedHeight_ starts empty, so the first total is
    // passed on.
    const std::optional<double> total = measurements_.totalHeight();
    if (!total || total == reportedHeight_)
        return;
    // Stored before the callback, which may re-enter this method.
    reportedHeight_ = total;
    if (callbacks_.measuredHeight)
        callbacks_.measuredHeight(*total);
}

// Disabling the body keeps mouse and keyboard away from the controls behind a dialog. When the
// last one closes, the sheet takes the focus itself, so typing searches again.
void ShortcutSheet::dialogsChanged(bool open) {
    body_->setEnabled(!open);
    if (!open)
        setFocus(Qt::OtherFocusReason);
}

} // namespace marlume
