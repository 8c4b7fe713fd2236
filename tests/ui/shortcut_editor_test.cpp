// The shortcut editor driven through its real widgets over a sheet: fields, Save and Delete, the
// symbol buttons, the pull-downs, the key recorder fed with Qt key events, the unsaved-edits
// reports and the quit prompt they lead to.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// moc cannot read the C++20 standard headers that the core pulls in, and needs none of them.
#ifndef Q_MOC_RUN
#include "model/Catalog.h"
#include "shell/AppDelegate.h"
#include "shell/SheetPanel.h"
#include "store/CatalogueIndex.h"
#include "store/ConfigurationPersistence.h"
#include "store/ShortcutDraft.h"
#include "support/SheetHarness.h"
#include "ui/DialogOverlay.h"
#include "ui/ListCanvas.h"
#include "ui/PencilButton.h"
#include "ui/RowGeometry.h"
#include "ui/SearchField.h"
#include "ui/SheetHeader.h"
#include "ui/SheetState.h"
#include "ui/ShortcutList.h"
#include "ui/ShortcutRow.h"
#include "ui/VisibilitySwitch.h"
#endif

using namespace marlume;
using namespace marlume::test;

namespace {

// The open editor's widgets, found by name.
struct Editor {
    // Stays null when openEditor finds no open editor. The other members go through it unchecked,
    // so a test that isn't sure the editor is open compares it with nullptr first.
    QWidget* view = nullptr;

    // Searches all descendants of the editor by class and object name together, so a widget that
    // has the name but another class counts as missing. The warning is printed before the caller
    // gets the null pointer, which tells a reader of the log which name was wanted.
    template <typename Widget = QWidget>
    Widget* find(const char* name) const {
        auto* widget = view->findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr)
            qWarning("no widget %s in the editor", name);
        return widget;
    }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QString title() const { return find<QLabel>("dialog-title")->text(); }
    // The visible hint label stands for the recorder's state. isVisible() also needs every parent
    // to be shown, so this reads false for an editor whose window is hidden.
    bool recording() const { return find<QLabel>("editor-recording-hint")->isVisible(); }

    // Replaces the field's text as typing would (non-ASCII symbols included).
    void type(const char* name, const QString& text) const {
        QLineEdit* line = field(name);
        // Focus moves first, as it would for a user. Tests that later send keys to the focused
        // widget depend on where the last type() call left it.
        line->setFocus();
        line->selectAll();
        // insert() replaces the selection made just above, so the field ends up holding exactly
        // this text. With an empty string it simply clears the field, which the empty rows of
        // saveNeedsAllFourFields and reportsUnappliedEdits use.
        line->insert(text);
    }
    // Looked up as QAbstractButton so that one helper serves both push buttons and tool buttons.
    void click(const char* name) const { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    void startRecording() const {
        click("editor-record");
        // QVERIFY in a helper returns from the helper alone. The test is marked as failed, but the
        // calling test function runs on to its next line.
        QVERIFY(recording());
    }
    // The menu entries of a pull-down as they are when it opens.
    QList<QAction*> menuEntries(const char* name) const {
        QMenu* menu = find<QToolButton>(name)->menu();
        // Emitting the signal by hand runs whatever is connected to it without showing the menu,
        // which would otherwise take over the input and have to be dismissed again.
        emit menu->aboutToShow();
        return menu->actions();
    }
};

// Returns a fresh handle to the editor that is open now. Handles taken before another editor was
// opened point to a widget that may be deleted here, so tests assign the result over their old
// one.
Editor openEditor(SheetHarness& harness) {
    settle();
    // A replaced editor goes once control returns to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The search must come after the deferred deletions. A replaced editor has the same object
    // name, and findChild could return the dying one.
    Editor editor{harness.sheet->findChild<QWidget*>(QStringLiteral("shortcut-editor"))};
    if (editor.view == nullptr)
        qWarning("the editor is not open");
    return editor;
}

// Calls the sheet directly instead of clicking a button, so tests of the editor don't depend on
// how the list or header offers the command.
Editor addShortcut(SheetHarness& harness) {
    harness.sheet->startNewShortcut();
    return openEditor(harness);
}

Editor editShortcut(SheetHarness& harness, const std::string& id) {
    harness.sheet->editShortcut(id);
    return openEditor(harness);
}

// Returns null with a warning when no live row shows the id. Fetch the row again after anything
// that may rebuild the list, as rowPencilOpensTheEditor does once the editor has closed.
ShortcutRow* rowFor(SheetHarness& harness, const std::string& id) {
    for (ShortcutRow* row : child<ListCanvas>(harness.sheet, "shortcut-list-content")->liveRows()) {
        if (row->content().id == id)
            return row;
    }
    qWarning("no row for %s", id.c_str());
    return nullptr;
}

// Asks for both halves: a draft in the sheet's state and the dialog on the overlay. A negated
// check therefore passes as soon as either is gone, while a positive one proves that they agree.
bool editorOpen(SheetHarness& harness) {
    return harness.sheet->state().draft.has_value() &&
           child<DialogOverlay>(harness.sheet, "dialog-overlay")->isOpen(SheetDialog::ShortcutEditor);
}

// A key press as the window system delivers it: first offered as a shortcut, then to the widget
// with the keyboard focus.
void press(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    // Focus is read once, so the release goes to the widget that got the press even if the press
    // moved the focus. Without an active window there is no focus widget, and the check below ends
    // the helper.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    // With true for a press, simulateEvent sends a shortcut override and tries the shortcut map
    // before it delivers the key event. That is what lets the recorder tests see whether a window
    // shortcut would have fired.
    QTest::simulateEvent(focus, true, key, modifiers, text, false);
    QTest::simulateEvent(focus, false, key, modifiers, text, false);
}

// A key press carrying the X key code, read through the keymap of the XKB layout in the
// environment (the offscreen platform has no display keymap).
void pressNative(quint32 xKeycode, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    // The key is unknown and the text empty, so the recorded result can come only from the native
    // scan code. sendEvent delivers straight to the widget and skips the shortcut stage that
    // press() goes through.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, modifiers, xKeycode, 0, 0, QString());
    QApplication::sendEvent(focus, &event);
}

// Sets the variables from which libxkbcommon takes its default keymap names, for as long as the
// object lives. The destructor unsets all five and doesn't bring back values they held before.
class XkbLayoutScope {
public:
    explicit XkbLayoutScope(const QByteArray& layout) {
        qputenv("XKB_DEFAULT_RULES", "evdev");
        qputenv("XKB_DEFAULT_MODEL", "pc105");
        qputenv("XKB_DEFAULT_LAYOUT", layout);
        // Variant and options are set to empty so that values from the machine running the tests
        // can't alter the keymap.
        qputenv("XKB_DEFAULT_VARIANT", "");
        qputenv("XKB_DEFAULT_OPTIONS", "");
    }
    ~XkbLayoutScope() {
        for (const char* name : {"XKB_DEFAULT_RULES", "XKB_DEFAULT_MODEL", "XKB_DEFAULT_LAYOUT",
                                 "XKB_DEFAULT_VARIANT", "XKB_DEFAULT_OPTIONS"})
            qunsetenv(name);
    }
    // A copy would unset the variables in its own destructor while the first object still relies
    // on them.
    XkbLayoutScope(const XkbLayoutScope&) = delete;
    XkbLayoutScope& operator=(const XkbLayoutScope&) = delete;
};

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data supplies rows. Each run builds its own harness or delegate, so stores, drafts and counters
// don't carry over between tests or rows. Object names such as "editor-keys" are the contract with
// the widgets: renaming one there breaks the lookups here.
class ShortcutEditorTest : public QObject {
    Q_OBJECT

private slots:
    void textsInBothLanguages_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("addTitle");
        QTest::addColumn<QString>("editTitle");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("cancelRecording");
        QTest::addColumn<QString>("insertCommand");
        QTest::addColumn<QString>("defaultCategory");
        QTest::newRow("English") << false << "Add Shortcut"
                                 << "Edit Shortcut"
                                 << "Record Shortcut"
                                 << "Cancel Recording"
                                 << "Insert ⌘"
                                 << "My Shortcuts";
        QTest::newRow("Korean") << true << "단축키 추가"
                                << "단축키 편집"
                                << "키보드로 입력"
                                << "입력 취소"
                                << "⌘ 입력"
                                << "내 단축키";
    }
    void textsInBothLanguages() {
        QFETCH(bool, korean);
        // Declared before the harness, so the widgets are built with the language already set, and
        // the scope ends only after they are destroyed.
        const LanguageScope language(korean);
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        // QTEST compares with the column of that name in the current row, which is why only the
        // language flag is fetched above.
        QTEST(editor.title(), "addTitle");
        QTEST(editor.field("editor-category")->text(), "defaultCategory");
        QCOMPARE(editor.field("editor-collection")->text(),
                 korean ? QStringLiteral("커스텀") : QStringLiteral("Custom"));
        QTEST(editor.button("editor-record")->text(), "record");
        QTEST(editor.find("editor-insert-command")->toolTip(), "insertCommand");
        QVERIFY(!editor.recording());
        editor.startRecording();
        QTEST(editor.button("editor-record")->text(), "cancelRecording");

        // Opens an edit while the previous editor is still recording, so this also covers
        // replacing an editor in that state.
        harness.sheet->editShortcut(builtInShortcuts().front().id);
        editor = openEditor(harness);
        QTEST(editor.title(), "editTitle");
    }

    // In edit mode each row's pencil, between its keys and its switch, opens the editor on it.
    void rowPencilOpensTheEditor_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("label");
        QTest::newRow("English") << false << "Edit Rebase";
        QTest::newRow("Korean") << true << "Rebase 편집";
    }
    void rowPencilOpensTheEditor() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        SheetHarness harness;
        const Shortcut own =
            userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work Apps"});
        addUserShortcuts(*harness.store, {own});
        settle();
        // Outside edit mode the pencil exists but is hidden. The lookup has to succeed here, and
        // only visibility changes when editing begins.
        QVERIFY(!child<PencilButton>(rowFor(harness, own.id), "shortcut-edit")->isVisible());

        harness.store->beginEditing();
        settle();
        ShortcutRow* row = rowFor(harness, own.id);
        PencilButton* pencil = child<PencilButton>(row, "shortcut-edit");
        QVERIFY(pencil->isVisible());
        QTEST(pencil->accessibleName(), "label");
        // The expected layout is computed afresh from the current font size, the row's real width
        // and the same title and keys, so the check holds for any font or window size.
        const RowGeometry geometry(harness.store->currentPreferences().fontSize, true);
        const RowLayout layout = geometry.layout(row->width(), geometry.advances("Rebase", "⌘R"));
        // Both comparisons are strict: the pencil starts to the right of the keys' last pixel and
        // ends to the left of the switch's first.
        QVERIFY(pencil->geometry().left() > layout.keys.right());
        QVERIFY(pencil->geometry().right() <
                child<VisibilitySwitch>(row, "shortcut-visibility")->geometry().left());

        QTest::mouseClick(pencil, Qt::LeftButton);
        Editor editor = openEditor(harness);
        QVERIFY(editor.view != nullptr);
        // value_or turns a missing id into an empty string, so a draft opened as a new shortcut
        // fails the comparison instead of reading an empty optional.
        QCOMPARE(harness.sheet->state().draft->originalID.value_or(""), own.id);
        QCOMPARE(editor.field("editor-name")->text(), QStringLiteral("Rebase"));
        QCOMPARE(editor.field("editor-keys")->text(), QStringLiteral("⌘R"));

        // From the keyboard: Return on the focused row.
        QTest::keyClick(editor.field("editor-name"), Qt::Key_Escape);
        settle();
        QVERIFY(!editorOpen(harness));
        // Looked up again because the list may have made new rows while the editor was open.
        row = rowFor(harness, own.id);
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Return);
        editor = openEditor(harness);
        QVERIFY(editor.view != nullptr);
        QCOMPARE(harness.sheet->state().draft->originalID.value_or(""), own.id);
    }

    void insertButtonsAppendTheirSymbolInOrder() {
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        // The field keeps what was typed as it stands. The clicks then add ⌘ and ⇧ in click order,
        // giving "ctrl+⌘⇧"; the text isn't turned into symbols or sorted at this stage.
        editor.type("editor-keys", "ctrl+");
        editor.click("editor-insert-command");
        editor.click("editor-insert-shift");
        QCOMPARE(editor.field("editor-keys")->text(), QStringLiteral("ctrl+⌘⇧"));

        QStringList symbols;
        for (const char* name :
             {"editor-insert-shift", "editor-insert-control", "editor-insert-option", "editor-insert-command",
              "editor-insert-return", "editor-insert-delete", "editor-insert-tab"})
            symbols << editor.find<QAbstractButton>(name)->text();
        QCOMPARE(symbols.join(QString()), QStringLiteral("⇧⌃⌥⌘↩⌫⇥"));
    }

    void insertWhileRecordingEndsTheRecording() {
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        editor.startRecording();
        // While recording, the field is disabled, so a key press can't be typed into it as well as
        // recorded.
        QVERIFY(!editor.field("editor-keys")->isEnabled());
        // One click does two things: it stops the recorder, which gives the field and the button
        // label back, and it inserts the symbol. The field was empty, so only "⌥" is left and
        // nothing from the recorder.
        editor.click("editor-insert-option");
        QVERIFY(!editor.recording());
        QVERIFY(editor.field("editor-keys")->isEnabled());
        QCOMPARE(editor.button("editor-record")->text(), QStringLiteral("Record Shortcut"));
        QCOMPARE(editor.field("editor-keys")->text(), QStringLiteral("⌥"));
    }

    // Each row spoils at most one field. The blank rows use spaces or a tab, which must count as
    // empty just as "" does.
    void saveNeedsAllFourFields_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("all four") << "Rebase"
                                  << "⌘R"
                                  << "Git"
                                  << "Branches" << true;
        QTest::newRow("no name") << ""
                                 << "⌘R"
                                 << "Git"
                                 << "Branches" << false;
        QTest::newRow("blank name") << "  "
                                    << "⌘R"
                                    << "Git"
                                    << "Branches" << false;
        QTest::newRow("no keys") << "Rebase"
                                 << ""
                                 << "Git"
                                 << "Branches" << false;
        QTest::newRow("blank keys") << "Rebase"
                                    << "\t"
                                    << "Git"
                                    << "Branches" << false;
        QTest::newRow("no app group") << "Rebase"
                                      << "⌘R"
                                      << ""
                                      << "Branches" << false;
        QTest::newRow("no category") << "Rebase"
                                     << "⌘R"
                                     << "Git"
                                     << " " << false;
    }
    void saveNeedsAllFourFields() {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, collection);
        QFETCH(QString, category);
        QFETCH(bool, enabled);
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        // A new draft already has an app group and a category filled in, so at this point it is
        // the empty name and keys that hold Save back.
        QVERIFY(!editor.button("editor-save")->isEnabled());
        editor.type("editor-name", name);
        editor.type("editor-keys", keys);
        // Typing replaces the preset app group, so the "no app group" row really empties the
        // field.
        editor.type("editor-collection", collection);
        editor.type("editor-category", category);
        QCOMPARE(editor.button("editor-save")->isEnabled(), enabled);
    }

    // Return does nothing until the draft may be saved; then it commits, saves and closes.
    void returnSavesOnlyAFilledDraft() {
        SheetHarness harness;
        harness.store->beginEditing();
        // A search that would hide the new shortcut. Saving has to clear it, which the empty query
        // further down confirms.
        harness.store->setQuery("zzz");
        Editor editor = addShortcut(harness);
        editor.type("editor-keys", "cmd+shift+4");
        editor.type("editor-collection", "Work Apps");
        // The name is still empty, so Return must neither close the dialog nor stage anything in
        // the store.
        QTest::keyClick(editor.field("editor-keys"), Qt::Key_Return);
        settle();
        QVERIFY(editorOpen(harness));
        QVERIFY(!harness.store->hasUnsavedChanges());

        editor.type("editor-name", "Capture");
        QTest::keyClick(editor.field("editor-name"), Qt::Key_Return);
        settle();
        QVERIFY(!editorOpen(harness));
        // Nothing stays pending although edit mode was on: saving from the editor also writes the
        // configuration, unlike Delete, which only stages its change.
        QVERIFY(!harness.store->hasUnsavedChanges());
        QCOMPARE(harness.store->query(), std::string());
        const auto& saved = harness.store->saved().customizations;
        QCOMPARE(saved.size(), std::size_t(1));
        // The commit turns the typed names into symbols: "cmd+shift+4" becomes ⌘, ⇧ and 4, in the
        // order typed.
        QCOMPARE(saved.front().keys, std::string("⌘⇧4"));
        QCOMPARE(saved.front().title, std::string("Capture"));
        QCOMPARE(saved.front().collection.value_or(""), std::string("Work Apps"));
        // The category was never typed, so this is the preset one from the new draft.
        QCOMPARE(saved.front().category, std::string("My Shortcuts"));
        QVERIFY(harness.settings.data(configurationKey).has_value());
    }

    // A rejected commit and a failed write both keep the dialog open with one red message.
    void saveFailuresShowInRed_data() {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<bool>("failWrites");
        QTest::addColumn<QString>("message");
        QTest::newRow("new category in Built-in")
            << "Built-in" << false
            << "Use an existing category for Built-in shortcuts. For a new category, enter an app group "
               "name too.";
        QTest::newRow("write fails") << "Work Apps" << true << QString::fromStdString(saveErrorMessage());
    }
    void saveFailuresShowInRed() {
        QFETCH(QString, collection);
        QFETCH(bool, failWrites);
        SheetHarness harness;
        // Set before the editor opens, so the write that Save attempts is the one that fails.
        harness.settings.setFailWrites(failWrites);
        Editor editor = addShortcut(harness);
        QVERIFY(!editor.find<QLabel>("editor-message")->isVisible());
        editor.type("editor-name", "Capture");
        editor.type("editor-keys", "⌘4");
        editor.type("editor-collection", collection);
        editor.type("editor-category", "Nowhere");
        editor.click("editor-save");
        settle();
        QVERIFY(editorOpen(harness));
        auto* message = editor.find<QLabel>("editor-message");
        QVERIFY(message->isVisible());
        QTEST(message->text(), "message");
        // The typed values survive the failure, so the user can correct them and press Save again.
        QCOMPARE(editor.field("editor-name")->text(), QStringLiteral("Capture"));
    }

    void deleteOnlyForTheUsersOwnShortcuts() {
        SheetHarness harness;
        const Shortcut own =
            userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work Apps"});
        addUserShortcuts(*harness.store, {own});
        harness.store->beginEditing();

        Editor editor = addShortcut(harness);
        // isHidden() reports the button's own flag and ignores its parents, so the result doesn't
        // depend on whether the dialog has been shown yet.
        QVERIFY(editor.button("editor-delete")->isHidden());
        editor = editShortcut(harness, builtInShortcuts().front().id);
        QVERIFY(editor.button("editor-delete")->isHidden());
        editor = editShortcut(harness, own.id);
        QVERIFY(!editor.button("editor-delete")->isHidden());
        QCOMPARE(editor.field("editor-collection")->text(), QStringLiteral("Work Apps"));

        // Taken after the shortcut was added, so it is the baseline that the staged deletion must
        // leave alone.
        const auto storedBefore = harness.settings.data(configurationKey);
        editor.click("editor-delete");
        settle();
        QVERIFY(!editorOpen(harness));
        QVERIFY(harness.store->catalogue()->item(own.id) == nullptr);
        // Delete takes the item out of the catalogue at once but only as an unsaved change. The
        // stored bytes stay the same, and reverting brings the shortcut back.
        QVERIFY(harness.store->hasUnsavedChanges());
        QVERIFY(harness.settings.data(configurationKey) == storedBefore);
        harness.store->revertChanges();
        QVERIFY(harness.store->catalogue()->item(own.id) != nullptr);
    }

    // An unchanged built-in shows its English name and keeps its stored one on Save.
    void editingABuiltInKeepsItsStoredTitle() {
        SheetHarness harness;
        const Shortcut& builtIn = builtInShortcuts().front();
        Editor editor = editShortcut(harness, builtIn.id);
        // The field shows the display title, which need not equal the stored title. Saving with
        // only the keys changed must not write the display form over the stored one, as the
        // comparison with builtIn.title checks below.
        QCOMPARE(editor.field("editor-name")->text(), QString::fromStdString(displayTitle(builtIn)));
        QCOMPARE(editor.field("editor-collection")->text(), QStringLiteral("Built-in"));
        QCOMPARE(editor.field("editor-category")->text(),
                 QString::fromStdString(displayCategory(builtIn.category)));
        editor.type("editor-keys", "⌃⌥P");
        editor.click("editor-save");
        settle();
        QVERIFY(!editorOpen(harness));
        const Shortcut* saved = harness.store->catalogue()->item(builtIn.id);
        QVERIFY(saved != nullptr);
        QCOMPARE(saved->title, builtIn.title);
        QCOMPARE(saved->keys, std::string("⌃⌥P"));
    }

    void choosingACategorySetsBothFields() {
        SheetHarness harness;
        addUserShortcuts(
            *harness.store,
            {userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work Apps"})});
        Editor editor = addShortcut(harness);

        // The app group menu offers the user's own groups only, so the one group added gives one
        // entry and "Built-in" isn't among them.
        const QList<QAction*> groups = editor.menuEntries("editor-collection-menu");
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.front()->text(), QStringLiteral("Work Apps"));

        const QList<QAction*> categories = editor.menuEntries("editor-category-menu");
        // The category menu lists the built-in categories first and then the user's, so one user
        // category makes the count one more than the built-in ones. Each label carries its group,
        // because a category name alone doesn't say which group it belongs to.
        QCOMPARE(categories.size(), qsizetype(builtInCategories().size() + 1));
        QCOMPARE(categories.front()->text(),
                 QStringLiteral("Built-in · ") + QString::fromStdString(englishCategoryNames().front()));
        QCOMPARE(categories.back()->text(), QStringLiteral("Work Apps · Git"));
        categories.back()->trigger();
        QCOMPARE(editor.field("editor-collection")->text(), QStringLiteral("Work Apps"));
        QCOMPARE(editor.field("editor-category")->text(), QStringLiteral("Git"));

        // The entries are asked for again rather than taken from the earlier list, since opening
        // the menu may rebuild its actions.
        editor.menuEntries("editor-category-menu").front()->trigger();
        QCOMPARE(editor.field("editor-collection")->text(), QStringLiteral("Built-in"));
        QCOMPARE(editor.field("editor-category")->text(),
                 QString::fromStdString(englishCategoryNames().front()));
    }

    void aNewShortcutStartsInTheFilteredCategory() {
        SheetHarness harness;
        addUserShortcuts(
            *harness.store,
            {userShortcut({.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = "Work Apps"})});
        harness.store->beginEditing();
        // The filter is a key made of group and category, and the new draft must split it back
        // into its two fields.
        harness.store->setCategory(groupKey("Work Apps", "Git"));
        Editor editor = addShortcut(harness);
        QCOMPARE(editor.field("editor-collection")->text(), QStringLiteral("Work Apps"));
        QCOMPARE(editor.field("editor-category")->text(), QStringLiteral("Git"));

        // A built-in category cannot take new shortcuts: the first app group gets them.
        harness.sheet->updateState([](SheetState& state) { state.draft.reset(); });
        // The filter is now the plain built-in category without a group. The draft keeps that
        // category's name but places it in "Work Apps", so the two fields come from different
        // sources.
        harness.store->setCategory(builtInCategories().front());
        editor = addShortcut(harness);
        QCOMPARE(editor.field("editor-collection")->text(), QStringLiteral("Work Apps"));
        QCOMPARE(editor.field("editor-category")->text(),
                 QString::fromStdString(englishCategoryNames().front()));
    }

    void newShortcutReplacesTheBulkEditor() {
        SheetHarness harness;
        // Puts the sheet in the bulk state directly, so the test needs no clicks to get there.
        harness.sheet->updateState([](SheetState& state) { state.showingBulk = true; });
        harness.sheet->startNewShortcut();
        const SheetState& state = harness.sheet->state();
        QVERIFY(!state.showingBulk);
        QVERIFY(state.draft.has_value());
        // An absent original id marks the draft as new; an edit carries the id of the shortcut it
        // changes.
        QVERIFY(!state.draft->originalID.has_value());
        // The draft holds the Korean default name, while the English row of textsInBothLanguages
        // sees "Custom" in the field. The stored name and the shown one are separate, so code that
        // compares groups must use the stored one.
        QCOMPARE(state.draft->collection, std::string("커스텀"));
        QVERIFY(state.draft->title.empty() && state.draft->keys.empty());
        // Copied as a string, because the next call replaces the draft it is read from.
        const std::string first = state.draft->id;
        // A second new shortcut replaces the open editor; closing the first must not take the
        // second's draft with it.
        harness.sheet->startNewShortcut();
        QVERIFY(harness.sheet->state().draft.has_value());
        QVERIFY(harness.sheet->state().draft->id != first);
        const auto* overlay = child<DialogOverlay>(harness.sheet, "dialog-overlay");
        QVERIFY(overlay->isOpen(SheetDialog::ShortcutEditor));
        // The overlay must show the second draft. Comparing the subject with the id catches a
        // dialog that stayed open on the first one.
        QCOMPARE(overlay->subject(SheetDialog::ShortcutEditor), harness.sheet->state().draft->id);
    }

    // Qt key events fed to the recording editor, and the key text they leave in the field.
    void recordsTheNextKeyPress_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("recorded");
        // Row values must have exactly the column's type. The lambda converts a single modifier
        // such as Qt::MetaModifier to the flags type, which a lone enumerator isn't.
        const auto mods = [](Qt::KeyboardModifiers m) { return m; };
        // Shift turns the 4 key into a dollar sign in both key and text, yet the digit is
        // recorded, since Shift is already named by ⇧.
        QTest::newRow("Super+Shift+4")
            << int(Qt::Key_Dollar) << mods(Qt::MetaModifier | Qt::ShiftModifier) << "$"
            << "⇧⌘4";
        QTest::newRow("Ctrl+Alt+Space")
            << int(Qt::Key_Space) << mods(Qt::ControlModifier | Qt::AltModifier) << " "
            << "⌃⌥Space";
        QTest::newRow("Super+Left") << int(Qt::Key_Left) << mods(Qt::MetaModifier) << ""
                                    << "⌘←";
        QTest::newRow("Up") << int(Qt::Key_Up) << mods(Qt::NoModifier) << ""
                            << "↑";
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << mods(Qt::ShiftModifier) << ""
                                    << "⇧↓";
        QTest::newRow("F5") << int(Qt::Key_F5) << mods(Qt::NoModifier) << ""
                            << "F5";
        QTest::newRow("Shift+Escape") << int(Qt::Key_Escape) << mods(Qt::ShiftModifier) << ""
                                      << "⇧Esc";
        QTest::newRow("plain A") << int(Qt::Key_A) << mods(Qt::NoModifier) << "a"
                                 << "A";
        QTest::newRow("Shift+1 names the digit") << int(Qt::Key_Exclam) << mods(Qt::ShiftModifier) << "!"
                                                 << "⇧1";
        // The text is a Hangul letter but the key is A, so the key decides and the Latin letter is
        // recorded.
        QTest::newRow("Hangul on the A key") << int(Qt::Key_A) << mods(Qt::MetaModifier) << "ㅁ"
                                             << "⌘A";
        // The full upper-case form of ß is the two letters SS, so it has to stay as it is, while é
        // in the next row becomes É.
        QTest::newRow("sharp s stays") << int(Qt::Key_ssharp) << mods(Qt::NoModifier) << "ß"
                                       << "ß";
        QTest::newRow("e acute upper-cased") << int(Qt::Key_Eacute) << mods(Qt::NoModifier) << "é"
                                             << "É";
        // The panel's own shortcuts are recorded, not acted on.
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << mods(Qt::ControlModifier) << "\x13"
                                << "⌃S";
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << mods(Qt::ControlModifier) << "\x06"
                                << "⌃F";
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << mods(Qt::ControlModifier) << "\x11"
                                << "⌃Q";
        QTest::newRow("Return") << int(Qt::Key_Return) << mods(Qt::NoModifier) << "\r"
                                << "↩";
    }
    void recordsTheNextKeyPress() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        SheetHarness harness;
        harness.store->beginEditing();
        // Leaves an unsaved change in the store on purpose. If a recorded Ctrl+S or Return also
        // saved, the change would no longer be pending and the check at the end would notice.
        harness.store->hideAllShortcuts();
        // Whatever the window would do with the combination, it must not happen.
        int fired = 0;
        // A second shortcut on the sheet for the very combination under test. If the recorder
        // doesn't claim the press at the override stage, either signal counts it; the ambiguous
        // one covers combinations the window already uses itself.
        QShortcut probe(QKeySequence(QKeyCombination(modifiers, Qt::Key(key))), harness.sheet.get());
        connect(&probe, &QShortcut::activated, this, [&] { ++fired; });
        connect(&probe, &QShortcut::activatedAmbiguously, this, [&] { ++fired; });
        Editor editor = addShortcut(harness);
        // With the name and keys filled in and the other two preset, the draft could be saved. The
        // Return row therefore shows that Return is recorded rather than saving the draft.
        editor.type("editor-name", "Capture");
        editor.type("editor-keys", "old");
        editor.startRecording();

        // Keys without a name leave the recorder waiting: a lone modifier, a held-down repeat.
        press(Qt::Key_Shift, Qt::ShiftModifier);
        // The last argument marks the event as an auto-repeat, as sent by a key already held down
        // when recording began.
        QTest::simulateEvent(QApplication::focusWidget(), true, Qt::Key_B, Qt::NoModifier, "b", true);
        QVERIFY(editor.recording());
        // The old keys stay in the field until a press is accepted, so ignored events leave no
        // trace.
        QCOMPARE(editor.field("editor-keys")->text(), QStringLiteral("old"));

        press(key, modifiers, text);
        QVERIFY(!editor.recording());
        QTEST(editor.field("editor-keys")->text(), "recorded");
        settle();
        QVERIFY(editorOpen(harness));
        // From here on each check rules out a side effect: the staged change is still pending, no
        // customization was saved, the search field didn't take the focus, the probe stayed silent
        // and no close was counted.
        QVERIFY(harness.store->hasUnsavedChanges());
        QVERIFY(harness.store->saved().customizations.empty());
        QVERIFY(!child<QLineEdit>(harness.sheet, "search-text")->hasFocus());
        QCOMPARE(fired, 0);
        QCOMPARE(harness.closes, 0);
    }

    // Key presses with the X key code go through the keymap of the layout in use.
    void recordsKeysOfTheCurrentLayout_data() {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<uint>("xKeycode");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("recorded");
        const auto mods = [](Qt::KeyboardModifiers m) { return m; };
        QTest::newRow("us Super+Shift+4")
            << QByteArray("us") << 13u << mods(Qt::MetaModifier | Qt::ShiftModifier) << "⇧⌘4";
        QTest::newRow("us Ctrl+Alt+Space")
            << QByteArray("us") << 65u << mods(Qt::ControlModifier | Qt::AltModifier) << "⌃⌥Space";
        QTest::newRow("de sharp s") << QByteArray("de") << 20u << mods(Qt::NoModifier) << "ß";
        QTest::newRow("de Z on the US Y key") << QByteArray("de") << 29u << mods(Qt::MetaModifier) << "⌘Z";
        QTest::newRow("de Shift+7 names the digit")
            << QByteArray("de") << 16u << mods(Qt::ShiftModifier) << "⇧7";
    }
    void recordsKeysOfTheCurrentLayout() {
        QFETCH(QByteArray, layout);
        QFETCH(uint, xKeycode);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Set before the harness and the recorder exist, so any keymap they load is for this row's
        // layout, and removed only after they are gone.
        const XkbLayoutScope keymap(layout);
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        editor.startRecording();
        pressNative(xKeycode, modifiers);
        QVERIFY(!editor.recording());
        QTEST(editor.field("editor-keys")->text(), "recorded");
    }

    // The first Escape ends the recording only; the second closes the dialog, staging nothing.
    void escapeEndsRecordingThenClosesTheDialog() {
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        // Gives the field a value beforehand, so a cancelled recording can be seen to leave it
        // alone rather than just leaving it empty.
        editor.type("editor-keys", "⌘K");
        editor.startRecording();
        press(Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(!editor.recording());
        QCOMPARE(editor.field("editor-keys")->text(), QStringLiteral("⌘K"));
        settle();
        QVERIFY(editorOpen(harness));
        // The recorder has to consume the whole press. If Escape travelled on, it would close the
        // dialog in the same stroke.
        QCOMPARE(harness.closes, 0);

        press(Qt::Key_Escape, Qt::NoModifier);
        settle();
        QVERIFY(!editorOpen(harness));
        // The second Escape closes the dialog alone; the sheet beneath it stays open, so the
        // counter is still zero.
        QCOMPARE(harness.closes, 0);
        QVERIFY(!harness.store->hasUnsavedChanges());
    }

    // Keys for another window, or while the panel is not the active window, are left alone.
    void recordsOnlyFromTheActivePanel() {
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        editor.startRecording();
        // Has no parent, so it becomes a window of its own in the same application and can take
        // activation away from the panel.
        QLineEdit other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The letter has to arrive in the other window. A recorder that took key events for the
        // whole application would swallow it and stop.
        QTest::keyClick(&other, Qt::Key_X);
        QCOMPARE(other.text(), QStringLiteral("x"));
        QVERIFY(editor.recording());
        // This key goes straight to a widget inside the panel while another window is active. It
        // must be ignored as well, so the owning widget alone isn't enough for a press to count.
        QTest::keyClick(editor.button("editor-record"), Qt::Key_B);
        QVERIFY(editor.recording());
        QCOMPARE(editor.field("editor-keys")->text(), QString());
    }

    void closingStopsRecording() {
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        editor.startRecording();
        // Cancel is clicked with the recorder still running, so closing has to stop it without a
        // key press ending it first.
        editor.click("editor-cancel");
        settle();
        QVERIFY(!editorOpen(harness));
        // No recorder is left listening: the next key reaches the search field.
        QLineEdit* search = child<QLineEdit>(harness.sheet, "search-text");
        search->setFocus();
        QTest::keyClicks(search, "ab");
        QCOMPARE(search->text(), QStringLiteral("ab"));
    }

    // Dirty only while the draft differs from how it opened; never dirty once closed.
    void reportsUnappliedEdits() {
        SheetHarness harness;
        Editor editor = addShortcut(harness);
        // Opening an editor by itself reports nothing, so the list starts empty.
        QVERIFY(harness.dirtyReports.empty());
        editor.type("editor-name", "C");
        editor.type("editor-name", "Co");
        // Reports come on changes of state, not per edit: "C" makes the draft dirty, and "Co" adds
        // no second entry.
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true}));
        editor.type("editor-name", "");
        // Emptying the name brings the draft back to how it opened, so it counts as clean again
        // although it was edited.
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true, false}));
        editor.click("editor-insert-command");
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true, false, true}));
        QTest::keyClick(editor.field("editor-keys"), Qt::Key_Escape);
        settle();
        QVERIFY(!editorOpen(harness));
        // Closing a dirty draft reports false once, which leaves the listener with no stale
        // warning.
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true, false, true, false}));

        // A new draft starts clean even while the previous one was dirty.
        editor = addShortcut(harness);
        editor.type("editor-name", "X");
        // Replaces the dirty draft without closing it first. One more true for "X" and one false
        // for the fresh draft complete the expected list.
        harness.sheet->startNewShortcut();
        settle();
        QCOMPARE(harness.dirtyReports, (std::vector<bool>{true, false, true, false, true, false}));
    }

    // Quitting with edits in the editor asks first; Keep Editing leaves the dialog as it was.
    void quitWithEditorEditsAsksAndKeepsEditing() {
        MemorySettingsStore settings;
        AppDelegate delegate(settings);
        delegate.finishLaunching();
        // Presentation may take some turns of the event loop, so this polls until it is done or
        // the time limit passes.
        QTRY_VERIFY(delegate.isPresented());
        auto* sheet = delegate.panel()->findChild<ShortcutSheet*>();
        QVERIFY(sheet != nullptr);
        delegate.store().beginEditing();
        // Stages a change in the store besides the text in the editor, so the test can also show
        // that Keep Editing neither saves nor drops it.
        delegate.store().hideAllShortcuts();
        const auto storedBefore = settings.data(configurationKey);
        sheet->startNewShortcut();
        settle();
        auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("editor-name"));
        QVERIFY(name != nullptr);
        name->setFocus();
        QTest::keyClicks(name, "Half typed");

        QString message;
        QStringList buttons;
        // Queued before requestQuit(), which doesn't return until the message box is answered. The
        // timer fires inside the box's own event loop, reads it and clicks a button.
        QTimer::singleShot(0, this, [&] {
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(alert != nullptr);
            message = alert->text();
            for (QAbstractButton* button : alert->buttons())
                buttons << button->text();
            // The names were collected in the order of alert->buttons(), so an index in one list
            // fits the other. Answering the box here is what lets requestQuit() return.
            alert->buttons().value(buttons.indexOf("Keep Editing"))->click();
        });
        delegate.requestQuit();
        QCOMPARE(message, QStringLiteral("You have unsaved edits."));
        QVERIFY(buttons.contains("Keep Editing") && buttons.contains("Quit Without Saving"));
        QVERIFY(delegate.isPresented());
        // Compares pointers as well as text: the same field must still be there, not a rebuilt
        // editor filled with the same words.
        QCOMPARE(sheet->findChild<QLineEdit*>(QStringLiteral("editor-name")), name);
        QCOMPARE(name->text(), QStringLiteral("Half typed"));
        QVERIFY(delegate.store().hasUnsavedChanges());
        QVERIFY(settings.data(configurationKey) == storedBefore);
    }
};

// Creates the QApplication, needed by widget tests, and runs the class. The generated moc file is
// included below because a class with Q_OBJECT is declared in this source file rather than in a
// header.
QTEST_MAIN(ShortcutEditorTest)
#include "shortcut_editor_test.moc"
