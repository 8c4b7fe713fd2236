// The edit-mode sidebar driven through its real widgets: what each entry does to the store and the
// sheet's view state, folding, context menus, lazy building, keyboard reach and accessibility.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#ifndef Q_MOC_RUN
#include "bulk/BulkText.h"
#include "model/Catalog.h"
#include "store/CatalogueIndex.h"
#include "support/SheetHarness.h"
#include "ui/AdaptiveDialog.h"
#include "ui/ContextMenu.h"
#include "ui/DialogOverlay.h"
#include "ui/EditBar.h"
#include "ui/PreferencesView.h"
#include "ui/SearchField.h"
#include "ui/SheetHeader.h"
#include "ui/SheetState.h"
#include "ui/ShortcutList.h"
#include "ui/Sidebar.h"
#include "ui/SidebarButton.h"
#include "ui/SidebarGroup.h"
#endif

using namespace marlume;
using namespace marlume::test;

namespace {

// App group shared by most tests. Shortcuts stored under this name appear in the sidebar group
// that collectionGroup(workApps) returns, and groupKey(workApps, "Notes") names one of its
// categories.
const std::string workApps = "Work Apps";
// A std::string copy of the key, ready for groupKey() and collectionGroup(). A shortcut created
// without a collection, such as `mine` below, turns up in this group.
const std::string custom(customCollection);
const std::string emptyGroup = "Empty Group";

// A sheet in edit mode whose user shortcuts fill two categories of "Work Apps" and one of the
// custom app group; with emptyGroup, an app group without categories is staged as well.
struct EditingSheet {
    // Declared first, so it is constructed before the shortcuts and destroyed after them. The
    // constructor body needs its store and sheet to exist already.
    SheetHarness harness;
    // The shortcuts stay members so that a test can look one up by id later, as
    // deletedCategoryLeavesTheSidebar does with note.id.
    Shortcut rebase =
        userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = workApps});
    Shortcut note =
        userShortcut({.title = "New note", .keys = "⌘N", .category = "Notes", .collection = workApps});
    Shortcut mine = userShortcut({.title = "Mine", .keys = "⌘M", .category = "Stuff"});

    // The order matters: the shortcuts go in before editing begins, so a plain EditingSheet starts
    // without unsaved changes. Tests that press Done straight away, or that check
    // hasUnsavedChanges(), depend on this. The empty group is added after editing begins and is
    // therefore a pending change.
    explicit EditingSheet(bool withEmptyGroup = false) {
        addUserShortcuts(*harness.store, {rebase, note, mine});
        harness.store->beginEditing();
        if (withEmptyGroup) {
            // Saving forgets names without shortcuts, so it stays staged.
            harness.store->updatePending([](ShortcutConfiguration& configuration) {
                // The list of names is optional. An unset list starts out empty, and an existing
                // one is copied and extended, so names that are already there are kept.
                std::vector<std::string> names =
                    configuration.collectionNames.value_or(std::vector<std::string>{});
                names.push_back(emptyGroup);
                configuration.collectionNames = names;
            });
        }
        // Lets the sheet catch up with the store, so that a test can look up sidebar widgets as
        // soon as the constructor returns.
        settle();
    }
    ShortcutStore& store() { return *harness.store; }
    Sidebar* sidebar() { return child<Sidebar>(harness.sheet, "sidebar"); }
    const SheetState& state() { return harness.sheet->state(); }
};

// Reads only the entries built so far. In a lazy sidebar that can be fewer than the group has
// categories, so the result is complete only for small sheets. EditingSheet has 8 built-in entries
// and 3 categories of its own, 11 in all, which is well under the limit of 100.
QStringList entryLabels(const SidebarGroup* group) {
    QStringList labels;
    for (std::size_t index = 0; index < group->builtCount(); ++index)
        labels << group->entry(index)->text();
    return labels;
}

// Returns the first built entry whose label matches exactly, or nullptr if there is none. An entry
// that a lazy sidebar has not built yet counts as missing, so callers check the result before
// using it.
SidebarEntry* entryNamed(const SidebarGroup* group, const QString& label) {
    for (std::size_t index = 0; index < group->builtCount(); ++index) {
        if (group->entry(index)->text() == label)
            return group->entry(index);
    }
    return nullptr;
}

// Every selected filter entry of the sidebar, by label.
QStringList selectedEntries(Sidebar* sidebar) {
    QStringList selected;
    // findChildren() searches the whole subtree, so the settings entry is covered as well as the
    // entries inside the groups. Comparing the result with a one-element list therefore also
    // proves that no second entry is selected.
    for (SidebarEntry* entry : sidebar->findChildren<SidebarEntry*>()) {
        if (entry->isSelected())
            selected << entry->text();
    }
    return selected;
}

// Marks destructive actions in the text itself, so one list comparison checks the labels, their
// order and the destructive flag together: a flagged "Delete Category…" becomes "Delete Category…
// [destructive]".
QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->text() + (ContextMenu::isDestructive(action) ? " [destructive]" : ""));
    return texts;
}

// Matches the full label, including the ellipsis character, and returns nullptr when the menu has
// no such item.
QAction* menuItem(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Emits the signal directly instead of sending a right click, so it reaches the connected handler
// whatever the widget's context menu policy is. A test that a widget has no menu must look at the
// policy instead.
void requestMenu(QWidget* widget) {
    emit widget->customContextMenuRequested(widget->rect().center());
}

// Walks Tab from `start` and returns the widgets it reaches, up to `count`.
std::vector<QWidget*> tabChain(QWidget* start, int count) {
    // `start` only receives the focus and is not part of the result. The first element is the
    // widget that the first Tab reaches.
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> chain;
    for (int step = 0; step < count; ++step) {
        // Each press goes to whichever widget holds the focus at that moment. There is no settle()
        // between presses, so the walk relies on the focus moving while the key is being handled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain.push_back(QApplication::focusWidget());
    }
    return chain;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name. Each test builds its own harness, so the widgets and view state of
// one test are not carried into the next.
class SidebarTest : public QObject {
    Q_OBJECT

private slots:
    // One row per language. QTEST compares a value with the column of the given name in the
    // current row, so the column names here have to match the strings used in the test body.
    void showsInEditModeWithTheTextsOfTheLanguage_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("builtInTitle");
        QTest::addColumn<QStringList>("builtInEntries");
        QTest::addColumn<QString>("customTitle");
        QTest::addColumn<QString>("noCategories");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("nameToolTip");
        QTest::newRow("English") << false << 190 << "Built-in"
                                 << QStringList{"All",           "Screenshots",      "Copy and Paste",
                                                "Text Editing",  "Windows and Apps", "Finder · Files",
                                                "Finder · View", "System and Search"}
                                 << "Custom"
                                 << "No categories"
                                 << QStringList{"Select All", "Deselect All", "Add or Edit Shortcuts…"}
                                 << "Settings"
                                 << "Profile 1"
                                 << "Up to 24 characters. Leave blank to use the default name.";
        // The Korean labels are the category names exactly as builtInCategories() returns them,
        // with the entry for all categories in front. The English row has to spell out its labels
        // because they are translations of those names.
        QStringList korean{"전체"};
        for (const std::string& category : builtInCategories())
            korean << QString::fromStdString(category);
        QTest::newRow("Korean") << true << 160 << "기본" << korean << "커스텀"
                                << "분류 없음" << QStringList{"모두 선택", "모두 해제", "단축키 추가·편집…"}
                                << "시스템 설정"
                                << "프로필 1"
                                << "최대 24자 · 비워 두면 기본 이름으로 저장합니다";
    }
    void showsInEditModeWithTheTextsOfTheLanguage() {
        QFETCH(bool, korean);
        // Created before the sheet, so the language is already set when the widgets take their
        // texts, and it outlives the sheet because locals are destroyed in reverse order.
        const LanguageScope language(korean);
        EditingSheet sheet(true);
        Sidebar* sidebar = sheet.sidebar();
        QVERIFY(sidebar->isVisible());
        QTEST(sidebar->width(), "width");
        QTEST(child<SidebarGroup>(sidebar, "sidebar-built-in")->label()->text(), "builtInTitle");
        QTEST(entryLabels(child<SidebarGroup>(sidebar, "sidebar-built-in")), "builtInEntries");

        // App groups in the catalogue's order, each with its categories.
        QStringList titles;
        for (const SidebarGroup* group : sidebar->collectionGroups())
            titles << group->label()->text();
        // Only the title of the custom group depends on the language. "Empty Group" and "Work
        // Apps" are names given by the user and read the same in both rows.
        QFETCH(QString, customTitle);
        QCOMPARE(titles, (QStringList{"Empty Group", "Work Apps", customTitle}));
        QCOMPARE(entryLabels(sidebar->collectionGroup(workApps)), (QStringList{"Git", "Notes"}));
        QCOMPARE(entryLabels(sidebar->collectionGroup(custom)), QStringList{"Stuff"});
        QLabel* none = child<QLabel>(sidebar->collectionGroup(emptyGroup), "sidebar-no-categories");
        QVERIFY(none && none->isVisible());
        QTEST(none->text(), "noCategories");
        // The label must be absent from a group that has categories, not merely hidden, so the
        // search is expected to find nothing.
        QCOMPARE(
            sidebar->collectionGroup(workApps)->findChild<QLabel*>(QStringLiteral("sidebar-no-categories")),
            nullptr);

        QTEST((QStringList{child<SidebarEntry>(sidebar, "select-all")->text(),
                           child<SidebarEntry>(sidebar, "deselect-all")->text(),
                           child<SidebarEntry>(sidebar, "bulk-navigation")->text()}),
              "actions");
        QTEST(child<SidebarEntry>(sidebar, "settings-navigation")->text(), "settings");
        QLineEdit* name = child<QLineEdit>(sidebar, "profile-name");
        QTEST(name->placeholderText(), "placeholder");
        QTEST(name->toolTip(), "nameToolTip");
        QCOMPARE(name->accessibleName(), korean ? QString("프로필 이름") : QString("Profile name"));

        // Reverting also ends edit mode, and the sidebar goes with it. The pointer is still used
        // afterwards because the sidebar is hidden rather than deleted.
        sheet.store().revertChanges();
        settle();
        QVERIFY(!sidebar->isVisible());
    }

    // Each filter entry: the store's category becomes the entry's value, the query empties, the
    // settings screen gives way to the list, and only that entry is drawn selected.
    void filterEntriesSetTheCategoryAndLeaveTheSettingsScreen_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("All") << ""
                             << "All"
                             << "";
        // Index 2 is the third built-in category. In the English list that is "Text Editing",
        // after "Screenshots" (0) and "Copy and Paste" (1); "All" is not a category and has no
        // index.
        QTest::newRow("built-in category")
            << ""
            << "Text Editing" << QString::fromStdString(builtInCategories()[2]);
        QTest::newRow("app group category") << QString::fromStdString(workApps) << "Notes"
                                            << QString::fromStdString(groupKey(workApps, "Notes"));
        QTest::newRow("custom category")
            << QString::fromStdString(custom) << "Stuff" << QString::fromStdString(groupKey(custom, "Stuff"));
    }
    void filterEntriesSetTheCategoryAndLeaveTheSettingsScreen() {
        QFETCH(QString, group);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        EditingSheet sheet;
        ShortcutStore& store = sheet.store();
        // The category, the query and the settings screen all start with values that the click has
        // to change. "Git" is not the target of any row, so no row can pass just because its
        // category was set already.
        store.setCategory(groupKey(workApps, "Git"));
        store.setQuery("paste");
        sheet.harness.sheet->updateState([](SheetState& state) { state.showingSettings = true; });
        settle();
        // On the settings screen only the settings entry is selected.
        QCOMPARE(selectedEntries(sheet.sidebar()), QStringList{"Settings"});

        // An empty group column stands for the Built-in group, which is found by its object name
        // and is not one of the collectionGroups().
        SidebarGroup* owner = group.isEmpty() ? child<SidebarGroup>(sheet.sidebar(), "sidebar-built-in")
                                              : sheet.sidebar()->collectionGroup(group.toStdString());
        SidebarEntry* button = entryNamed(owner, entry);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();

        // The store expresses "All" as no category rather than as an empty name. The data column
        // holds a plain string, so "" is turned into nullopt here before the comparison.
        const std::optional<std::string> category =
            expected.isEmpty() ? std::nullopt : std::optional<std::string>(expected.toStdString());
        QCOMPARE(store.category(), category);
        QCOMPARE(store.query(), std::string());
        // The search field has to follow the store: emptying the query must also remove the typed
        // text from the widget.
        QCOMPARE(child<QLineEdit>(sheet.harness.sheet, "search-text")->text(), QString());
        QVERIFY(!sheet.state().showingSettings);
        QCOMPARE(selectedEntries(sheet.sidebar()), QStringList{entry});
        // A chosen category is the only group displayed. For "All" the limit of 3 is the number of
        // user categories in this sheet (Git, Notes and Stuff), so more than 3 groups means that
        // built-in ones are shown too.
        if (category)
            QCOMPARE(store.displayedGroups(), std::vector<std::string>{*category});
        else
            QVERIFY(store.displayedGroups().size() > 3);
    }

    // The settings entry puts the settings screen in the list's place and stays selected there;
    // a filter entry brings the list back.
    void settingsEntryShowsTheSettingsScreen() {
        EditingSheet sheet;
        ShortcutSheet* root = sheet.harness.sheet.get();
        QTest::mouseClick(child<SidebarEntry>(sheet.sidebar(), "settings-navigation"), Qt::LeftButton);
        settle();
        QVERIFY(sheet.state().showingSettings);
        // The first lookup guards the second, so a missing view fails the check instead of being
        // dereferenced.
        QVERIFY(child<PreferencesView>(root, "preferences-view") &&
                child<PreferencesView>(root, "preferences-view")->isVisible());
        QVERIFY(!child<ShortcutList>(root, "shortcut-list")->isVisible());
        QCOMPARE(selectedEntries(sheet.sidebar()), QStringList{"Settings"});

        // Pressing it again keeps the screen and the selection.
        QTest::mouseClick(child<SidebarEntry>(sheet.sidebar(), "settings-navigation"), Qt::LeftButton);
        settle();
        QVERIFY(sheet.state().showingSettings);
        QCOMPARE(selectedEntries(sheet.sidebar()), QStringList{"Settings"});

        // Entry 0 of the Built-in group is "All", so the list comes back without a category
        // filter.
        QTest::mouseClick(child<SidebarGroup>(sheet.sidebar(), "sidebar-built-in")->entry(0), Qt::LeftButton);
        settle();
        QVERIFY(!sheet.state().showingSettings);
        QVERIFY(child<ShortcutList>(root, "shortcut-list")->isVisible() &&
                !child<PreferencesView>(root, "preferences-view")->isVisible());
        QCOMPARE(selectedEntries(sheet.sidebar()), QStringList{"All"});
    }

    // "Add or Edit Shortcuts…" opens the bulk editor on the user's shortcuts written out as text.
    void bulkEntryOpensTheBulkEditorOnTheUserShortcuts() {
        EditingSheet sheet;
        QTest::mouseClick(child<SidebarEntry>(sheet.sidebar(), "bulk-navigation"), Qt::LeftButton);
        settle();
        QVERIFY(sheet.state().showingBulk);
        const std::string text = exportBulkText(sheet.store().exportCustomShortcuts());
        QCOMPARE(sheet.state().bulkText, text);
        // The comparison above uses the same export functions for its expected value, so it could
        // also pass with an empty text. This checks that a real shortcut was written out.
        QVERIFY(QString::fromStdString(text).contains("Rebase"));
        QVERIFY(child<DialogOverlay>(sheet.harness.sheet, "dialog-overlay")->isOpen(SheetDialog::BulkEditor));
        // Unlike the settings entry, this one only triggers an action and stays unselected even
        // while its dialog is open.
        QVERIFY(!child<SidebarEntry>(sheet.sidebar(), "bulk-navigation")->isSelected());
    }

    void selectAndDeselectAllActOnTheActiveProfileOnly() {
        EditingSheet sheet;
        ShortcutStore& store = sheet.store();
        // Works on the second profile, so an action that always changed profile 0 would be caught.
        store.selectProfile(1);
        settle();
        // A copy, not a reference, so it keeps the selection from before the clicks and can be
        // compared with profile 0 after each of them.
        const std::set<std::string> first = store.currentConfiguration().profiles[0];

        QTest::mouseClick(child<SidebarEntry>(sheet.sidebar(), "select-all"), Qt::LeftButton);
        settle();
        // Select All makes the profile equal to the catalogue's complete set of ids, so a single
        // missing or extra id fails the test.
        QCOMPARE(store.currentConfiguration().profiles[1], store.catalogue()->ids);
        QCOMPARE(store.currentConfiguration().profiles[0], first);

        QTest::mouseClick(child<SidebarEntry>(sheet.sidebar(), "deselect-all"), Qt::LeftButton);
        settle();
        QVERIFY(store.currentConfiguration().profiles[1].empty());
        QCOMPARE(store.currentConfiguration().profiles[0], first);
        // Action entries are never selected.
        QVERIFY(!child<SidebarEntry>(sheet.sidebar(), "select-all")->isSelected());
        QVERIFY(!child<SidebarEntry>(sheet.sidebar(), "deselect-all")->isCheckable());
    }

    // Deselect All stages a change, so Done cannot leave edit mode until Save. Done returns from
    // the settings screen to the list as it is pressed.
    void doneAfterDeselectAllNeedsSave() {
        EditingSheet sheet;
        QTest::mouseClick(child<SidebarEntry>(sheet.sidebar(), "deselect-all"), Qt::LeftButton);
        // Opens the settings screen so that the later checks can tell which button leaves it: Save
        // must keep it open and Done must close it.
        sheet.harness.sheet->updateState([](SheetState& state) { state.showingSettings = true; });
        settle();
        EditBar* bar = child<SheetHeader>(sheet.harness.sheet, "sheet-header")->editBar();
        QVERIFY(!child<QPushButton>(bar, "done-editing")->isEnabled());
        // A disabled button ignores the click. The checks that follow confirm that editing goes on
        // and that the staged change is still there.
        QTest::mouseClick(child<QPushButton>(bar, "done-editing"), Qt::LeftButton);
        settle();
        QVERIFY(sheet.store().editing());
        QVERIFY(sheet.store().hasUnsavedChanges());

        QTest::mouseClick(child<QPushButton>(bar, "save-changes"), Qt::LeftButton);
        settle();
        QVERIFY(child<QPushButton>(bar, "done-editing")->isEnabled());
        // Saving enables Done but changes nothing in the view: the settings screen stays open.
        QVERIFY(sheet.state().showingSettings);
        QTest::mouseClick(child<QPushButton>(bar, "done-editing"), Qt::LeftButton);
        // Checked before settle() on purpose, because the view state has to change during the
        // click itself. Moving this below settle() would also accept a delayed change. Leaving
        // edit mode is checked only after settling.
        QVERIFY(!sheet.state().showingSettings);
        settle();
        QVERIFY(!sheet.store().editing());
        // Looks at the saved configuration rather than the pending one, so the empty selection
        // must really have been committed by Save.
        QVERIFY(sheet.store().saved().profiles[0].empty());
    }

    void profileNameFieldRenamesTheActiveProfile() {
        EditingSheet sheet;
        ShortcutStore& store = sheet.store();
        store.selectProfile(1);
        settle();
        QLineEdit* field = child<QLineEdit>(sheet.sidebar(), "profile-name");
        // Profile indexes start at 0 but the displayed numbers start at 1, so index 1 reads
        // "Profile 2". An unnamed profile keeps its text empty and shows the default name only as
        // the placeholder.
        QCOMPARE(field->placeholderText(), QString("Profile 2"));
        QCOMPARE(field->text(), QString());

        // Types 30 characters: 26 letters and 4 digits. The limit is 24, so the name ends with
        // "x", the 24th letter, and the store, the field and the profile picker must all show the
        // same shortened name.
        QTest::keyClicks(field, "abcdefghijklmnopqrstuvwxyz1234");
        settle();
        QCOMPARE(store.profileName(1), std::string("abcdefghijklmnopqrstuvwx"));
        QCOMPARE(field->text(), QString("abcdefghijklmnopqrstuvwx"));
        QCOMPARE(child<QComboBox>(sheet.harness.sheet, "profile-picker")->itemText(1),
                 QString("abcdefghijklmnopqrstuvwx"));

        // Clearing the field removes the name. The field becomes empty, while the placeholder and
        // the picker fall back to the numbered default.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        settle();
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->placeholderText(), QString("Profile 2"));
        QCOMPARE(child<QComboBox>(sheet.harness.sheet, "profile-picker")->itemText(1), QString("Profile 2"));

        // Another profile shows its own name and number.
        store.renameActiveProfile("Writing");
        store.selectProfile(2);
        settle();
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->placeholderText(), QString("Profile 3"));
        store.selectProfile(1);
        settle();
        QCOMPARE(field->text(), QString("Writing"));
    }

    void foldingIsKeptForTheWholeRun() {
        EditingSheet sheet;
        SidebarGroup* work = sheet.sidebar()->collectionGroup(workApps);
        QTest::mouseClick(work->label(), Qt::LeftButton);
        settle();
        // The folded app groups are recorded by name in the sheet's state, not only in the group
        // widget. That lets the folding outlive the widgets and the edit session.
        QVERIFY(sheet.state().collapsedCollections.contains(workApps));
        QVERIFY(!work->isExpanded());
        QVERIFY(!work->entry(0)->isVisible());

        QTest::mouseClick(child<SidebarGroup>(sheet.sidebar(), "sidebar-built-in")->label(), Qt::LeftButton);
        settle();
        // The Built-in group has a flag of its own, because it is not one of the named app groups
        // in collapsedCollections.
        QVERIFY(!sheet.state().basicExpanded);
        QVERIFY(!child<SidebarGroup>(sheet.sidebar(), "sidebar-built-in")->entry(0)->isVisible());

        // Leaving and re-entering edit mode keeps both folded.
        QTest::mouseClick(child<QPushButton>(sheet.harness.sheet, "done-editing"), Qt::LeftButton);
        settle();
        QVERIFY(!sheet.store().editing());
        sheet.store().beginEditing();
        settle();
        // Looked up again because the old pointer is good only as long as the group has not been
        // rebuilt.
        work = sheet.sidebar()->collectionGroup(workApps);
        QVERIFY(!work->isExpanded());
        QVERIFY(!work->entry(0)->isVisible());
        QVERIFY(!child<SidebarGroup>(sheet.sidebar(), "sidebar-built-in")->isExpanded());

        QTest::mouseClick(work->label(), Qt::LeftButton);
        settle();
        QVERIFY(!sheet.state().collapsedCollections.contains(workApps));
        QVERIFY(work->entry(0)->isVisible());
    }

    void contextMenusInBothLanguages_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QStringList>("collectionMenu");
        QTest::addColumn<QStringList>("categoryMenu");
        QTest::newRow("English") << false << QStringList{"Rename…", "Delete Collection… [destructive]"}
                                 << QStringList{"Delete Category… [destructive]"};
        QTest::newRow("Korean") << true << QStringList{"이름 변경…", "앱 분류 삭제… [destructive]"}
                                << QStringList{"분류 삭제… [destructive]"};
    }
    void contextMenusInBothLanguages() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        EditingSheet sheet;
        SidebarGroup* work = sheet.sidebar()->collectionGroup(workApps);
        requestMenu(work->label());
        QVERIFY(shownMenu(sheet.sidebar()));
        QCOMPARE(shownMenu(sheet.sidebar())->objectName(), QString("collection-menu"));
        QTEST(menuTexts(shownMenu(sheet.sidebar())), "collectionMenu");

        // The first menu is still open at this point. The second request must put the category
        // menu in its place, so that shownMenu() returns the new one.
        requestMenu(work->entry(0));
        QCOMPARE(shownMenu(sheet.sidebar())->objectName(), QString("category-menu"));
        QTEST(menuTexts(shownMenu(sheet.sidebar())), "categoryMenu");
        shownMenu(sheet.sidebar())->close();

        // The Built-in group and its entries have none.
        SidebarGroup* builtIn = child<SidebarGroup>(sheet.sidebar(), "sidebar-built-in");
        // Qt emits customContextMenuRequested only under the CustomContextMenu policy, so any
        // other policy means that a right click does not ask for a custom menu here. requestMenu()
        // would bypass the policy and prove nothing.
        QVERIFY(builtIn->label()->contextMenuPolicy() != Qt::CustomContextMenu);
        for (std::size_t index = 0; index < builtIn->builtCount(); ++index)
            QVERIFY(builtIn->entry(index)->contextMenuPolicy() != Qt::CustomContextMenu);
    }

    void menuItemsOpenTheirDialogs_data() {
        QTest::addColumn<QString>("item");
        // The dialog is stored as a plain int and cast back to SheetDialog in the test body.
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("title");
        QTest::newRow("Rename") << "Rename…" << int(SheetDialog::CollectionEditor) << "Rename App Group";
        QTest::newRow("Delete Collection")
            << "Delete Collection…" << int(SheetDialog::DeleteConfirmation) << "Delete Work Apps?";
        QTest::newRow("Delete Category")
            << "Delete Category…" << int(SheetDialog::DeleteConfirmation) << "Delete Notes?";
    }
    void menuItemsOpenTheirDialogs() {
        QFETCH(QString, item);
        QFETCH(int, dialog);
        QFETCH(QString, title);
        EditingSheet sheet;
        SidebarGroup* work = sheet.sidebar()->collectionGroup(workApps);
        // An entry and a label have different types, so both are cast to QWidget* to give the
        // conditional one common type. Entry 1 is "Notes", because "Git" comes first.
        requestMenu(item == "Delete Category…" ? static_cast<QWidget*>(work->entry(1))
                                               : static_cast<QWidget*>(work->label()));
        QAction* action = menuItem(shownMenu(sheet.sidebar()), item);
        QVERIFY(action);
        action->trigger();
        settle();

        const SheetState& state = sheet.state();
        const auto kind = static_cast<SheetDialog>(dialog);
        QVERIFY(state.isShowing(kind));
        if (kind == SheetDialog::CollectionEditor) {
            QCOMPARE(state.originalCollection, workApps);
        } else {
            // Both deletions use the same dialog and the same field. For a category the field
            // holds the combined key from groupKey(), for a whole app group just the group's name,
            // and deletingParent tells the two apart.
            const bool category = item == "Delete Category…";
            QCOMPARE(*state.deletingCategory, category ? groupKey(workApps, "Notes") : workApps);
            QCOMPARE(state.deletingParent, !category);
        }
        AdaptiveDialog* shown = child<DialogOverlay>(sheet.harness.sheet, "dialog-overlay")->dialog(kind);
        QVERIFY(shown);
        QCOMPARE(shown->findChild<QLabel*>("dialog-title")->text(), title);
        // isEnabled() is also false when a parent widget is disabled, so it does not matter
        // whether the dialog switches off the sidebar itself or a container around it.
        QVERIFY(!sheet.sidebar()->isEnabled() || !sheet.sidebar()->isEnabledTo(sheet.harness.sheet.get()));
        // Opening a dialog must not stage anything: neither the rename nor the deletions have been
        // confirmed yet.
        QVERIFY(!sheet.store().hasUnsavedChanges());
    }

    // Deleting a category through its menu and the confirmation rebuilds the group without it.
    void deletedCategoryLeavesTheSidebar() {
        EditingSheet sheet;
        requestMenu(sheet.sidebar()->collectionGroup(workApps)->entry(1));
        menuItem(shownMenu(sheet.sidebar()), "Delete Category…")->trigger();
        settle();
        auto* confirmation = sheet.harness.sheet->findChild<QWidget*>("delete-confirmation");
        QVERIFY(confirmation);
        QTest::mouseClick(confirmation->findChild<QPushButton*>("delete-confirm"), Qt::LeftButton);
        settle();
        QVERIFY(!sheet.harness.sheet->isDialogOpen());
        // "Git" is left, so the app group itself stays and can still be looked up.
        QCOMPARE(entryLabels(sheet.sidebar()->collectionGroup(workApps)), QStringList{"Git"});
        // The shortcut itself has to be gone from the catalogue, not just its category from the
        // sidebar. The id comes from the fixture's own copy, which the deletion does not touch.
        QCOMPARE(sheet.store().catalogue()->item(sheet.note.id), nullptr);
    }

    void keyboardOpensTheContextMenu() {
        EditingSheet sheet;
        SidebarGroupLabel* label = sheet.sidebar()->collectionGroup(workApps)->label();
        label->setFocus(Qt::TabFocusReason);
        // Shift+F10 is the customary key combination for opening a context menu. There is no
        // settle() before the check, so the menu must be open once the key has been handled.
        QTest::keyClick(label, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(shownMenu(sheet.sidebar()));
        QCOMPARE(shownMenu(sheet.sidebar())->objectName(), QString("collection-menu"));
        // Closed before going on, so that the key presses below are not made while a popup is
        // open.
        shownMenu(sheet.sidebar())->close();

        // Return presses an entry, Space a group label.
        SidebarEntry* notes = sheet.sidebar()->collectionGroup(workApps)->entry(1);
        notes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(notes, Qt::Key_Return);
        settle();
        QCOMPARE(sheet.store().category(), std::optional<std::string>(groupKey(workApps, "Notes")));
        label->setFocus(Qt::TabFocusReason);
        QTest::keyClick(label, Qt::Key_Space);
        settle();
        QVERIFY(sheet.state().collapsedCollections.contains(workApps));
    }

    // Tab goes from the header into the sidebar and through it top to bottom, also after the
    // groups were rebuilt for a new app group; Down and Up step the same way.
    void keyboardReachesEveryEntryInOrder() {
        EditingSheet sheet;
        Sidebar* sidebar = sheet.sidebar();
        // Collects the widgets anew on each call, because pointers from before a rebuild must not
        // be reused. At first the chain has 19 stops: the name field and the Built-in label, 8
        // built-in entries, 3 stops for "Work Apps", 2 for the custom group and the 4 entries at
        // the bottom. It counts on all entries being built, which holds for a sidebar this small.
        const auto expectedChain = [&] {
            std::vector<QWidget*> chain{child<QLineEdit>(sidebar, "profile-name"),
                                        child<SidebarGroup>(sidebar, "sidebar-built-in")->label()};
            for (std::size_t index = 0;
                 index < child<SidebarGroup>(sidebar, "sidebar-built-in")->builtCount(); ++index)
                chain.push_back(child<SidebarGroup>(sidebar, "sidebar-built-in")->entry(index));
            for (SidebarGroup* group : sidebar->collectionGroups()) {
                chain.push_back(group->label());
                for (std::size_t index = 0; index < group->builtCount(); ++index)
                    chain.push_back(group->entry(index));
            }
            chain.push_back(child<SidebarEntry>(sidebar, "select-all"));
            chain.push_back(child<SidebarEntry>(sidebar, "deselect-all"));
            chain.push_back(child<SidebarEntry>(sidebar, "bulk-navigation"));
            chain.push_back(child<SidebarEntry>(sidebar, "settings-navigation"));
            return chain;
        };
        // The close button is the last stop in the header, so the first widget reached from it
        // should be the profile name field.
        const auto chainFromCloseButton = [&](std::size_t length) {
            return tabChain(child<QToolButton>(sheet.harness.sheet, "close-window"),
                            static_cast<int>(length));
        };
        std::vector<QWidget*> expected = expectedChain();
        QCOMPARE(chainFromCloseButton(expected.size()), expected);

        // The new group adds two stops, its label and the entry "Make", which makes 21. The
        // shortcut is added first and editing begun afterwards, the same order as in EditingSheet.
        addUserShortcuts(
            sheet.store(),
            {userShortcut(
                {.title = "Build", .keys = "⌘B", .category = "Make", .collection = "Another App"})});
        sheet.store().beginEditing();
        settle();
        expected = expectedChain();
        QVERIFY(sidebar->collectionGroup("Another App"));
        QCOMPARE(chainFromCloseButton(expected.size()), expected);

        // The search field's Tab reaches the edit bar and the close button before the sidebar.
        const std::vector<QWidget*> header =
            tabChain(child<QLineEdit>(sheet.harness.sheet, "search-text"), 5);
        EditBar* bar = child<SheetHeader>(sheet.harness.sheet, "sheet-header")->editBar();
        QCOMPARE(header, (std::vector<QWidget*>{child<QPushButton>(bar, "revert-changes"),
                                                child<QPushButton>(bar, "save-changes"),
                                                child<QPushButton>(bar, "done-editing"),
                                                child<QToolButton>(sheet.harness.sheet, "close-window"),
                                                child<QLineEdit>(sidebar, "profile-name")}));

        SidebarEntry* all = child<SidebarGroup>(sidebar, "sidebar-built-in")->entry(0);
        all->setFocus(Qt::TabFocusReason);
        QTest::keyClick(all, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), child<SidebarGroup>(sidebar, "sidebar-built-in")->entry(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), all);
    }

    void accessibleNamesStatesAndActions() {
        EditingSheet sheet;
        Sidebar* sidebar = sheet.sidebar();
        SidebarGroup* work = sidebar->collectionGroup(workApps);

        // Qt owns and caches the interface, so the test must not delete it. Its lifetime is tied
        // to the entry widget.
        QAccessibleInterface* notes = QAccessible::queryAccessibleInterface(work->entry(1));
        QVERIFY(notes);
        QCOMPARE(notes->role(), QAccessible::Button);
        QCOMPARE(notes->text(QAccessible::Name), QString("Notes"));
        QVERIFY(notes->state().checkable);
        QVERIFY(!notes->state().checked);
        QAccessibleActionInterface* actions = notes->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The menu action is offered here because the entry has a context menu. The label of the
        // Built-in group, which has none, is checked below for not offering it.
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        settle();
        QCOMPARE(sheet.store().category(), std::optional<std::string>(groupKey(workApps, "Notes")));
        // The interface obtained before the press is asked again. This requires the same entry
        // widget to be alive still, so choosing a category must not rebuild the groups.
        QVERIFY(notes->state().checked);

        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(work->label());
        QCOMPARE(label->text(QAccessible::Name), QString("Work Apps"));
        QVERIFY(label->state().expandable);
        QVERIFY(label->state().expanded);
        label->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(shownMenu(sidebar));
        shownMenu(sidebar)->close();
        label->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        // Expanded and collapsed are separate bits in QAccessible::State, so both are checked: one
        // must be set and the other cleared.
        QVERIFY(label->state().collapsed);
        QVERIFY(!label->state().expanded);

        // The built-in group's label and entries offer no menu.
        QAccessibleInterface* builtIn =
            QAccessible::queryAccessibleInterface(child<SidebarGroup>(sidebar, "sidebar-built-in")->label());
        QVERIFY(!builtIn->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::showMenuAction()));
        QAccessibleInterface* select =
            QAccessible::queryAccessibleInterface(child<SidebarEntry>(sidebar, "select-all"));
        QCOMPARE(select->text(QAccessible::Name), QString("Select All"));
        // Select All is an action without a lasting state, so assistive technology must not be
        // told that it can be checked.
        QVERIFY(!select->state().checkable);
    }

    // Past 100 filter entries in all, entries are built as they scroll into view; up to 100 every
    // entry is built at once.
    void manyEntriesAreBuiltAsTheyScrollIntoView_data() {
        QTest::addColumn<int>("categories");
        QTest::addColumn<bool>("lazy");
        // The Built-in group brings eight entries of its own.
        QTest::newRow("100 entries") << 92 << false;
        QTest::newRow("101 entries") << 93 << true;
        QTest::newRow("400 entries") << 392 << true;
    }
    void manyEntriesAreBuiltAsTheyScrollIntoView() {
        QFETCH(int, categories);
        QFETCH(bool, lazy);
        // Uses the bare harness, because the three categories that EditingSheet adds would shift
        // the counts away from the limit.
        SheetHarness harness;
        std::vector<Shortcut> shortcuts;
        // Counting from 1000 gives all names four digits, so sorting them as text matches their
        // numeric order. With plain numbers "Category 10" would sort before "Category 2", and the
        // check of the last entry would fail.
        for (int index = 0; index < categories; ++index)
            shortcuts.push_back(userShortcut({.title = "Action " + std::to_string(index),
                                              .keys = "⌘1",
                                              .category = "Category " + std::to_string(1000 + index),
                                              .collection = workApps}));
        addUserShortcuts(*harness.store, shortcuts);
        harness.store->beginEditing();
        settle();
        Sidebar* sidebar = child<Sidebar>(harness.sheet, "sidebar");
        SidebarGroup* group = sidebar->collectionGroup(workApps);
        QCOMPARE(sidebar->isLazy(), lazy);
        const auto total = static_cast<std::size_t>(categories);
        if (!lazy) {
            QCOMPARE(group->builtCount(), total);
            return;
        }
        // Some entries have to exist right away, or the visible part would be blank, but not all
        // of them, or the sidebar would not be lazy.
        QVERIFY(group->builtCount() > 0);
        QVERIFY(group->builtCount() < total);

        // Scrolling to the end builds everything down to it, in order.
        QScrollBar* bar = sidebar->verticalScrollBar();
        // Moves by one viewport height at a time and settles after each step, so the entries
        // coming into view can be built. The maximum is read again on every pass, in case building
        // entries changes the height of the content, and setValue() clamps to it, which ends the
        // loop.
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + sidebar->viewport()->height());
            settle();
        }
        QCOMPARE(group->builtCount(), total);
        // With 93 categories the last index is 92 and the expected label is "Category 1092".
        QCOMPARE(group->entry(total - 1)->text(), QString("Category %1").arg(1000 + categories - 1));
        // A visible region that is not empty shows that the last entry is really on screen and not
        // just constructed.
        QVERIFY(group->entry(total - 1)->visibleRegion().isEmpty() == false);
    }

    // Keyboard users reach entries that were not built yet: Tab scrolls them in and builds them.
    void tabBuildsTheEntriesItReaches() {
        SheetHarness harness;
        std::vector<Shortcut> shortcuts;
        // 150 categories and the 8 built-in entries make 158, well past 100, so the sidebar is
        // lazy. Only the category differs between the shortcuts, since it alone decides which
        // entries there are.
        for (int index = 0; index < 150; ++index)
            shortcuts.push_back(userShortcut({.title = "Action",
                                              .keys = "⌘1",
                                              .category = "Category " + std::to_string(1000 + index),
                                              .collection = workApps}));
        addUserShortcuts(*harness.store, shortcuts);
        harness.store->beginEditing();
        settle();
        SidebarGroup* group = child<Sidebar>(harness.sheet, "sidebar")->collectionGroup(workApps);
        // Without this precondition the walk below could pass on entries that had all been built
        // beforehand.
        QVERIFY(group->builtCount() < 150);
        // Starts on the group's label, so the first Tab must reach entry 0 and step N must reach
        // entry N.
        group->label()->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 150; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Settles after each press, so that scrolling and building are finished before the
            // entry is looked up and the next Tab is sent.
            settle();
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(group->entry(static_cast<std::size_t>(step))));
        }
        // The last category leads straight to Select All, because this store has no shortcut in
        // the custom group and so no further group lies between them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(child<SidebarEntry>(harness.sheet, "select-all")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SidebarTest)
#include "sidebar_test.moc"
