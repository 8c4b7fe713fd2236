// The app group rename dialog through the sheet's dialog lifecycle: what it shows, every rename
// it accepts or refuses, its error message, and its reports of unapplied edits.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#ifndef Q_MOC_RUN
#include "store/CatalogueIndex.h"
#include "support/SheetHarness.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogOverlay.h"
#include "ui/SheetState.h"
#endif

using namespace marlume;
using namespace marlume::test;

namespace {

// Group names as the store keeps them. For the first two the stored name is also the shown one,
// while the custom group is shown under a translated name, so `custom` and "Custom" must be kept
// apart.
const std::string workApps = "Work Apps";
const std::string homeApps = "Home Apps";
const std::string custom(customCollection);

// A sheet in edit mode with shortcuts in "Work Apps" and "Home Apps", and with withCustom one in
// the custom app group, whose rename dialog opens for `original`.
struct RenameFixture {
    SheetHarness harness;
    // Kept as a member because its id outlives the rename: a test finds the shortcut again by that
    // id and reads its new group.
    Shortcut rebase =
        userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = workApps});

    // The shortcuts go in before editing begins, so they do not count as unsaved changes and
    // hasUnsavedChanges() later answers for the dialog alone. The dialog is opened through the
    // sheet state rather than a click, with the group to rename and the open flag set in one
    // update.
    RenameFixture(const std::string& original, bool withCustom = true) {
        std::vector<Shortcut> shortcuts{
            rebase,
            userShortcut({.title = "Play", .keys = "⌘P", .category = "Music", .collection = homeApps})};
        // No collection is given, which puts this shortcut in the custom group. Without it that
        // group does not exist, and the name "Custom" is free to take.
        if (withCustom)
            shortcuts.push_back(userShortcut({.title = "Mine", .keys = "⌘M", .category = "Stuff"}));
        addUserShortcuts(*harness.store, shortcuts);
        harness.store->beginEditing();
        settle();
        harness.sheet->updateState([&original](SheetState& state) {
            state.originalCollection = original;
            state.editingCollection = true;
        });
    }

    QWidget* editor() const { return harness.sheet->findChild<QWidget*>("collection-editor"); }
    QLineEdit* name() const { return editor()->findChild<QLineEdit*>("collection-name"); }
    QPushButton* apply() const { return editor()->findChild<QPushButton*>("collection-apply"); }
    QLabel* error() const { return editor()->findChild<QLabel*>("collection-error"); }
    // True when the state flag and the overlay agree that the dialog is open. Its negation is
    // weaker: it holds as soon as one of them says closed.
    bool isOpen() const {
        return harness.sheet->state().editingCollection &&
               child<DialogOverlay>(harness.sheet, "dialog-overlay")->isOpen(SheetDialog::CollectionEditor);
    }
    // Replaces the whole name by key events, so the dialog sees a change per character and passes
    // through the partial names on the way.
    void type(const QString& text) const {
        name()->selectAll();
        QTest::keyClicks(name(), text);
    }
    // Names in catalogue order, which the tests compare too. In the expected lists named groups
    // stand alphabetically and the custom group last, so "Dev Tools" comes before "Home Apps"
    // although "Work Apps" came after it.
    QStringList collections() const {
        QStringList names;
        for (const std::string& name : harness.store->catalogue()->collections)
            names << QString::fromStdString(name);
        return names;
    }
};

} // namespace

class CollectionEditorTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheShownName_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("custom group, English") << false << QString::fromStdString(custom) << "Custom"
                                               << "Rename App Group"
                                               << "e.g. Photoshop, VS Code" << QStringList{"Cancel", "Apply"};
        QTest::newRow("custom group, Korean") << true << QString::fromStdString(custom) << "커스텀"
                                              << "앱 분류 이름 변경"
                                              << "예: 포토샵, VS Code" << QStringList{"취소", "적용"};
        QTest::newRow("named group") << false << QString::fromStdString(workApps) << "Work Apps"
                                     << "Rename App Group"
                                     << "e.g. Photoshop, VS Code" << QStringList{"Cancel", "Apply"};
    }
    void opensWithTheShownName() {
        QFETCH(bool, korean);
        QFETCH(QString, original);
        // Must come before the fixture, so that the sheet is built in this language; being
        // declared first, it is also destroyed last.
        const LanguageScope language(korean);
        const RenameFixture fixture(original.toStdString());
        QVERIFY(fixture.isOpen());
        QTEST(fixture.name()->text(), "shown");
        QTEST(fixture.editor()->findChild<QLabel*>("dialog-title")->text(), "title");
        QTEST(fixture.name()->placeholderText(), "placeholder");
        QTEST((QStringList{fixture.editor()->findChild<QPushButton*>("collection-cancel")->text(),
                           fixture.apply()->text()}),
              "buttons");
        QVERIFY(fixture.apply()->isEnabled());
        QVERIFY(!fixture.error()->isVisible());
        // The caret waits in the name, which is selected so typing replaces it.
        QVERIFY(fixture.name()->hasFocus());
        QCOMPARE(fixture.name()->selectedText(), fixture.name()->text());
        QCOMPARE(child<DialogOverlay>(fixture.harness.sheet, "dialog-overlay")
                     ->dialog(SheetDialog::CollectionEditor)
                     ->width(),
                 410);
        // Filling in the initial name is no edit: not even a report of false is sent.
        QVERIFY(fixture.harness.dirtyReports.empty());
    }

    // Apply with a typed name: an accepted name closes the dialog (staging a move when the name is
    // new); a refused one keeps it open with the message and stages nothing.
    void applyFollowsTheRenameRules_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("withCustom");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("collections");
        const QString work = QString::fromStdString(workApps);
        const QString home = QString::fromStdString(homeApps);
        const QString customName = QString::fromStdString(custom);
        // The translated name stands for the stored one, so this is a rename to itself and the
        // catalogue still holds the stored name.
        QTest::newRow("custom group's shown name")
            << customName << true << "Custom" << true << QStringList{home, work, customName};
        QTest::newRow("own name with spaces around")
            << work << true << "  Work Apps  " << true << QStringList{home, work, customName};
        QTest::newRow("new name") << work << true << "Dev Tools" << true
                                  << QStringList{"Dev Tools", home, customName};
        QTest::newRow("control characters become spaces")
            << work << true << "Dev\tTools " << true << QStringList{"Dev Tools", home, customName};
        QTest::newRow("another group's name")
            << work << true << home << false << QStringList{home, work, customName};
        QTest::newRow("Built-in") << work << true << "Built-in" << false
                                  << QStringList{home, work, customName};
        QTest::newRow("stored built-in name")
            << work << true << "기본" << false << QStringList{home, work, customName};
        QTest::newRow("Custom while the custom group exists")
            << work << true << "Custom" << false << QStringList{home, work, customName};
        // With the name free, "Custom" is kept as the custom group's stored name, not as the typed
        // word: "Work Apps" gives way to customName in the list.
        QTest::newRow("Custom while there is no custom group")
            << work << false << "Custom" << true << QStringList{home, customName};
        // U+200B is not white space to Qt, so the field does not count as blank and Apply stays
        // enabled; cleaning then leaves no name, and Apply refuses it. In blankNameDisablesApply
        // the button itself is off.
        QTest::newRow("only control characters")
            << work << true << "\t\u200B" << false << QStringList{home, work, customName};
    }
    void applyFollowsTheRenameRules() {
        QFETCH(QString, original);
        QFETCH(bool, withCustom);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        const RenameFixture fixture(original.toStdString(), withCustom);
        const ShortcutConfiguration before = fixture.harness.store->currentConfiguration();
        const ShortcutConfiguration saved = fixture.harness.store->saved();
        // Set directly rather than typed, since a typed tab would move the focus instead of
        // entering the field.
        fixture.name()->setText(typed);
        // Enabled for the refused rows as well: reserved and duplicate names are turned down on
        // Apply, not by the button.
        QVERIFY(fixture.apply()->isEnabled());
        QTest::mouseClick(fixture.apply(), Qt::LeftButton);
        settle();
        QTEST(fixture.collections(), "collections");
        QCOMPARE(!fixture.isOpen(), accepted);
        if (!accepted) {
            QVERIFY(fixture.error()->isVisible());
            QCOMPARE(fixture.error()->text(),
                     QString("Choose a different name. Built-in and existing group names are reserved."));
            QVERIFY(fixture.harness.store->currentConfiguration() == before);
        }
        // Renaming stages; nothing is written until Save.
        QVERIFY(fixture.harness.store->saved() == saved);
    }

    void blankNameDisablesApply_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("tabs, no-break and ideographic spaces") << "\t\u00A0\u3000";
    }
    void blankNameDisablesApply() {
        QFETCH(QString, typed);
        const RenameFixture fixture(workApps);
        fixture.name()->setText(typed);
        QVERIFY(!fixture.apply()->isEnabled());
        // Return must not apply while the button is disabled. No error appears either, as a blank
        // name is stopped before the rename rules come into play.
        QTest::keyClick(fixture.name(), Qt::Key_Return);
        settle();
        QVERIFY(fixture.isOpen());
        QVERIFY(!fixture.error()->isVisible());
        fixture.type("x");
        QVERIFY(fixture.apply()->isEnabled());
    }

    // The refusal stays while the user edits; the next successful Apply closes the dialog.
    void refusalStaysUntilAnApplySucceeds_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("message");
        QTest::newRow("English")
            << false << "Choose a different name. Built-in and existing group names are reserved.";
        QTest::newRow("Korean")
            << true << "다른 이름을 입력해 주세요. 기본 또는 이미 있는 이름은 사용할 수 없습니다.";
    }
    void refusalStaysUntilAnApplySucceeds() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        RenameFixture fixture(workApps);
        fixture.type(QString::fromStdString(homeApps));
        QTest::keyClick(fixture.name(), Qt::Key_Return);
        settle();
        QVERIFY(fixture.isOpen());
        QVERIFY(fixture.error()->isVisible());
        QTEST(fixture.error()->text(), "message");
        // The message is also the field's accessible description, so a screen reader can tell it
        // while the focus is in the name.
        QTEST(fixture.name()->accessibleDescription(), "message");

        fixture.type("Dev");
        settle();
        QVERIFY(fixture.error()->isVisible());
        QTest::keyClicks(fixture.name(), " Tools");
        QTest::keyClick(fixture.name(), Qt::Key_Return);
        settle();
        QVERIFY(!fixture.isOpen());
        QCOMPARE(fixture.harness.store->catalogue()->item(fixture.rebase.id)->collection,
                 std::optional<std::string>("Dev Tools"));
    }

    void categoryFilterFollowsTheRenamedGroup() {
        RenameFixture fixture(workApps);
        // The filter key is built from the group name and the category, so renaming the group
        // makes the old key stale. The store has to carry the filter over to the key with the new
        // name.
        fixture.harness.store->setCategory(groupKey(workApps, "Git"));
        fixture.type("Dev Tools");
        QTest::mouseClick(fixture.apply(), Qt::LeftButton);
        settle();
        QCOMPARE(fixture.harness.store->category(), std::optional<std::string>(groupKey("Dev Tools", "Git")));
        // One group is displayed, so the filter still narrows the list; falling back to no filter
        // would also bring in "Home Apps".
        QCOMPARE(fixture.harness.store->displayedGroups(),
                 std::vector<std::string>{groupKey("Dev Tools", "Git")});
    }

    // Unapplied edits are reported while the name differs from the shown one; every way of
    // closing reports them gone and stages nothing.
    void closingWithoutApplyStagesNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape at the sheet") << "sheet";
        QTest::newRow("the sheet going away") << "destroyed";
    }
    void closingWithoutApplyStagesNothing() {
        QFETCH(QString, path);
        RenameFixture fixture(workApps);
        fixture.type("Dev Tools");
        // Reports come on a change of state, not per key: the partial names from "D" to "Dev
        // Tools" differ from "Work Apps" throughout, yet they give a single true.
        QCOMPARE(fixture.harness.dirtyReports, std::vector<bool>{true});
        fixture.type("Work Apps");
        // The partial names "W" to "Work App" still differ from the shown name, so false comes
        // with the last character.
        QCOMPARE(fixture.harness.dirtyReports, (std::vector<bool>{true, false}));
        fixture.type("Dev Tools");

        if (path == "escape")
            QTest::keyClick(fixture.name(), Qt::Key_Escape);
        else if (path == "cancel")
            QTest::mouseClick(fixture.editor()->findChild<QPushButton*>("collection-cancel"), Qt::LeftButton);
        else if (path == "sheet")
            QTest::keyClick(fixture.harness.sheet.get(), Qt::Key_Escape);
        else
            fixture.harness.sheet.reset();
        settle();
        QCOMPARE(fixture.harness.dirtyReports, (std::vector<bool>{true, false, true, false}));
        // Escape is used up by the dialog and does not go on to close the sheet, even when the
        // sheet itself receives the key.
        QCOMPARE(fixture.harness.closes, 0);
        QVERIFY(!fixture.harness.store->hasUnsavedChanges());
        // In the destroyed case the sheet pointer is null and isOpen() would dereference it; the
        // store and the reports belong to the harness and can still be read.
        if (fixture.harness.sheet) {
            QVERIFY(!fixture.isOpen());
            // isOpen() would be false with the overlay closed alone, so the flag is checked by
            // itself.
            QVERIFY(!fixture.harness.sheet->state().editingCollection);
        }
    }
};

QTEST_MAIN(CollectionEditorTest)
#include "collection_editor_test.moc"
