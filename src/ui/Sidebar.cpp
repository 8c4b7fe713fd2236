/*
 * Builds the edit-mode sidebar: a profile name field, foldable groups of category filters, and
 * entries for bulk actions and settings. It reads the store and the sheet's view state, but
 * changes the view state only through updateState_; the sheet then calls refresh, which brings the
 * widgets in line. refresh rebuilds the collection groups only when their outlines differ, then
 * asks for their entries to be built. With many entries this happens lazily, as layout and
 * scrolling bring groups near the visible part, so collections_, outlines_ and lazy_ have to
 * change together.
 */
#include "ui/Sidebar.h"

#include "bulk/BulkText.h"
#include "model/Catalog.h"
#include "store/CatalogueIndex.h"
#include "store/ShortcutStore.h"
#include "ui/ContextMenu.h"
#include "ui/Divider.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/SheetState.h"
#include "ui/SidebarButton.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace marlume {

namespace {

constexpr int contentInset = 14;
constexpr int stackSpacing = 6;
// Set as the group's own top margin, which adds to stackSpacing: two collections stand 6 + 12 = 18
// points apart.
constexpr int collectionSpaceAbove = 12;
constexpr double backgroundOpacity = 0.025;

// A divider with `space` points above and below it.
QWidget* spacedDivider(QWidget* parent, int space) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, space, 0, space);
    layout->addWidget(makeDivider(holder));
    return holder;
}

std::vector<SidebarFilter> builtInFilters() {
    // The entry without a value means no category filter; chooseFilter hands it to setCategory as
    // it is.
    std::vector<SidebarFilter> filters{{std::nullopt, localizedText("All", "전체")}};
    for (const std::string& category : builtInCategories())
        filters.push_back({category, qtText(displayCategory(category))});
    return filters;
}

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

int Sidebar::sidebarWidth(bool korean) {
    return korean ? 160 : 190;
}

// content_ starts without a parent and goes to the scroll area in setWidget. The widgets are added
// from top to bottom, with collectionsLayout_ left empty to hold the place where
// rebuildCollections puts its groups.
Sidebar::Sidebar(ShortcutStore& store, const SheetState& state, SheetStateUpdate updateState, QWidget* parent)
    : QScrollArea(parent)
    , store_(store)
    , state_(state)
    , updateState_(std::move(updateState))
    , content_(new QWidget)
    , layout_(new QVBoxLayout(content_))
    , profileName_(new QLineEdit(content_))
    , builtIn_(nullptr)
    , collectionsLayout_(new QVBoxLayout) {
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(sidebarWidth(isKorean()));
    setFrameShape(QFrame::NoFrame);
    // Tab goes to the entries; the area scrolls to whichever has the focus.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, primaryTint(*this, backgroundOpacity));
    viewport()->setPalette(palette);
    content_->setAutoFillBackground(false);

    layout_->setContentsMargins(contentInset, contentInset, contentInset, contentInset);
    layout_->setSpacing(stackSpacing);

    auto* nameLabel = new QLabel(localizedText("Profile name", "프로필 이름"), content_);
    nameLabel->setFont(systemFont(11));
    QPalette secondary = nameLabel->palette();
    secondary.setColor(QPalette::WindowText, secondaryTextColor(*nameLabel));
    nameLabel->setPalette(secondary);
    layout_->addWidget(nameLabel);

    profileName_->setObjectName(QStringLiteral("profile-name"));
    profileName_->setAccessibleName(nameLabel->text());
    profileName_->setToolTip(localizedText("Up to 24 characters. Leave blank to use the default name.",
                                           "최대 24자 · 비워 두면 기본 이름으로 저장합니다"));
    nameLabel->setBuddy(profileName_);
    // textChanged, as the search field: assistive technology sets the text without typing it.
    // Showing the store's own name (refresh) is no change.
    connect(profileName_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (utf8(text) != store_.editableProfileName())
            store_.renameActiveProfile(utf8(text));
    });
    layout_->addWidget(profileName_);
    layout_->addWidget(spacedDivider(content_, 10));

    builtIn_ = new SidebarGroup(localizedText("Built-in", "기본"), builtInFilters(), false, content_);
    builtIn_->setObjectName(QStringLiteral("sidebar-built-in"));
    // The click only flips the flag. The group itself unfolds when the update comes back through
    // refresh and setExpanded.
    connect(builtIn_, &SidebarGroup::toggleRequested, this,
            [this] { updateState_([](SheetState& state) { state.basicExpanded = !state.basicExpanded; }); });
    connect(builtIn_, &SidebarGroup::filterChosen, this, &Sidebar::chooseFilter);
    layout_->addWidget(builtIn_);

    collectionsLayout_->setContentsMargins(0, 0, 0, 0);
    collectionsLayout_->setSpacing(stackSpacing);
    layout_->addLayout(collectionsLayout_);
    layout_->addWidget(spacedDivider(content_, 12));

    selectAll_ = addActionEntry(localizedText("Select All", "모두 선택"), "select-all",
                                [this] { store_.showAllShortcuts(); });
    deselectAll_ = addActionEntry(localizedText("Deselect All", "모두 해제"), "deselect-all",
                                  [this] { store_.hideAllShortcuts(); });
    bulk_ = addActionEntry(localizedText("Add or Edit Shortcuts…", "단축키 추가·편집…"), "bulk-navigation",
                           [this] {
                               // The user's shortcuts are exported at the moment of the click, and
                               // the text is set in the same update as showingBulk, because the
                               // sheet builds the editor from bulkText as soon as the flag is
                               // seen.
                               const std::string text = exportBulkText(store_.exportCustomShortcuts());
                               updateState_([&text](SheetState& state) {
                                   state.bulkText = text;
                                   state.showingBulk = true;
                               });
                           });
    layout_->addWidget(spacedDivider(content_, 10));
    settings_ = new SidebarEntry(localizedText("Settings", "시스템 설정"), true, content_);
    settings_->setObjectName(QStringLiteral("settings-navigation"));
    connect(settings_, &SidebarEntry::clicked, this,
            [this] { updateState_([](SheetState& state) { state.showingSettings = true; }); });
    layout_->addWidget(settings_);
    layout_->addStretch(1);

    setWidget(content_);
    // Installed after setWidget, so from here on a change in the content's size or layout leads to
    // scheduleMaterialize.
    content_->installEventFilter(this);
    // Scrolling does not move the groups within content_, so their positions are already known and
    // entries can be built at once, without waiting for the layout.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &Sidebar::materializeVisible);
    // Comes last because it uses builtIn_, settings_ and the collections' layout.
    refresh();
}

// Appends to the main layout, so the order of the calls is the order on screen.
SidebarEntry* Sidebar::addActionEntry(const QString& text, const char* objectName,
                                      std::function<void()> action) {
    auto* entry = new SidebarEntry(text, false, content_);
    entry->setObjectName(QString::fromLatin1(objectName));
    connect(entry, &SidebarEntry::clicked, this, std::move(action));
    layout_->addWidget(entry);
    return entry;
}

// Relies on outlines_ and collections_ having the same order and length. Returns null for an
// unknown name; the pointer is good only until the next rebuildCollections, which deletes the
// groups.
SidebarGroup* Sidebar::collectionGroup(const std::string& name) const {
    for (std::size_t index = 0; index < outlines_.size(); ++index) {
        if (outlines_[index].name == name)
            return collections_[index];
    }
    return nullptr;
}

void Sidebar::refresh() {
    // Profiles are counted from 0 in the store and from 1 on screen, so profile 0 reads "Profile
    // 1".
    const QString placeholder =
        localizedText("Profile ", "프로필 ") + QString::number(store_.activeProfile() + 1);
    profileName_->setPlaceholderText(placeholder);
    const QString name = qtText(store_.editableProfileName());
    // setText moves the cursor to the end. Without this test, a refresh caused by typing in the
    // middle of the name would make the cursor jump after each character.
    if (profileName_->text() != name)
        profileName_->setText(name);

    // Has to come before the loops below, which pair collections_ with outlines_ by index and
    // would otherwise work on groups about to be replaced.
    refreshCollections();

    builtIn_->setExpanded(state_.basicExpanded);
    // The state lists the folded collections, not the open ones, so a collection it has not met
    // yet starts open.
    for (std::size_t index = 0; index < collections_.size(); ++index)
        collections_[index]->setExpanded(!state_.collapsedCollections.contains(outlines_[index].name));

    // A filter entry is selected while the list shows its filter; the settings screen has none.
    const bool listShown = !state_.showingSettings;
    builtIn_->setSelection(listShown, store_.category());
    for (SidebarGroup* group : collections_)
        group->setSelection(listShown, store_.category());
    settings_->setSelected(state_.showingSettings);
    // Comes after setExpanded, since materializeVisible skips folded groups.
    scheduleMaterialize();
}

// Works in two steps: the same catalogue object means there is nothing to do, and a new one is
// reduced to names and labels, which are compared with the groups on show.
void Sidebar::refreshCollections() {
    std::shared_ptr<const CatalogueIndex> catalogue = store_.catalogue();
    if (catalogue == catalogue_)
        return;
    // Holding the pointer also keeps the old catalogue's address from being reused by a new one,
    // which would make the comparison above wrongly report no change.
    catalogue_ = std::move(catalogue);
    std::vector<CollectionOutline> outlines;
    outlines.reserve(catalogue_->collections.size());
    for (const std::string& name : catalogue_->collections) {
        CollectionOutline outline{name, qtText(displayCollection(name)), {}};
        for (std::string& key : store_.categoriesInCollection(name)) {
            // The label is made first because the next statement moves key away.
            QString label = qtText(groupDisplayName(key));
            outline.filters.push_back({std::move(key), std::move(label)});
        }
        outlines.push_back(std::move(outline));
    }
    // Most catalogue changes (a shortcut edited or hidden) leave the groups as they are.
    if (outlines != outlines_)
        rebuildCollections(std::move(outlines));
}

// Replaces all collection groups at once and decides anew whether entries are built lazily. The
// callers' refresh then sets folding and selection, which new groups do not have yet.
void Sidebar::rebuildCollections(std::vector<CollectionOutline> outlines) {
    // A rebuild can start from a signal of one of these groups, so they are deleted later, from
    // the event loop, and not while their own code may still be running. Hiding them takes them
    // off the screen until then.
    for (SidebarGroup* group : collections_) {
        collectionsLayout_->removeWidget(group);
        group->hide();
        group->deleteLater();
    }
    collections_.clear();
    outlines_ = std::move(outlines);

    // Counts the entries of folded groups too. Ten built-in filters with collections of 4 and 6
    // make 20; a count equal to eagerEntryLimit still builds everything at once.
    std::size_t entries = builtIn_->filters().size();
    for (const CollectionOutline& outline : outlines_)
        entries += outline.filters.size();
    lazy_ = entries > eagerEntryLimit;

    // New widgets join the end of the window's tab chain; each group label is moved to follow the
    // group before it, and entries follow their label as they are built.
    QWidget* previous = builtIn_->lastFocusable();
    for (const CollectionOutline& outline : outlines_) {
        auto* group = new SidebarGroup(outline.title, outline.filters, true, content_);
        group->setContentsMargins(0, collectionSpaceAbove, 0, 0);
        group->label()->setContextMenuPolicy(Qt::CustomContextMenu);
        // The name is copied into the handlers because outlines_ is replaced by the next rebuild.
        connect(group->label(), &SidebarButton::customContextMenuRequested, this,
                [this, group, name = outline.name](const QPoint& position) {
                    showCollectionMenu(name, group->label()->mapToGlobal(position));
                });
        connect(group, &SidebarGroup::toggleRequested, this, [this, name = outline.name] {
            updateState_([&name](SheetState& state) {
                // erase returns how many names it removed, so one call both tests and opens: for
                // an open collection it returns 0 and the name is inserted, folding it; on the
                // next click it returns 1 and the collection is open again.
                if (!state.collapsedCollections.erase(name))
                    state.collapsedCollections.insert(name);
            });
        });
        connect(group, &SidebarGroup::filterChosen, this, &Sidebar::chooseFilter);
        connect(group, &SidebarGroup::entryMenuRequested, this, &Sidebar::showCategoryMenu);
        collectionsLayout_->addWidget(group);
        QWidget::setTabOrder(previous, group->label());
        previous = group->label();
        // Added in the order of outlines_, which the lookups by index depend on.
        collections_.push_back(group);
    }
}

// Without lazy building, positions do not matter and all entries are made now. Otherwise the work
// waits for the event loop, and any number of requests before then share one pass.
void Sidebar::scheduleMaterialize() {
    if (!lazy_) {
        builtIn_->materializeAll();
        for (SidebarGroup* group : collections_)
            group->materializeAll();
        return;
    }
    // Where the groups sit is known once the layout has run.
    if (materializeQueued_)
        return;
    materializeQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the pass, not after it, so that a request raised while entries are being
        // built can queue another.
        materializeQueued_ = false;
        materializeVisible();
    });
}

void Sidebar::materializeVisible() {
    if (!lazy_)
        return;
    // Everything down to a screenful below the visible part, so Tab always finds its next entry.
    const int bottom = verticalScrollBar()->value() + 2 * viewport()->height();
    // Group positions are relative to content_, like the scroll value. With bottom at 1100, a
    // group at 900 is asked to fill its first 200 points. A folded group is skipped until a later
    // refresh finds it open.
    auto reach = [&](SidebarGroup* group) {
        if (group->isExpanded())
            group->materialize(bottom - group->y());
    };
    reach(builtIn_);
    for (SidebarGroup* group : collections_)
        reach(group);
}

// A layout request follows when entries are added or a group folds, which moves the groups below
// and may bring them within reach.
bool Sidebar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        scheduleMaterialize();
    return QScrollArea::eventFilter(watched, event);
}

// Needed besides the content's filter: when the content is taller than the view, a change in the
// view's height can leave the content's size alone and still move bottom.
bool Sidebar::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize)
        scheduleMaterialize();
    return QScrollArea::viewportEvent(event);
}

// Choosing a filter clears the search so the whole category shows, the reverse of
// ShortcutSheet::queryTyped, where typing a search clears the category. The settings screen is
// closed first because it hides the list.
void Sidebar::chooseFilter(const std::optional<std::string>& value) {
    if (state_.showingSettings)
        updateState_([](SheetState& state) { state.showingSettings = false; });
    store_.setCategory(value);
    store_.setQuery("");
}

// The menu belongs to the sidebar and its actions hold a copy of the name, so they still work if
// the group under the menu is rebuilt while it is open.
void Sidebar::showCollectionMenu(const std::string& name, const QPoint& globalPosition) {
    auto* menu = new ContextMenu(this);
    menu->setObjectName(QStringLiteral("collection-menu"));
    connect(menu->addAction(localizedText("Rename…", "이름 변경…")), &QAction::triggered, this, [this, name] {
        updateState_([&name](SheetState& state) {
            state.originalCollection = name;
            state.editingCollection = true;
        });
    });
    connect(menu->addDestructiveAction(localizedText("Delete Collection…", "앱 분류 삭제…")),
            &QAction::triggered, this, [this, name] {
                updateState_([&name](SheetState& state) {
                    // deletingCategory carries a collection's name here and a category's key in
                    // showCategoryMenu; deletingParent tells the two apart, so both have to be set
                    // together.
                    state.deletingCategory = name;
                    state.deletingParent = true;
                });
            });
    popUp(menu, globalPosition);
}

void Sidebar::showCategoryMenu(const std::string& key, const QPoint& globalPosition) {
    auto* menu = new ContextMenu(this);
    menu->setObjectName(QStringLiteral("category-menu"));
    connect(menu->addDestructiveAction(localizedText("Delete Category…", "분류 삭제…")), &QAction::triggered,
            this, [this, key] {
                // Sets deletingParent to false explicitly, as an earlier collection menu may have
                // left it true.
                updateState_([&key](SheetState& state) {
                    state.deletingCategory = key;
                    state.deletingParent = false;
                });
            });
    popUp(menu, globalPosition);
}

// popup returns at once, so the menu has to outlive this call and deletes itself on closing. An
// earlier menu is closed before menu_ is overwritten, which keeps one menu open at a time.
void Sidebar::popUp(QMenu* menu, const QPoint& globalPosition) {
    if (menu_)
        menu_->close();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu_ = menu;
    menu->popup(globalPosition);
}

} // namespace marlume
