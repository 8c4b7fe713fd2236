// The bulk editor: its live preview (pause, worker parse, stale results dropped), errors and
// duplicates in both languages, parse defaults, dirty reports, Save, Cancel, Escape, Add One and
// the arrangement by the space available. Driven through the sheet where the sheet is part of the
// behaviour, and on its own where a test needs a slower parse.

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#ifndef Q_MOC_RUN
#include "bulk/BulkText.h"
#include "store/CatalogueIndex.h"
#include "support/SheetHarness.h"
#include "ui/AdaptiveDialog.h"
#include "ui/BulkImportView.h"
#include "ui/BulkPreviewLists.h"
#include "ui/BulkTextEditor.h"
#include "ui/DialogOverlay.h"
#include "ui/SheetState.h"
#endif

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace marlume;
using namespace marlume::test;

namespace {

// The tests read preview rows through these two roles, the caption and the keys. They repeat
// numbers the preview's model answers to, so both sides must change together.
constexpr int captionRole = Qt::UserRole;
constexpr int keysRole = Qt::UserRole + 1;

// Opens the bulk editor as the sidebar's entry does: with the user's shortcuts written out.
void openBulkEditor(SheetHarness& harness) {
    // With no shortcuts of the user's own the exported text is empty, and the editor opens empty.
    const std::string text = exportBulkText(harness.store->exportCustomShortcuts());
    harness.sheet->updateState([&text](SheetState& state) {
        state.bulkText = text;
        state.showingBulk = true;
    });
}

// Null while no bulk editor exists under root; previewCaughtUp() depends on that.
BulkImportView* bulkView(QWidget* root) {
    return root->findChild<BulkImportView*>("bulk-import");
}

QPlainTextEdit* textField(QWidget* root) {
    return root->findChild<QPlainTextEdit*>("bulk-text");
}

// Dereferences the lookup at once, so the bulk editor has to be open.
QString headerText(QWidget* root) {
    return root->findChild<QLabel*>("bulk-preview-header")->text();
}

// Hands out the model rather than the list, so tests can check row counts and roles without
// depending on what is scrolled into view.
QAbstractItemModel* previewRows(QWidget* root) {
    return root->findChild<QListView*>("bulk-preview-rows")->model();
}

QAbstractItemModel* previewErrors(QWidget* root) {
    return root->findChild<QListView*>("bulk-errors")->model();
}

QPushButton* button(QWidget* root, const char* name) {
    return root->findChild<QPushButton*>(name);
}

// Waits until the preview belongs to the text on screen.
bool previewCaughtUp(QWidget* root) {
    BulkImportView* view = bulkView(root);
    // False also when there is no editor yet, so QTRY_VERIFY can poll this from the start.
    return view != nullptr && view->previewTask().isCurrent();
}

// Replaces the whole text as a user would: select everything, then paste.
void replaceText(QPlainTextEdit* edit, const QString& text) {
    edit->selectAll();
    // Inserting replaces the selection, so an empty text clears the document.
    edit->insertPlainText(text);
}

// A parse the test can watch and hold: counts calls and how many run at once, and keeps the
// first `held` calls waiting until released. Shared with the worker, so it outlives the view.
struct ParseGate {
    std::atomic<int> calls{0};
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    // Set this before the editor opens, because the opening text is parsed too and takes the first
    // call number.
    std::atomic<int> held{0};
    // Starts with no permits: each held call blocks until the test releases one.
    QSemaphore release;

    static BulkParse parse(const std::shared_ptr<ParseGate>& gate) {
        return [gate](std::string_view text, std::string_view collection, std::string_view category) {
            const int now = ++gate->running;
            // Raises the peak to `now` unless another call has already raised it further. A failed
            // exchange reloads `most`, so the loop ends once the stored peak is at least `now`.
            // Two overlapping calls leave 2; calls that run in turn leave 1.
            int most = gate->mostAtOnce.load();
            while (now > most && !gate->mostAtOnce.compare_exchange_weak(most, now)) {
            }
            // calls++ gives the count before this call. With held at 1, the first call compares 0
            // < 1 and waits, the second compares 1 < 1 and goes on. The count rises before the
            // wait, so a test can see that a held parse has begun.
            if (gate->calls++ < gate->held.load())
                gate->release.acquire();
            // The arguments are views read only after the hold, so the caller has to keep their
            // texts alive until the parse returns.
            BulkImportPreview preview = parseBulkText(text, collection, category);
            // Lowered after the parsing, so once a call has begun, 0 means it is past both the
            // hold and the parser.
            --gate->running;
            return preview;
        };
    }
};

// The bulk editor on its own in a window, with every callback recorded.
struct BulkFixture {
    MemorySettingsStore settings;
    std::unique_ptr<ShortcutStore> store = std::make_unique<ShortcutStore>(settings);
    // Declared after the store and settings, so it is destroyed before them and takes the dialog,
    // its child, along while both still exist.
    QWidget host;
    // Only observes: the host owns the dialog once open() has parented it.
    QPointer<AdaptiveDialog> dialog;
    int dismissals = 0;
    int singleEntries = 0;
    std::vector<bool> dirtyReports;
    std::vector<std::string> texts;

    // Does by hand what the sheet does elsewhere: builds the dialog, gives it a parent and a size,
    // and shows it. Call it once per fixture; anything the view reads from the store when it is
    // built must be set before.
    void open(const std::string& text, BulkParse parse = parseBulkText) {
        BulkEditorActions actions;
        actions.singleEntry = [this] { ++singleEntries; };
        actions.textChanged = [this](const std::string& value) { texts.push_back(value); };
        DialogCallbacks callbacks;
        // Only counts, so nothing closes the dialog in response and a test can go on using it
        // after a dismissal.
        callbacks.dismiss = [this] { ++dismissals; };
        callbacks.dirtyChanged = [this](bool dirty) { dirtyReports.push_back(dirty); };
        host.resize(940, 780);
        dialog = makeBulkImportView(*store, text, actions, callbacks, std::move(parse));
        dialog->setParent(&host);
        // The dialog is told its space rather than finding it out, so this comes before it is
        // shown. The size equals the harness default.
        dialog->setAvailableSize(host.size());
        host.show();
        dialog->show();
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name plus _data fills a table
// first, and the test then runs once per row; QFETCH copies a column into a local variable and
// QTEST compares a value with the column it names. Tests that need the sheet's state or its
// overlay use SheetHarness, those that need their own parser or failing writes use BulkFixture.
class BulkImportTest : public QObject {
    Q_OBJECT

private slots:
    void insertExampleFillsAnEmptyEditor_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("firstGroup");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("header");
        QTest::newRow("English") << false << "Photoshop"
                                 << "Insert Example"
                                 << "Preview · 5";
        QTest::newRow("Korean") << true << "포토샵"
                                << "예제 넣기"
                                << "미리보기 · 5개";
    }
    void insertExampleFillsAnEmptyEditor() {
        QFETCH(bool, korean);
        QFETCH(QString, firstGroup);
        // Set before the harness, so the sheet is built in this language.
        const LanguageScope language(korean);
        SheetHarness harness;
        openBulkEditor(harness);
        QWidget* sheet = harness.sheet.get();
        QVERIFY(textField(sheet)->toPlainText().isEmpty());
        QPushButton* insert = button(sheet, "bulk-insert-example");
        QVERIFY(insert->isVisible());
        QTEST(insert->text(), "button");

        QTest::mouseClick(insert, Qt::LeftButton);
        // Checked without waiting: the button goes with the text, not with the preview that
        // follows later.
        QVERIFY(!insert->isVisible());
        QTRY_VERIFY(previewCaughtUp(sheet));
        QTEST(headerText(sheet), "header");
        QAbstractItemModel* rows = previewRows(sheet);
        QCOMPARE(rows->rowCount(), 5);
        int inFirst = 0;
        int inSecond = 0;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QString caption = rows->index(row, 0).data(captionRole).toString();
            // The separator is part of the prefix, so a group whose name merely starts the same is
            // not counted. The second group has the same name in both languages and needs no
            // column.
            inFirst += caption.startsWith(firstGroup + " › ") ? 1 : 0;
            inSecond += caption.startsWith("VS Code › ") ? 1 : 0;
        }
        QCOMPARE(inFirst, 3);
        QCOMPARE(inSecond, 2);
        QCOMPARE(rows->index(4, 0).data(keysRole).toString(), QString("⌘⇧p"));
        QVERIFY(button(sheet, "bulk-save")->isEnabled());

        // Emptying the text brings the button back.
        replaceText(textField(sheet), QString());
        QVERIFY(insert->isVisible());
    }

    // Opening parses once. The new line and the twelve typed characters are thirteen edits, yet
    // they add a single parse, for a total of 2.
    void typingQuicklyParsesOnceAfterThePause() {
        auto gate = std::make_shared<ParseGate>();
        BulkFixture fixture;
        fixture.open("Copy, cmd+c", ParseGate::parse(gate));
        QWidget* root = &fixture.host;
        QTRY_VERIFY(previewCaughtUp(root));
        QCOMPARE(gate->calls.load(), 1);

        QPlainTextEdit* edit = textField(root);
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "Paste, cmd+v");
        // Read straight after the last key, while the pause still runs: the header and Save
        // already treat the old preview as stale, though no second parse has begun.
        QCOMPARE(headerText(root), QString("Updating preview…"));
        QVERIFY(!button(root, "bulk-save")->isEnabled());
        QCOMPARE(gate->calls.load(), 1);

        QTRY_VERIFY(previewCaughtUp(root));
        QCOMPARE(headerText(root), QString("Preview · 2"));
        QVERIFY(button(root, "bulk-save")->isEnabled());
        // Waits out two more pauses, so a parse left over from one of the earlier keys would have
        // started and made the count 3.
        QTest::qWait(2 * BulkPreviewTask::pauseMilliseconds);
        QCOMPARE(gate->calls.load(), 2);
    }

    // A parse still running when the text changes again is never shown, and the next one waits
    // for it instead of running beside it.
    void aResultForAnOlderTextIsDropped() {
        auto gate = std::make_shared<ParseGate>();
        // Holds the opening parse only; the one for the changed text passes straight through.
        gate->held = 1;
        BulkFixture fixture;
        fixture.open("Slow, x", ParseGate::parse(gate));
        QWidget* root = &fixture.host;
        QStringList shownKeys;
        QAbstractItemModel* rows = previewRows(root);
        // Notes the first row's keys at every reset, so a stale "x" that was shown only for a
        // moment would still be caught.
        connect(rows, &QAbstractItemModel::modelReset, this,
                [&] { shownKeys << rows->index(0, 0).data(keysRole).toString(); });
        // From here the worker sits inside the parse of "Slow, x", which has been counted but not
        // finished.
        QTRY_COMPARE(gate->calls.load(), 1);

        QPlainTextEdit* edit = textField(root);
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, "y");
        // Long enough for the second parse to start if it did not wait for the first.
        QTest::qWait(2 * BulkPreviewTask::pauseMilliseconds);
        QCOMPARE(gate->calls.load(), 1);
        QCOMPARE(headerText(root), QString("Updating preview…"));

        gate->release.release();
        QTRY_VERIFY(previewCaughtUp(root));
        QCOMPARE(gate->calls.load(), 2);
        QCOMPARE(gate->mostAtOnce.load(), 1);
        QCOMPARE(shownKeys, QStringList{"xy"});
        // The opening text is not reported; the one typed key is, with the whole text.
        QCOMPARE(fixture.texts, std::vector<std::string>{"Slow, xy"});
    }

    void closingWhileAParseRunsDropsIt() {
        auto gate = std::make_shared<ParseGate>();
        gate->held = 1;
        auto fixture = std::make_unique<BulkFixture>();
        fixture->open("Slow, x", ParseGate::parse(gate));
        QTRY_COMPARE(gate->calls.load(), 1);
        // The worker is still blocked, and its permit comes only after this returns. Teardown that
        // waited for the parse would therefore hang here.
        fixture.reset();
        gate->release.release();
        QTRY_COMPARE(gate->running.load(), 0);
        // Runs events still queued now that the view is gone.
        settle();
    }

    void errorsListByLineAndBlockSave_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("error");
        QTest::newRow("English")
            << false << "Line 3: Use name, shortcut format. Make sure quotation marks are paired.";
        QTest::newRow("Korean") << true
                                << "3번째 줄: 이름, 단축키 형식인지 확인하세요. 따옴표는 쌍으로 입력하세요.";
    }
    void errorsListByLineAndBlockSave() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        BulkFixture fixture;
        // Headings count as lines, so the line without a comma is the third.
        fixture.open("# Tools\n## Edit\nno comma here\nUndo, cmd+z");
        QWidget* root = &fixture.host;
        QTRY_VERIFY(previewCaughtUp(root));
        QListView* errors = root->findChild<QListView*>("bulk-errors");
        QVERIFY(errors->isVisible());
        QCOMPARE(previewErrors(root)->rowCount(), 1);
        QTEST(previewErrors(root)->index(0, 0).data().toString(), "error");
        // The good line still shows in the preview, but nothing can be saved.
        QCOMPARE(previewRows(root)->rowCount(), 1);
        QVERIFY(!button(root, "bulk-save")->isEnabled());

        QTextCursor line(textField(root)->document()->findBlockByNumber(2));
        line.select(QTextCursor::BlockUnderCursor);
        line.removeSelectedText();
        QTRY_VERIFY(previewCaughtUp(root));
        QVERIFY(!errors->isVisible());
        QVERIFY(button(root, "bulk-save")->isEnabled());
    }

    void duplicatesAreCounted_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("line");
        QTest::newRow("English") << false << "Duplicates skipped: 1";
        QTest::newRow("Korean") << true << "중복 1개 제외";
    }
    void duplicatesAreCounted() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        BulkFixture fixture;
        // Both spellings parse to the same keys, so the second line repeats the first: one row is
        // kept and one is counted.
        fixture.open("Copy, ⌘C\nCopy, Cmd+C");
        QWidget* root = &fixture.host;
        QTRY_VERIFY(previewCaughtUp(root));
        auto* duplicates = root->findChild<QLabel*>("bulk-duplicates");
        QVERIFY(duplicates->isVisible());
        QTEST(duplicates->text(), "line");
        QCOMPARE(previewRows(root)->rowCount(), 1);

        replaceText(textField(root), "Copy, cmd+c");
        QTRY_VERIFY(previewCaughtUp(root));
        // With nothing skipped the line is hidden rather than shown with a 0.
        QVERIFY(!duplicates->isVisible());
    }

    void linesWithoutAPlaceGoToTheCategoryFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("caption");
        // A filter is either a key that groupKey() makes from collection and category, or the bare
        // name of a built-in category. The latter is stored in Korean and captioned in English
        // here.
        QTest::newRow("a user group")
            << QString::fromStdString(groupKey("Tools", "Brushes")) << "Tools › Brushes";
        QTest::newRow("a built-in category") << "텍스트 편집"
                                             << "Built-in › Text Editing";
        QTest::newRow("no filter") << QString() << "Custom › My Shortcuts";
    }
    void linesWithoutAPlaceGoToTheCategoryFilter() {
        QFETCH(QString, filter);
        BulkFixture fixture;
        fixture.store->beginEditing();
        // Set before open(): the view gets no filter as an argument, only the store to read it
        // from. An empty column leaves the filter unset.
        if (!filter.isEmpty())
            fixture.store->setCategory(filter.toStdString());
        fixture.open("X, x");
        QWidget* root = &fixture.host;
        QTRY_VERIFY(previewCaughtUp(root));
        QCOMPARE(previewRows(root)->rowCount(), 1);
        QTEST(previewRows(root)->index(0, 0).data(captionRole).toString(), "caption");
    }

    void dirtyFollowsTheOpeningText() {
        SheetHarness harness;
        // Gives the editor a text to open with, so the test shows that dirty means different from
        // that text, not merely filled.
        addUserShortcuts(
            *harness.store,
            {userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work"})});
        openBulkEditor(harness);
        QPlainTextEdit* edit = textField(harness.sheet.get());
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, "x");
        QTest::keyClicks(edit, "y");
        // Two edits but one report, because only a change of state is reported: "x" makes the text
        // dirty and "y" keeps it so.
        QCOMPARE(harness.dirtyReports, std::vector<bool>{true});
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The second Backspace restores the opening text; the first leaves "x" and reports
        // nothing.
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true, false}));
        // Replacing the text with the same text is no edit either.
        replaceText(edit, edit->toPlainText());
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true, false}));
    }

    // Cancel, Escape in the editor, and Escape reaching the sheet: all close the editor and apply
    // nothing, and the panel stays open.
    void closingWithoutSaveAppliesNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape in the editor") << "escape";
        QTest::newRow("Escape to the sheet") << "sheet";
    }
    void closingWithoutSaveAppliesNothing() {
        QFETCH(QString, path);
        SheetHarness harness;
        addUserShortcuts(
            *harness.store,
            {userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work"})});
        // A copy, so it still holds the old state when compared after closing.
        const ShortcutConfiguration before = harness.store->saved();
        openBulkEditor(harness);
        QWidget* sheet = harness.sheet.get();
        QPlainTextEdit* edit = textField(sheet);
        replaceText(edit, "# Other\nNew, cmd+n");
        // Waits until the new text could be saved, so that closing really throws away something
        // that would have applied.
        QTRY_VERIFY(previewCaughtUp(sheet));
        // The two Escape paths differ in the widget that gets the key: the text field, or the
        // sheet itself.
        if (path == "cancel")
            QTest::mouseClick(button(sheet, "bulk-cancel"), Qt::LeftButton);
        else if (path == "escape")
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!harness.sheet->state().showingBulk);
        QVERIFY(!child<DialogOverlay>(harness.sheet, "dialog-overlay")->isOpen(SheetDialog::BulkEditor));
        // Leaving the editor must not count as closing the panel too.
        QCOMPARE(harness.closes, 0);
        QVERIFY(!harness.store->pending());
        QVERIFY(harness.store->saved() == before);
        // The false comes from closing, as the text was never put back to what it was.
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true, false}));
    }

    void returnStartsANewLine() {
        SheetHarness harness;
        openBulkEditor(harness);
        QPlainTextEdit* edit = textField(harness.sheet.get());
        QTest::keyClicks(edit, "A, a");
        QTest::keyClick(edit, Qt::Key_Return);
        // Return and the keypad's Enter are separate keys in Qt, so both are tried. Each adds one
        // break, hence the empty line between A and B, and neither may press a button of the
        // dialog.
        QTest::keyClick(edit, Qt::Key_Enter);
        QTest::keyClicks(edit, "B, b");
        QCOMPARE(edit->toPlainText(), QString("A, a\n\nB, b"));
        QVERIFY(harness.sheet->state().showingBulk);
    }

    void saveAppliesWritesAndCloses() {
        SheetHarness harness;
        ShortcutStore& store = *harness.store;
        // Rebase keeps its line in the new text and Stash loses it, so one Save covers keeping,
        // removing and adding.
        const Shortcut kept =
            userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work"});
        const Shortcut removed =
            userShortcut({.title = "Stash", .keys = "⌘S", .category = "Git", .collection = "Work"});
        addUserShortcuts(store, {kept, removed});
        store.beginEditing();
        // The query and the filter are set only so that the test can see Save clear them.
        store.setQuery("re");
        settle();
        store.setCategory(groupKey("Work", "Git"));
        settle();
        openBulkEditor(harness);
        QWidget* sheet = harness.sheet.get();
        QPlainTextEdit* edit = textField(sheet);
        replaceText(edit, "# Work\n## Git\nRebase, ⌘R\nFetch, cmd+shift+f");
        QTRY_VERIFY(previewCaughtUp(sheet));
        // Edits flow back into the sheet's state as they are made, not first at Save.
        QCOMPARE(harness.sheet->state().bulkText,
                 std::string("# Work\n## Git\nRebase, ⌘R\nFetch, cmd+shift+f"));

        QTest::mouseClick(button(sheet, "bulk-save"), Qt::LeftButton);
        QVERIFY(!harness.sheet->state().showingBulk);
        // Emptied, so the text just saved does not linger in the state.
        QVERIFY(harness.sheet->state().bulkText.empty());
        QVERIFY(!store.hasUnsavedChanges());
        QVERIFY(!store.category());
        QCOMPARE(store.query(), std::string());
        std::vector<std::string> titles;
        for (const Shortcut& shortcut : store.saved().customizations)
            titles.push_back(shortcut.title + " " + shortcut.keys);
        // The text replaces the list: Stash is gone because its line is missing, and Fetch is
        // added with cmd+shift+f written as ⌘⇧f.
        QCOMPARE(titles, (std::vector<std::string>{"Rebase ⌘R", "Fetch ⌘⇧f"}));
        // The line that did not change has to be matched with the existing shortcut. Profiles list
        // what is visible by id, so a fresh id would lose the connection.
        QCOMPARE(store.saved().customizations.front().id, kept.id);
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true, false}));
    }

    void aFailedSaveKeepsTheEditorOpenWithTheError() {
        BulkFixture fixture;
        // Rows can still be staged in memory; only writing them out fails.
        fixture.settings.setFailWrites(true);
        fixture.open("");
        QWidget* root = &fixture.host;
        replaceText(textField(root), "New, cmd+n");
        QTRY_VERIFY(previewCaughtUp(root));
        auto* error = root->findChild<QLabel*>("bulk-save-error");
        QVERIFY(!error->isVisible());

        QTest::mouseClick(button(root, "bulk-save"), Qt::LeftButton);
        QCOMPARE(fixture.dismissals, 0);
        QVERIFY(fixture.store->saveError());
        // Polled, so the label may appear on a later turn of the event loop.
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->text(), QString::fromStdString(*fixture.store->saveError()));
        // The rows stay staged, and the text stays for another try.
        QVERIFY(fixture.store->hasUnsavedChanges());
        QCOMPARE(textField(root)->toPlainText(), QString("New, cmd+n"));

        fixture.settings.setFailWrites(false);
        // No edit comes between the two attempts: the same text and preview must be enough to save
        // again.
        QTest::mouseClick(button(root, "bulk-save"), Qt::LeftButton);
        QCOMPARE(fixture.dismissals, 1);
        // Success reports an empty text last, so the owner has nothing left over to reopen with.
        QCOMPARE(fixture.texts.back(), std::string());
        QVERIFY(!fixture.store->hasUnsavedChanges());
    }

    // The parser found nothing wrong but the store refuses a row: Save says so instead of
    // silently doing nothing.
    void aRowTheStoreRefusesIsReported() {
        BulkFixture fixture;
        // Ignores its input and returns a row without a title and no errors. Save is therefore
        // enabled, and the refusal can only come from the store. The row's fields are collection,
        // category, title and keys, in that order.
        fixture.open("Anything, x", [](std::string_view, std::string_view, std::string_view) {
            BulkImportPreview preview;
            preview.rows.push_back({"커스텀", "Work", "", "⌘X"});
            return preview;
        });
        QWidget* root = &fixture.host;
        QTRY_VERIFY(previewCaughtUp(root));
        QTest::mouseClick(button(root, "bulk-save"), Qt::LeftButton);
        QCOMPARE(fixture.dismissals, 0);
        // A refused row leaves nothing staged, unlike a failed write, which keeps its rows.
        QVERIFY(!fixture.store->pending());
        auto* error = root->findChild<QLabel*>("bulk-save-error");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QString("Some lines could not be applied. Check their names and shortcuts."));
        QTest::keyClicks(textField(root), "y");
        // The message spoke of the old text, so the next edit takes it down at once.
        QVERIFY(!error->isVisible());
    }

    void addOneHandsOverToTheShortcutEditor() {
        SheetHarness harness;
        harness.store->beginEditing();
        // The filter is what the new draft takes its category from.
        harness.store->setCategory(groupKey("Work", "Git"));
        openBulkEditor(harness);
        QTest::mouseClick(button(harness.sheet.get(), "bulk-add-one"), Qt::LeftButton);
        const SheetState& state = harness.sheet->state();
        QVERIFY(!state.showingBulk);
        QVERIFY(state.draft);
        // Without an original id the draft stands for a new shortcut, not a change to an existing
        // one.
        QVERIFY(!state.draft->originalID);
        QVERIFY(state.draft->title.empty());
        QCOMPARE(state.draft->collection, std::string("커스텀"));
        // The draft holds the whole group key as its category, while its collection is the stored
        // name for custom shortcuts, which stays Korean in an English interface.
        QCOMPARE(state.draft->category, groupKey("Work", "Git"));
        QVERIFY(!child<DialogOverlay>(harness.sheet, "dialog-overlay")->isOpen(SheetDialog::BulkEditor));
        QVERIFY(child<DialogOverlay>(harness.sheet, "dialog-overlay")->isOpen(SheetDialog::ShortcutEditor));
    }

    void previewGoesBesideOrBelowByTheSpaceAvailable_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        // Besides the default size, the rows stand on both sides of the threshold: 620 still fits
        // side by side, 619 does not.
        QTest::newRow("default") << 940 << true;
        QTest::newRow("at 620") << 620 << true;
        QTest::newRow("below 620") << 619 << false;
    }
    void previewGoesBesideOrBelowByTheSpaceAvailable() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        SheetHarness harness({width, 780});
        openBulkEditor(harness);
        QWidget* sheet = harness.sheet.get();
        QCOMPARE(bulkView(sheet)->isSideBySide(), sideBySide);
        AdaptiveDialog* dialog =
            child<DialogOverlay>(harness.sheet, "dialog-overlay")->dialog(SheetDialog::BulkEditor);
        // At most 680 wide, otherwise 32 less than the sheet: 940 gives 680, 620 gives 588 and 619
        // gives 587. The threshold of 620 is thus met by the sheet's width, not the dialog's.
        QCOMPARE(dialog->width(), std::min(680, width - 32));
        QWidget* editor = bulkView(sheet)->editor();
        QWidget* preview = sheet->findChild<QListView*>("bulk-preview-rows");
        // Polled until the layout has settled, since the rectangles below are only meaningful
        // after that. The heights are the same in both arrangements.
        QTRY_VERIFY(editor->height() == 250 && preview->height() == 235);
        // Both are mapped to the sheet, because positions relative to different parents could not
        // be compared.
        const QRect editorArea(editor->mapTo(sheet, QPoint(0, 0)), editor->size());
        const QRect previewArea(preview->mapTo(sheet, QPoint(0, 0)), preview->size());
        if (sideBySide) {
            QCOMPARE(previewArea.width(), 230);
            // QRect::right() is the last column inside the rectangle, hence the extra 1. An editor
            // ending at column 99 and a preview starting at 116 are 116 - 99 - 1 = 16 apart.
            QCOMPARE(previewArea.left() - editorArea.right() - 1, 16);
        } else {
            QVERIFY(previewArea.top() > editorArea.bottom());
            QCOMPARE(previewArea.left(), editorArea.left());
        }

        // The sheet narrowing or widening across the threshold rearranges the open editor.
        harness.sheet->resize(sideBySide ? 600 : 700, 780);
        // 600 and 700 lie on opposite sides of 620, so each row ends in the other arrangement.
        // There is no wait, so the resize itself has to rearrange the view.
        QCOMPARE(bulkView(sheet)->isSideBySide(), !sideBySide);
    }

    void editorIsLabelledAndKeyboardReachable() {
        SheetHarness harness;
        openBulkEditor(harness);
        QWidget* sheet = harness.sheet.get();
        QPlainTextEdit* edit = textField(sheet);
        QCOMPARE(edit->accessibleName(), QString("Custom shortcut editor"));
        // Polled because focus may arrive only after the window has become active. Everything
        // below starts from it.
        QTRY_VERIFY(edit->hasFocus());
        // Tab follows the layout: from the text to the buttons below it, Add One above it.
        const auto tabTo = [&](Qt::Key key) {
            // Goes to whichever widget has focus, not to the text field, so each call carries on
            // from where the last one landed.
            QTest::keyClick(QApplication::focusWidget(), key);
            return QApplication::focusWidget()->objectName();
        };
        QCOMPARE(tabTo(Qt::Key_Tab), QString("bulk-insert-example"));
        // Tab moved the focus and did not end up in the text as a character.
        QVERIFY(edit->toPlainText().isEmpty());
        QCOMPARE(tabTo(Qt::Key_Tab), QString("bulk-cancel"));
        // Puts the focus back by hand, so that Backtab starts from the text as well.
        edit->setFocus(Qt::TabFocusReason);
        QCOMPARE(tabTo(Qt::Key_Backtab), QString("bulk-add-one"));

        // With text, Insert Example is gone and Save can be reached once the preview is current.
        QTest::keyClicks(edit, "Marmot, cmd+m");
        auto* save = sheet->findChild<QPushButton*>("bulk-save");
        // Tab passes over disabled buttons, so Save has to be enabled before the order is checked.
        QTRY_VERIFY(save->isEnabled());
        edit->setFocus(Qt::TabFocusReason);
        QCOMPARE(tabTo(Qt::Key_Tab), QString("bulk-cancel"));
        QCOMPARE(tabTo(Qt::Key_Tab), QString("bulk-save"));
    }

    // The editor keeps its own copy of the text edit by edit; any drift would parse something
    // other than what is on screen.
    void textCopyFollowsEveryKindOfEdit() {
        BulkTextEditor editor;
        editor.setText("first\nsecond");
        QPlainTextEdit* edit = editor.textEdit();
        editor.show();
        // Compares the raw form, in which Qt parts blocks with U+2029 and leaves special
        // characters alone, so no conversion can hide a difference.
        const auto inStep = [&] { return editor.rawText() == edit->document()->toRawText(); };

        QTest::keyClicks(edit, "abc");
        QVERIFY(inStep());
        // Splits a block and joins it again, so both edits touch a separator rather than plain
        // characters.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(inStep());
        auto* mime = new QMimeData;
        // Mixes CR LF, a lone CR and a line separator. The document may turn these into other
        // characters on the way in, so the copy has to follow what the document holds, not what
        // was pasted.
        mime->setText(QString::fromUtf8("p\r\nq\rr\u2028s"));
        // The clipboard takes ownership of the object, so the test must not delete it.
        QApplication::clipboard()->setMimeData(mime);
        edit->paste();
        QVERIFY(inStep());
        edit->moveCursor(QTextCursor::Start);
        edit->paste();
        QVERIFY(inStep());
        // Undo and redo change the text with no typing or pasting to watch, so the copy has to
        // follow the document itself.
        edit->undo();
        edit->undo();
        QVERIFY(inStep());
        edit->redo();
        QVERIFY(inStep());
        edit->selectAll();
        edit->cut();
        QVERIFY(inStep());
        // A Qt document keeps one empty block even with all text gone, while the copy has to count
        // as empty.
        QVERIFY(editor.isEmpty());
        edit->insertPlainText("x\ny\nz");
        edit->moveCursor(QTextCursor::Start);
        // Selects "x" and its break, so Delete joins nothing and leaves "y" and "z" on two lines.
        edit->moveCursor(QTextCursor::Down, QTextCursor::KeepAnchor);
        QTest::keyClick(edit, Qt::Key_Delete);
        QVERIFY(inStep());
        // text() gives the bulk form with newlines, where rawText() has block separators.
        QCOMPARE(editor.text(), std::string("y\nz"));
    }

    void editorTextBecomesBulkText_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("text");
        // U+2029 ends a block and U+2028 breaks a line inside one. Both look like a new line on
        // screen, so both have to become one for the parser.
        QTest::newRow("lines") << QString::fromUtf8("a\u2029b") << "a\nb";
        QTest::newRow("line separator shown as a break") << QString::fromUtf8("a\u2028b") << "a\nb";
        // QTextDocument::toPlainText() would turn this into an ordinary space, so the conversion
        // has to start from the raw text.
        QTest::newRow("no-break space kept")
            << QString::fromUtf8("a\u00a0b") << QString::fromUtf8("a\u00a0b");
        QTest::newRow("Korean") << QString::fromUtf8("이동 도구, v") << QString::fromUtf8("이동 도구, v");
    }
    void editorTextBecomesBulkText() {
        QFETCH(QString, raw);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(bulkTextFromEditor(raw)), text);
    }

    void captionsNameBuiltInPlacesInTheInterfaceLanguage_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("caption");
        // Built-in places are stored under their Korean names in either language, and only the
        // caption translates them.
        QTest::newRow("English built-in") << false << "기본"
                                          << "텍스트 편집"
                                          << "Built-in › Text Editing";
        QTest::newRow("Korean built-in") << true << "기본"
                                         << "텍스트 편집"
                                         << "기본 › 텍스트 편집";
        // The same category name under the custom collection stays as it is: it is the user's own
        // word there, even where it matches a built-in one.
        QTest::newRow("English custom") << false << "커스텀"
                                        << "텍스트 편집"
                                        << "Custom › 텍스트 편집";
        QTest::newRow("user group") << false << "Photoshop"
                                    << "Tools"
                                    << "Photoshop › Tools";
    }
    void captionsNameBuiltInPlacesInTheInterfaceLanguage() {
        QFETCH(bool, korean);
        QFETCH(QString, collection);
        QFETCH(QString, category);
        const LanguageScope language(korean);
        const BulkImportRow row{collection.toStdString(), category.toStdString(), "T", "K"};
        QTEST(bulkRowCaption(row), "caption");
    }
};

// Supplies main() with an application object and runs the slots above. The include after it is
// needed because a Q_OBJECT class defined in a .cpp file gets its moc output from there.
QTEST_MAIN(BulkImportTest)
#include "bulk_import_test.moc"
