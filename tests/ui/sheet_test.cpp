// The main sheet driven through its real widgets: header, search, edit bar, Escape, height reports.

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// moc cannot read the C++20 standard headers that the core pulls in, and needs none of them.
#ifndef Q_MOC_RUN
#include "model/Catalog.h"
#include "store/CatalogueIndex.h"
#include "store/ShortcutDraft.h"
#include "support/SheetHarness.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogOverlay.h"
#include "ui/EditBar.h"
#include "ui/Localized.h"
#include "ui/SearchField.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetState.h"
#include "ui/ShortcutList.h"
#endif

using namespace marlume;
using namespace marlume::test;

// The tests mix clicks and keys on widgets found by object name with direct calls on the store,
// and read the outcome from the widgets, the store, the sheet's state and the counters of
// SheetHarness. A change to the store reaches the widgets later, on settle(), while updateState
// shows or closes dialogs before it returns; that difference decides where a settle() has to stand
// between an action and its check.
class SheetTest : public QObject {
    Q_OBJECT

private slots:
    void headerTextsFollowEditModeInBothLanguages_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("editTitle");
        QTest::addColumn<QString>("editSubtitle");
        QTest::newRow("English") << false << "Marlume"
                                 << "Your shortcut reference"
                                 << "All Shortcuts"
                                 << "Click Save to apply your changes.";
        QTest::newRow("Korean") << true << "마를룸"
                                << "Marlume"
                                << "전체 단축키"
                                << "변경 후 저장을 눌러 적용하세요";
    }
    void headerTextsFollowEditModeInBothLanguages() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        SheetHarness harness;
        SheetHeader* header = child<SheetHeader>(harness.sheet, "sheet-header");
        QTEST(child<QLabel>(header, "sheet-title")->text(), "title");
        QTEST(child<QLabel>(header, "sheet-subtitle")->text(), "subtitle");
        QTest::mouseClick(child<QPushButton>(header, "edit-shortcuts"), Qt::LeftButton);
        settle();
        QVERIFY(harness.store->editing());
        QTEST(child<QLabel>(header, "sheet-title")->text(), "editTitle");
        QTEST(child<QLabel>(header, "sheet-subtitle")->text(), "editSubtitle");
    }

    void compactBelowTheLanguageAndModeThreshold_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("korean");
        QTest::addColumn<bool>("compact");
        // The rows sit on both sides of each limit: 820 for English browsing, 620 for Korean
        // browsing, 850 for Korean editing, and for English editing a limit above 900 and up to
        // 920. A width equal to the limit isn't compact yet.
        QTest::newRow("English browsing at 820") << 820.0 << false << false << false;
        // Half a point short counts: were the width rounded to 820 first, this row would come out
        // wide.
        QTest::newRow("English browsing at 819.5") << 819.5 << false << false << true;
        QTest::newRow("Korean browsing at 620") << 620.0 << false << true << false;
        QTest::newRow("Korean browsing at 619") << 619.0 << false << true << true;
        QTest::newRow("English editing at 900") << 900.0 << true << false << true;
        QTest::newRow("English editing at 920") << 920.0 << true << false << false;
        QTest::newRow("Korean editing at 849") << 849.0 << true << true << true;
        QTest::newRow("Korean editing at 850") << 850.0 << true << true << false;
    }
    void compactBelowTheLanguageAndModeThreshold() {
        QFETCH(double, width);
        QFETCH(bool, editing);
        QFETCH(bool, korean);
        QTEST(isCompactWidth(width, editing, korean), "compact");
    }

    void enteringEditModeAt900MakesTheEnglishHeaderCompact() {
        // 900 lies above the English browsing limit of 820 and below the editing limit, so
        // entering edit mode alone flips the header; the window isn't resized.
        SheetHarness harness({900, 700});
        SheetHeader* header = child<SheetHeader>(harness.sheet, "sheet-header");
        QVERIFY(!header->isCompact());
        QCOMPARE(header->searchField()->width(), 180);
        QVERIFY(child<QLabel>(harness.sheet, "footer-status")->isVisible());

        harness.store->beginEditing();
        settle();
        QVERIFY(header->isCompact());
        // The header's own box layout is turned to run from top to bottom, so the cast needs that
        // layout to remain a QBoxLayout.
        QCOMPARE(qobject_cast<QBoxLayout*>(header->layout())->direction(), QBoxLayout::TopToBottom);
        // The search field gives up its fixed width and takes the row.
        QVERIFY(header->searchField()->width() > 400);
        QVERIFY(!child<QLabel>(harness.sheet, "footer-status")->isVisible());

        // Reverting also leaves edit mode, which brings the browsing limit back and undoes the
        // compact form at an unchanged width.
        harness.store->revertChanges();
        settle();
        QVERIFY(!header->isCompact());
        QCOMPARE(header->searchField()->width(), 180);
    }

    void searchFieldWidthFollowsEditMode() {
        // 1000 is wide in both modes, since the English editing header is no longer compact at
        // 920. At 900 the field would stretch over its row and have no fixed width to compare.
        SheetHarness harness({1000, 700});
        SearchField* search = child<SearchField>(harness.sheet, "search-field");
        QCOMPARE(search->width(), 180);
        harness.store->beginEditing();
        settle();
        QCOMPARE(search->width(), 210);
    }

    void typingSearchesAndTheClearButtonEmptiesTheQuery() {
        SheetHarness harness;
        SearchField* search = child<SearchField>(harness.sheet, "search-field");
        QVERIFY(!child<QToolButton>(search, "clear-search")->isVisible());
        QTest::keyClicks(child<QLineEdit>(search, "search-text"), "copy");
        settle();
        QCOMPARE(harness.store->query(), std::string("copy"));
        QVERIFY(child<QToolButton>(search, "clear-search")->isVisible());
        QCOMPARE(child<QToolButton>(search, "clear-search")->accessibleName(), QString("Clear search"));

        // Clearing through the button has to empty both the field and the store's query; either
        // alone would bring the old text back or leave the list filtered.
        QTest::mouseClick(child<QToolButton>(search, "clear-search"), Qt::LeftButton);
        settle();
        QCOMPARE(harness.store->query(), std::string());
        QCOMPARE(child<QLineEdit>(search, "search-text")->text(), QString());
        QVERIFY(!child<QToolButton>(search, "clear-search")->isVisible());
    }

    void storeQueryChangesShowInTheField() {
        SheetHarness harness;
        harness.store->setQuery("paste");
        settle();
        QCOMPARE(child<QLineEdit>(harness.sheet, "search-text")->text(), QString("paste"));
        // Switching the profile empties the store's query, and the field has to follow without any
        // typing.
        harness.store->selectProfile(2);
        settle();
        QCOMPARE(child<QLineEdit>(harness.sheet, "search-text")->text(), QString());
    }

    // Typing a search removes the category filter and leaves the settings screen; clearing the
    // field restores neither. A query set by other means (and the redraw after it) leaves both.
    void typingRemovesTheCategoryFilterAndClearingDoesNotRestoreIt() {
        SheetHarness harness;
        harness.store->beginEditing();
        harness.store->setCategory(builtInCategories().front());
        harness.sheet->updateState([](SheetState& state) { state.showingSettings = true; });
        settle();
        QLineEdit* field = child<QLineEdit>(harness.sheet, "search-text");
        // There is no settle() before the checks: typing has to change the category and the
        // sheet's state before the key press returns.
        QTest::keyClicks(field, "a");
        QVERIFY(!harness.store->category());
        QVERIFY(!harness.sheet->state().showingSettings);
        QTest::keyClick(field, Qt::Key_Backspace);
        settle();
        QVERIFY(!harness.store->category());

        harness.store->setCategory(builtInCategories().front());
        harness.sheet->updateState([](SheetState& state) { state.showingSettings = true; });
        // On an empty field Backspace changes no text, so it doesn't count as typing and both
        // settings stay.
        QTest::keyClick(field, Qt::Key_Backspace);
        settle();
        QVERIFY(harness.store->category());
        QVERIFY(harness.sheet->state().showingSettings);

        harness.store->setQuery("copy");
        settle();
        QCOMPARE(field->text(), QString("copy"));
        QVERIFY(harness.store->category());
        QVERIFY(harness.sheet->state().showingSettings);
    }

    void ctrlFFocusesTheSearchFieldUnlessADialogIsOpen() {
        SheetHarness harness;
        // Focus and shortcuts work in the active window, so the sheet is made active before any
        // focus is checked.
        harness.sheet->activateWindow();
        child<QComboBox>(harness.sheet, "profile-picker")->setFocus();
        QLineEdit* field = child<QLineEdit>(harness.sheet, "search-text");
        QVERIFY(!field->hasFocus());
        // The shortcut is sent from the profile picker, which has the focus, to show that it works
        // from elsewhere in the sheet.
        QTest::keyClick(child<QComboBox>(harness.sheet, "profile-picker"), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field->hasFocus());

        child<QComboBox>(harness.sheet, "profile-picker")->setFocus();
        askToDelete(harness, "Work", true);
        auto* confirmation = harness.sheet->findChild<QWidget*>("delete-confirmation");
        QVERIFY(confirmation);
        QTest::keyClick(confirmation, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!field->hasFocus());
    }

    void escapeWithNoDialogClosesThePanel() {
        SheetHarness harness;
        QTest::keyClick(child<QLineEdit>(harness.sheet, "search-text"), Qt::Key_Escape);
        QCOMPARE(harness.closes, 1);
        // The harness's close callback merely counts, so the sheet is still there for a second
        // Escape.
        QTest::keyClick(harness.sheet.get(), Qt::Key_Escape);
        QCOMPARE(harness.closes, 2);
    }

    void escapeClosesDialogsOneAtATimeInItsOwnOrder() {
        SheetHarness harness;
        // All three dialogs open in a single update: the shortcut editor through the draft, the
        // delete confirmation through its two fields and the privacy notice through its flag.
        harness.sheet->updateState([](SheetState& state) {
            state.draft = ShortcutDraft{"draft-1", std::nullopt, "", "", "My Shortcuts", "커스텀"};
            state.deletingCategory = "Work";
            state.deletingParent = true;
            state.showingPrivacy = true;
        });
        QVERIFY(harness.sheet->isDialogOpen());

        // This order isn't the stacking order. The overlay keeps the delete confirmation above the
        // privacy notice, yet Escape at the sheet closes the notice first. Whoever changes one
        // order must not expect the other to follow.
        const std::vector<SheetDialog> expected{SheetDialog::Privacy, SheetDialog::DeleteConfirmation,
                                                SheetDialog::ShortcutEditor};
        for (const SheetDialog kind : expected) {
            QVERIFY(harness.sheet->state().isShowing(kind));
            QTest::keyClick(harness.sheet.get(), Qt::Key_Escape);
            QVERIFY(!harness.sheet->state().isShowing(kind));
            QCOMPARE(harness.closes, 0);
        }
        QVERIFY(!harness.sheet->isDialogOpen());
        // Escape reaches the panel itself once no dialog is left; until then each press closes one
        // dialog.
        QTest::keyClick(harness.sheet.get(), Qt::Key_Escape);
        QCOMPARE(harness.closes, 1);
    }

    // Escape at the sheet closes the rename dialog before the delete confirmation; inside a dialog,
    // Escape closes that dialog.
    void escapeOrderWithTwoDialogs() {
        SheetHarness harness;
        // The dialogs need something that exists to refer to: this shortcut brings in the app
        // group "Work Apps" and its category "Git".
        addUserShortcuts(
            *harness.store,
            {userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work Apps"})});
        // Opens both dialogs in one update. It's called again after the first half has closed
        // them, to try the other place an Escape can come from.
        const auto openBoth = [&harness] {
            harness.sheet->updateState([](SheetState& state) {
                state.originalCollection = "Work Apps";
                state.editingCollection = true;
                state.deletingCategory = groupKey("Work Apps", "Git");
                state.deletingParent = false;
            });
        };
        openBoth();
        QTest::keyClick(harness.sheet.get(), Qt::Key_Escape);
        QVERIFY(!harness.sheet->state().editingCollection);
        QVERIFY(harness.sheet->state().deletingCategory);
        QTest::keyClick(harness.sheet.get(), Qt::Key_Escape);
        QVERIFY(!harness.sheet->isDialogOpen());
        QCOMPARE(harness.closes, 0);

        openBoth();
        auto* name = harness.sheet->findChild<QLineEdit*>("collection-name");
        QVERIFY(name);
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(!harness.sheet->state().editingCollection);
        QVERIFY(harness.sheet->state().deletingCategory);
        QCOMPARE(harness.closes, 0);
        settle();
        // Closing the rename dialog by Escape must not stage a new name.
        QVERIFY(!harness.store->hasUnsavedChanges());
    }

    void openDialogDisablesEverythingBeneathIt() {
        SheetHarness harness;
        askToDelete(harness, "Work", true);
        QPushButton* edit = child<QPushButton>(harness.sheet, "edit-shortcuts");
        QVERIFY(!edit->isEnabled());
        // A disabled button ignores the click, so edit mode staying off shows that the sheet
        // beneath can't be operated.
        QTest::mouseClick(edit, Qt::LeftButton);
        settle();
        QVERIFY(!harness.store->editing());
        // Qt disables the children of a disabled widget too, so the overlay must not lie inside
        // the part that gets disabled.
        QVERIFY(child<DialogOverlay>(harness.sheet, "dialog-overlay")
                    ->dialog(SheetDialog::DeleteConfirmation)
                    ->isEnabled());

        // Taking the subject out of the state closes the dialog and enables the sheet again, both
        // before updateState returns.
        harness.sheet->updateState([](SheetState& state) { state.deletingCategory.reset(); });
        QVERIFY(edit->isEnabled());
    }

    void deleteConfirmationNamesWhatGoes_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isCollection");
        QTest::addColumn<QString>("title");
        // A category is identified by its app group and its own name joined into one key. The
        // title shows just the category, so the key for "Work Apps" and "Editing" reads "Delete
        // Editing?".
        const QString key = QString::fromStdString(groupKey("Work Apps", "Editing"));
        const QString customKey = QString::fromStdString(groupKey("커스텀", "Notes"));
        QTest::newRow("English app group") << false << "Work Apps" << true << "Delete Work Apps?";
        // "커스텀" is the stored name of the default app group. English shows it as "Custom", while
        // Korean shows it unchanged.
        QTest::newRow("English default app group") << false << "커스텀" << true << "Delete Custom?";
        QTest::newRow("English category") << false << key << false << "Delete Editing?";
        QTest::newRow("English default group category") << false << customKey << false << "Delete Notes?";
        QTest::newRow("Korean app group") << true << "Work Apps" << true << "‘Work Apps’ 분류를 삭제할까요?";
        QTest::newRow("Korean default app group")
            << true << "커스텀" << true << "‘커스텀’ 분류를 삭제할까요?";
        QTest::newRow("Korean category") << true << key << false << "‘Editing’ 분류를 삭제할까요?";
        // A key that holds no app group is shown whole.
        QTest::newRow("Korean key without app group")
            << true << "Loose" << false << "‘Loose’ 분류를 삭제할까요?";
    }
    void deleteConfirmationNamesWhatGoes() {
        QFETCH(bool, korean);
        QFETCH(QString, name);
        QFETCH(bool, isCollection);
        const LanguageScope language(korean);
        SheetHarness harness;
        askToDelete(harness, name.toStdString(), isCollection);
        auto* confirmation = harness.sheet->findChild<QWidget*>("delete-confirmation");
        QVERIFY(confirmation);
        QTEST(confirmation->findChild<QLabel*>("dialog-title")->text(), "title");
    }

    // Delete stages the deletion; Cancel, Escape and the sheet going away leave the store alone.
    // Every path closes the dialog and clears the state that showed it.
    void deleteConfirmationEndsOnEveryPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Delete") << "delete-confirm" << true;
        QTest::newRow("Cancel") << "delete-cancel" << false;
        QTest::newRow("Escape in the dialog") << "escape" << false;
    }
    void deleteConfirmationEndsOnEveryPath() {
        QFETCH(QString, path);
        QFETCH(bool, deleted);
        SheetHarness harness;
        // Kept in a variable because its id is what the catalogue is asked for once the dialog has
        // closed.
        const Shortcut shortcut =
            userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work Apps"});
        addUserShortcuts(*harness.store, {shortcut});
        harness.store->beginEditing();
        settle();
        askToDelete(harness, groupKey("Work Apps", "Git"), false);
        auto* confirmation = harness.sheet->findChild<QWidget*>("delete-confirmation");
        QVERIFY(confirmation);
        // Escape goes to the Delete button, the worst place for it, and must still cancel.
        if (path == "escape")
            QTest::keyClick(confirmation->findChild<QPushButton*>("delete-confirm"), Qt::Key_Escape);
        else
            QTest::mouseClick(confirmation->findChild<QPushButton*>(path), Qt::LeftButton);
        settle();
        QVERIFY(!harness.sheet->isDialogOpen());
        QVERIFY(!child<DialogOverlay>(harness.sheet, "dialog-overlay")->anyOpen());
        QCOMPARE(harness.closes, 0);
        // The catalogue already shows the staged deletion, though nothing has been saved: either
        // the item is gone and there are unsaved changes, or neither is the case.
        QCOMPARE(harness.store->catalogue()->item(shortcut.id) == nullptr, deleted);
        QCOMPARE(harness.store->hasUnsavedChanges(), deleted);
        // A confirmation holds no edits of its own, so the sheet must not report a dirty dialog on
        // any path.
        QVERIFY(harness.dirtyReports.empty());
    }

    // Tab reaches Cancel, then Delete, and nothing beneath the dialog.
    void keyboardReachesTheDeleteConfirmationButtons() {
        SheetHarness harness;
        addUserShortcuts(
            *harness.store,
            {userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work Apps"})});
        askToDelete(harness, "Work Apps", true);
        auto* confirmation = harness.sheet->findChild<QWidget*>("delete-confirmation");
        // The keys go to whichever widget has the focus, as real ones would. The first Tab leads
        // to Cancel, so opening the dialog has to move the focus into it, ahead of its buttons.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), confirmation->findChild<QPushButton*>("delete-cancel"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), confirmation->findChild<QPushButton*>("delete-confirm"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        QVERIFY(!harness.sheet->isDialogOpen());
        // The shortcut above brought in the single app group, so deleting that group leaves no
        // collections.
        QVERIFY(harness.store->catalogue()->collections == std::vector<std::string>{});
    }

    void dialogIsBuiltAfreshForANewSubject() {
        SheetHarness harness;
        askToDelete(harness, "Work", true);
        QPointer<QWidget> first = harness.sheet->findChild<QWidget*>("delete-confirmation");
        // The same subject again must keep the widget; a rebuild on each state update would lose
        // the focus and anything entered.
        askToDelete(harness, "Work", true);
        QCOMPARE(harness.sheet->findChild<QWidget*>("delete-confirmation"), first.data());
        askToDelete(harness, "Home", true);
        // Waiting for the old dialog to go also keeps the lookup that follows from finding it
        // instead of the new one.
        QTRY_VERIFY(first.isNull());
        auto* second = harness.sheet->findChild<QWidget*>("delete-confirmation");
        QVERIFY(second);
        QCOMPARE(second->findChild<QLabel*>("dialog-title")->text(), QString("Delete Home?"));
    }

    void dialogsCloseWithTheSheet() {
        SheetHarness harness;
        askToDelete(harness, "Work", true);
        QPointer<QWidget> confirmation = harness.sheet->findChild<QWidget*>("delete-confirmation");
        QVERIFY(confirmation);
        // There is no waiting here: the dialog must be destroyed within the sheet's own
        // destruction, not by a later event.
        harness.sheet.reset();
        QVERIFY(confirmation.isNull());
    }

    void leavingEditModeLeavesTheSettingsScreen() {
        SheetHarness harness;
        harness.store->beginEditing();
        settle();
        harness.sheet->updateState([](SheetState& state) { state.showingSettings = true; });
        // Leaving goes through the store, so the sheet has to notice the change on its refresh and
        // drop the flag itself.
        harness.store->leaveEditing();
        settle();
        QVERIFY(!harness.sheet->state().showingSettings);
    }

    void editBarSavesRevertsAndGuardsDone() {
        SheetHarness harness;
        ShortcutStore& store = *harness.store;
        EditBar* bar = child<SheetHeader>(harness.sheet, "sheet-header")->editBar();
        QVERIFY(child<QPushButton>(bar, "edit-shortcuts")->isVisible());
        QVERIFY(!child<QPushButton>(bar, "save-changes")->isVisible());

        QTest::mouseClick(child<QPushButton>(bar, "edit-shortcuts"), Qt::LeftButton);
        settle();
        QVERIFY(!child<QPushButton>(bar, "edit-shortcuts")->isVisible());
        for (QPushButton* button :
             {child<QPushButton>(bar, "revert-changes"), child<QPushButton>(bar, "save-changes"),
              child<QPushButton>(bar, "done-editing")})
            QVERIFY(button->isVisible());
        QVERIFY(child<QPushButton>(bar, "done-editing")->isEnabled());
        QCOMPARE(child<QPushButton>(bar, "done-editing")->toolTip(),
                 QString("Save or revert your changes before returning to the shortcut list."));
        QCOMPARE(child<QPushButton>(bar, "revert-changes")->toolTip(),
                 QString("Discard unsaved changes in all profiles and return to the last saved settings."));

        // Deselect All, then Done: impossible without Save.
        store.hideAllShortcuts();
        settle();
        QVERIFY(!child<QPushButton>(bar, "done-editing")->isEnabled());
        QTest::mouseClick(child<QPushButton>(bar, "done-editing"), Qt::LeftButton);
        settle();
        QVERIFY(store.editing());

        // Ctrl+S saves and keeps edit mode, with Done enabled again.
        // The button answers its shortcut with an animated click, which lands a moment later.
        QTest::keyClick(child<QLineEdit>(harness.sheet, "search-text"), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!store.hasUnsavedChanges());
        settle();
        QVERIFY(store.editing());
        // A saved profile lists the shortcuts it shows, so hiding them all leaves profile 0 empty.
        QVERIFY(store.saved().profiles[0].empty());
        QVERIFY(child<QPushButton>(bar, "done-editing")->isEnabled());

        QTest::mouseClick(child<QPushButton>(bar, "done-editing"), Qt::LeftButton);
        settle();
        QVERIFY(!store.editing());
        QVERIFY(child<QPushButton>(bar, "edit-shortcuts")->isVisible());
    }

    void editBarButtonsKeepRoomAroundTheirText_data() {
        QTest::addColumn<bool>("korean");
        QTest::newRow("English") << false;
        QTest::newRow("Korean") << true;
    }
    // The longest label, "All Shortcuts · Edit", touched its frame.
    void editBarButtonsKeepRoomAroundTheirText() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        SheetHarness harness;
        // What is left of the button's width after its text, both sides and the frame together: 20
        // means about 10 on each side. The text is measured in the button's own font and in the
        // language of the row.
        const auto roomAround = [](const QPushButton* button) {
            return button->width() - button->fontMetrics().horizontalAdvance(button->text());
        };
        auto* edit = harness.sheet->findChild<QPushButton*>("edit-shortcuts");
        QVERIFY(roomAround(edit) >= 20);
        // The remaining buttons are shown in edit mode and get their real width there, so they're
        // measured after the switch.
        harness.store->beginEditing();
        settle();
        for (const char* name : {"revert-changes", "save-changes", "done-editing"}) {
            auto* button = harness.sheet->findChild<QPushButton*>(name);
            QVERIFY2(roomAround(button) >= 20, name);
        }
    }

    void revertDiscardsEverythingStaged() {
        SheetHarness harness;
        ShortcutStore& store = *harness.store;
        EditBar* bar = child<SheetHeader>(harness.sheet, "sheet-header")->editBar();
        QTest::mouseClick(child<QPushButton>(bar, "edit-shortcuts"), Qt::LeftButton);
        // The reset is staged straight in the store, without the confirmation dialog, to give
        // Revert Changes something to discard.
        store.resetAll();
        settle();
        QVERIFY(!child<QPushButton>(bar, "done-editing")->isEnabled());
        QTest::mouseClick(child<QPushButton>(bar, "revert-changes"), Qt::LeftButton);
        settle();
        QVERIFY(!store.editing());
        QVERIFY(!store.pending());
        QCOMPARE(store.saved().profiles[0].size(), builtInShortcuts().size());
    }

    void profilePickerShowsNamesAndSelects() {
        SheetHarness harness;
        QComboBox* picker = child<QComboBox>(harness.sheet, "profile-picker");
        QCOMPARE(picker->count(), 4);
        QCOMPARE(picker->itemText(1), QString("Profile 2"));
        QCOMPARE(picker->accessibleName(), QString("Select profile"));
        QCOMPARE(picker->width(), 100);
        harness.store->setQuery("copy");
        picker->setCurrentIndex(1);
        // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the
        // signal is sent by hand to stand for that choice.
        emit picker->activated(1);
        settle();
        QCOMPARE(harness.store->activeProfile(), 1);
        QCOMPARE(harness.store->query(), std::string());
        QCOMPARE(picker->toolTip(), QString("Profile 2"));

        harness.store->renameActiveProfile("Writing");
        settle();
        QCOMPARE(picker->itemText(1), QString("Writing"));
    }

    void closeButtonCallsClose() {
        SheetHarness harness;
        QToolButton* close = child<QToolButton>(harness.sheet, "close-window");
        QCOMPARE(close->accessibleName(), QString("Close window"));
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(harness.closes, 1);
    }

    // Typing while no text field has the focus goes into the search field; commands do not.
    void typingSearchesFromAnywhereInTheSheet_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("letter") << int(Qt::Key_C) << int(Qt::NoModifier) << "c"
                                << "c";
        QTest::newRow("capital") << int(Qt::Key_C) << int(Qt::ShiftModifier) << "C"
                                 << "C";
        // Text can arrive without a key code, so the decision has to rest on the text and not on
        // the key.
        QTest::newRow("Hangul") << 0 << int(Qt::NoModifier) << "복"
                                << "복";
        // Ctrl+K comes with the control character 0x0b as its text, and the Alt row below even
        // carries a plain k. Having a text is therefore not enough to count as typing; the
        // modifiers have to be looked at too.
        QTest::newRow("Ctrl+letter") << int(Qt::Key_K) << int(Qt::ControlModifier) << "\x0b"
                                     << "";
        QTest::newRow("Alt+letter") << int(Qt::Key_K) << int(Qt::AltModifier) << "k"
                                    << "";
        QTest::newRow("arrow") << int(Qt::Key_Down) << int(Qt::NoModifier) << ""
                               << "";
    }
    void typingSearchesFromAnywhereInTheSheet() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        SheetHarness harness;
        // Puts the focus on the sheet itself, where no text field would take the key.
        harness.sheet->focusForShowing();
        QLineEdit* field = harness.sheet->findChild<QLineEdit*>("search-text");
        QVERIFY(field);
        // Built by hand, because key and text have to be set independently, for instance a key of
        // 0 with a text.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        settle();
        QTEST(qtText(harness.store->query()), "query");
        // The focus moves to the search field exactly when something was typed, so a command key
        // doesn't take it there.
        QCOMPARE(field->hasFocus(), !harness.store->query().empty());
    }

    void typingDoesNotSearchUnderADialog() {
        SheetHarness harness;
        askToDelete(harness, "Work", true);
        // The sheet hands typed text to the search field on its own, so it has to hold back while
        // a dialog is open.
        QTest::keyClick(harness.sheet.get(), Qt::Key_A);
        settle();
        QVERIFY(harness.store->query().empty());
    }

    // A shown panel starts with the keyboard on the sheet (or its top dialog), never on a button
    // that Space would press, and not yet in the search field.
    void showingStartsOnTheSheetOrItsTopDialog() {
        SheetHarness harness;
        auto* close = harness.sheet->findChild<QWidget*>("close-window");
        // The close button gets the focus first, so the check below passes only if focusForShowing
        // really moves it.
        close->setFocus();
        harness.sheet->focusForShowing();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(harness.sheet.get()));

        askToDelete(harness, "Work", true);
        close->setFocus();
        harness.sheet->focusForShowing();
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        // Either the dialog itself or a widget inside it may hold the focus; anything beneath the
        // overlay fails.
        QVERIFY(child<DialogOverlay>(harness.sheet, "dialog-overlay")
                    ->dialog(SheetDialog::DeleteConfirmation)
                    ->isAncestorOf(focused) ||
                focused == child<DialogOverlay>(harness.sheet, "dialog-overlay")
                               ->dialog(SheetDialog::DeleteConfirmation));
    }

    void quitItemOfTheAppMenuCallsQuit() {
        SheetHarness harness;
        QMenu* menu = child<QToolButton>(harness.sheet, "app-menu")->menu();
        // Quit comes last.
        QCOMPARE(menu->actions().back()->text(), QString("Quit Marlume"));
        menu->actions().back()->trigger();
        QCOMPARE(harness.quits, 1);
    }

    void reportsTheSumOfHeaderContentAndFooter() {
        SheetHarness harness;
        // The first report comes once the layout has run, hence the wait.
        QTRY_VERIFY(!harness.heights.empty());
        const SheetMeasurements parts = harness.sheet->measurements();
        // The 2 belongs to the sheet, beyond its three parts; totalHeight() of SheetMeasurements
        // adds the same.
        QCOMPARE(harness.heights.back(), parts.header + parts.content + parts.footer + 2);
        QCOMPARE(parts.header, double(child<SheetHeader>(harness.sheet, "sheet-header")->height()));
        QCOMPARE(parts.footer, double(child<SheetFooter>(harness.sheet, "sheet-footer")->height()));
        // The content counts with the height it wants, not the height the list has been given,
        // which may be smaller when it scrolls.
        QCOMPARE(parts.content, child<ShortcutList>(harness.sheet, "shortcut-list")->contentHeight());

        // More rows: a taller content, reported once it changes.
        const double before = harness.heights.back();
        addUserShortcuts(*harness.store, manyShortcuts(30, 30));
        settle();
        QVERIFY(harness.heights.back() > before);
        const std::size_t reports = harness.heights.size();
        // This changes no height, so the refresh must not repeat the last report.
        harness.store->setSaveError(std::nullopt);
        settle();
        QCOMPARE(harness.heights.size(), reports);
    }

    void manyStoreChangesRefreshOnce() {
        SheetHarness harness;
        QLabel* title = child<QLabel>(harness.sheet, "sheet-title");
        harness.store->beginEditing();
        harness.store->setQuery("a");
        harness.store->setQuery("ab");
        // Nothing is redrawn inside the store's announcements.
        QCOMPARE(title->text(), QString("Marlume"));
        // One settle() brings all three changes to the widgets together, and the field shows the
        // last query set, "ab".
        settle();
        QCOMPARE(title->text(), QString("All Shortcuts"));
        QCOMPARE(child<QLineEdit>(harness.sheet, "search-text")->text(), QString("ab"));
    }

private:
    // Sets the subject and its kind in the same update, so the dialog isn't built for a name with
    // the wrong kind. For a category, the name is the key made by groupKey. The lambda may capture
    // the parameters by reference because updateState runs it before returning.
    static void askToDelete(SheetHarness& harness, std::string name, bool isCollection) {
        harness.sheet->updateState([&](SheetState& state) {
            state.deletingCategory = std::move(name);
            state.deletingParent = isCollection;
        });
    }
};

QTEST_MAIN(SheetTest)
#include "sheet_test.moc"
