// Walks the accessibility tree of the running panel as assistive technology sees it: the panel
// is a window with its title, every control has its label, rows read their keys in words, and
// acting through the accessibility interface (turning a switch, setting the search text) changes
// the store exactly as the mouse and keyboard do.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#ifndef Q_MOC_RUN
#include "model/Catalog.h"
#include "model/SpokenKeys.h"
#include "shell/AppDelegate.h"
#include "shell/SheetPanel.h"
#include "store/SettingsStore.h"
#include "support/LanguageScope.h"
#include "ui/ShortcutRow.h"
#endif

#include <memory>
#include <optional>
#include <vector>

using marlume::AppDelegate;

namespace {

// A snapshot of one accessible element. Role, name and visibility are copied when the tree is
// collected and do not follow later changes, so a test collects again after it acts. The interface
// pointer is live and belongs to Qt, so nothing here deletes it, and it must not be used once its
// widget is gone.
struct Node {
    QAccessible::Role role;
    QString name;
    bool visible;
    QAccessibleInterface* interface;
};

// What a screen reader announces a control as: its name, or for a combo box (named by its current
// entry on Linux) the label that points at it.
QString label(QAccessibleInterface* interface) {
    if (interface->role() == QAccessible::ComboBox) {
        // The loop returns in its first pass: the first label found gives the name. A combo box
        // without one falls through to its own text below.
        for (const auto& [other, relation] : interface->relations(QAccessible::Label))
            return other->text(QAccessible::Name);
    }
    return interface->text(QAccessible::Name);
}

// Walks depth first and adds the descendants of parent, not parent itself, so the panel is missing
// from its own tree. Hidden elements are kept with visible set to false, and their children are
// still visited, which leaves the filtering to the callers.
void collect(QAccessibleInterface* parent, std::vector<Node>& nodes) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // An interface may return null for a child it cannot provide, and reading its role would
        // crash.
        if (child == nullptr)
            continue;
        // Added before its own children, so a container comes ahead of its contents and find()
        // meets the outer element first when both match.
        nodes.push_back({child->role(), label(child), !child->state().invisible, child});
        collect(child, nodes);
    }
}

bool isShortcutRow(const Node& node) {
    // Recognises a row by its widget class, because other list items could share its role.
    // qobject_cast gives null for a null object, so an interface without a QObject is simply not a
    // row.
    return node.visible && qobject_cast<marlume::ShortcutRow*>(node.interface->object()) != nullptr;
}

// Failure text for QVERIFY2: one line for each visible node, with the role in hexadecimal. A Save
// button, role 0x2b, reads 2b "Save".
QString describe(const std::vector<Node>& nodes) {
    QStringList lines;
    for (const Node& node : nodes) {
        if (node.visible)
            lines << QStringLiteral("%1 \"%2\"").arg(int(node.role), 0, 16).arg(node.name);
    }
    return lines.join('\n');
}

// An unknown id gives an empty title. The control name built from it then matches nothing, so the
// caller's null check fails rather than a wrong control being used.
std::string shortcutTitle(const char* id) {
    for (const marlume::Shortcut& shortcut : marlume::builtInShortcuts()) {
        if (shortcut.id == id)
            return marlume::displayTitle(shortcut);
    }
    return {};
}

} // namespace

// Each test, and each data row, launches its own delegate over a new settings store, so a change
// staged in one cannot reach the next.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and data row, also after a failed one. The delegate was built
    // on a reference to the settings, so it goes first; the language scope stays until the
    // interface is gone.
    void cleanup() {
        delegate_.reset();
        settings_.reset();
        language_.reset();
    }

    void panelIsAWindowWithItsTitle_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << false << "Marlume";
        QTest::newRow("Korean") << true << "마를룸 · Marlume";
    }
    void panelIsAWindowWithItsTitle() {
        QFETCH(bool, korean);
        QFETCH(QString, title);
        launch(korean);
        // The panel is queried directly because tree() starts at its children.
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(delegate_->panel());
        QCOMPARE(panel->role(), QAccessible::Window);
        QCOMPARE(panel->text(QAccessible::Name), title);
    }

    void browsingControlsCarryTheirLabels_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // Found through label(), which reads the label pointing at the combo box instead of its
        // current entry.
        QTest::newRow("profile picker") << false << int(QAccessible::ComboBox) << "Select profile";
        QTest::newRow("search field") << false << int(QAccessible::EditableText) << "Search shortcuts";
        QTest::newRow("edit button") << false << int(QAccessible::Button) << "All Shortcuts · Edit";
        QTest::newRow("close button") << false << int(QAccessible::Button) << "Close window";
        QTest::newRow("app menu") << false << int(QAccessible::ButtonMenu) << "App menu";
        QTest::newRow("row") << false << int(QAccessible::ListItem) << "Copy, Command C";
        QTest::newRow("row with a sequence")
            << false << int(QAccessible::ListItem) << "Capture Window, Shift Command 4 then Space";
        QTest::newRow("Korean search field") << true << int(QAccessible::EditableText) << "단축키 검색";
        QTest::newRow("Korean row") << true << int(QAccessible::ListItem) << "복사, 커맨드 C";
    }
    void browsingControlsCarryTheirLabels() {
        QFETCH(bool, korean);
        QFETCH(int, role);
        QFETCH(QString, name);
        launch(korean);
        const std::vector<Node> nodes = tree();
        // The match is exact on role and name and skips hidden nodes. On failure the message lists
        // what was visible instead.
        QVERIFY2(find(nodes, QAccessible::Role(role), name) != nullptr, qPrintable(describe(nodes)));
    }

    void everyRowIsAListItemNamedWithItsKeys() {
        launch(false);
        QAccessibleInterface* list = nullptr;
        for (const Node& node : tree()) {
            // No break here: if several lists are visible, the last one in tree order is used.
            if (node.role == QAccessible::List && node.visible)
                list = node.interface;
        }
        QVERIFY(list != nullptr);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* child = list->child(i);
            // Looks at direct children of the list and passes over those with another role, so
            // they do not count as rows.
            if (child->role() == QAccessible::ListItem && !child->state().invisible) {
                QVERIFY(child->state().focusable);
                names << child->text(QAccessible::Name);
            }
        }
        // The count and the loop below complete each other: the loop finds a missing name, while
        // the count catches an extra row, or one row standing in for two shortcuts that read the
        // same.
        QCOMPARE(names.size(), qsizetype(marlume::builtInShortcuts().size()));
        for (const marlume::Shortcut& shortcut : marlume::builtInShortcuts()) {
            const QString expected = QString::fromStdString(marlume::displayTitle(shortcut) + ", " +
                                                            marlume::spokenKeys(shortcut.keys));
            QVERIFY2(names.contains(expected), qPrintable(expected));
        }
    }

    void editingControlsCarryTheirLabels_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("revert") << false << int(QAccessible::Button) << "Revert Changes";
        QTest::newRow("save") << false << int(QAccessible::Button) << "Save";
        QTest::newRow("done") << false << int(QAccessible::Button) << "Done";
        QTest::newRow("row switch") << false << int(QAccessible::CheckBox) << "Show Copy in menu bar";
        QTest::newRow("row pencil") << false << int(QAccessible::Button) << "Edit Copy";
        QTest::newRow("Korean row pencil") << true << int(QAccessible::Button) << "복사 편집";
        QTest::newRow("group button") << false << int(QAccessible::Button) << "Hide All Screenshots";
        QTest::newRow("Korean group button") << true << int(QAccessible::Button) << "화면 캡처 전체 숨기기";
        QTest::newRow("Korean row switch") << true << int(QAccessible::CheckBox) << "복사 메뉴 막대에 표시";
    }
    void editingControlsCarryTheirLabels() {
        QFETCH(bool, korean);
        QFETCH(int, role);
        QFETCH(QString, name);
        launch(korean);
        delegate_->store().beginEditing();
        // The store was changed directly, and the sheet follows through the event loop, so tree()
        // at this point could still show the browsing view.
        const std::vector<Node> nodes = settledTree();
        QVERIFY2(find(nodes, QAccessible::Role(role), name) != nullptr, qPrintable(describe(nodes)));
    }

    void turningASwitchStagesTheChange() {
        launch(false);
        delegate_->store().beginEditing();
        const QString name = QString::fromStdString("Show " + shortcutTitle("copy") + " in menu bar");
        QAccessibleInterface* toggle = find(settledTree(), QAccessible::CheckBox, name);
        QVERIFY(toggle != nullptr);
        QVERIFY(toggle->state().checked);
        QVERIFY(
            toggle->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

        // The checks that follow read the store without turning the event loop, so the toggle
        // action has to reach it before doAction returns.
        toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!delegate_->store().currentConfiguration().profiles[0].contains("copy"));
        QVERIFY(delegate_->store().configurationIsDirty());
        // Collected again after the sheet has caught up, rather than trusting the earlier pointer
        // across the change.
        toggle = find(settledTree(), QAccessible::CheckBox, name);
        QVERIFY(!toggle->state().checked);

        // Pressing (as some readers do for check boxes) turns it back the same way.
        toggle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(delegate_->store().currentConfiguration().profiles[0].contains("copy"));
        // Turning the switch back clears the dirty state: a configuration that equals the saved
        // one counts as unchanged, even after two edits.
        QVERIFY(!delegate_->store().configurationIsDirty());
    }

    void pressingAPencilOpensTheEditor() {
        launch(false);
        delegate_->store().beginEditing();
        QAccessibleInterface* pencil =
            find(settledTree(), QAccessible::Button, QString::fromStdString("Edit " + shortcutTitle("copy")));
        QVERIFY(pencil != nullptr);
        pencil->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press is animated: the click follows a moment later.
        QTRY_VERIFY(find(settledTree(), QAccessible::EditableText, "Name") != nullptr);
        // Plain tree() is enough, since the successful wait above has already let the sheet
        // settle.
        QVERIFY(find(tree(), QAccessible::EditableText, "Shortcut") != nullptr);
    }

    void settingTheSearchTextFilters() {
        launch(false);
        QAccessibleInterface* search = find(tree(), QAccessible::EditableText, "Search shortcuts");
        QVERIFY(search != nullptr);
        // Goes through the accessibility interface, as dictation would. The query is compared at
        // once, so it must be set synchronously; the rows need settledTree().
        search->setText(QAccessible::Value, QStringLiteral("match style"));
        QCOMPARE(delegate_->store().query(), std::string("match style"));
        QStringList rows;
        for (const Node& node : settledTree()) {
            if (isShortcutRow(node))
                rows << node.name;
        }
        QCOMPARE(rows, QStringList{"Paste and Match Style, Option Shift Command V"});

        search->setText(QAccessible::Value, QString());
        QCOMPARE(delegate_->store().query(), std::string());
    }

private:
    // The language is set before the delegate exists, so that the interface is built in it, and
    // the settings are created first because the delegate refers to them. The panel is shown from
    // the event loop after finishLaunching(), hence the wait.
    void launch(bool korean) {
        language_.emplace(korean);
        settings_ = std::make_unique<marlume::MemorySettingsStore>();
        delegate_ = std::make_unique<AppDelegate>(*settings_);
        delegate_->finishLaunching();
        QTRY_VERIFY(delegate_->isPresented());
        QCoreApplication::processEvents();
    }

    std::vector<Node> tree() const {
        std::vector<Node> nodes;
        collect(QAccessible::queryAccessibleInterface(delegate_->panel()), nodes);
        return nodes;
    }

    // The tree after the sheet has followed the store's last change.
    std::vector<Node> settledTree() const {
        // Work that one turn queues, such as a zero timer, may not run until the next, so a single
        // turn might return a half-updated tree.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        return tree();
    }

    // Returns the first visible match in tree order, or null. The result points to Qt's interface
    // and not into nodes, so passing a temporary such as settledTree() is fine.
    static QAccessibleInterface* find(const std::vector<Node>& nodes, QAccessible::Role role,
                                      const QString& name) {
        for (const Node& node : nodes) {
            if (node.role == role && node.name == name && node.visible)
                return node.interface;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so this declaration order gives the same teardown as
    // cleanup().
    std::optional<marlume::test::LanguageScope> language_;
    std::unique_ptr<marlume::MemorySettingsStore> settings_;
    std::unique_ptr<AppDelegate> delegate_;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
