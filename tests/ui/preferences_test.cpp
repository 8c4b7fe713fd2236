// The settings screen inside the sheet: values shown, sliders and toggles staging through the store,
// Reset Appearance, the preview box, and how the screen takes the list's place in edit mode.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_MOC_RUN
#include "shell/AutostartEntry.h"
#include "support/SheetHarness.h"
#include "ui/EditBar.h"
#include "ui/Glass.h"
#include "ui/ListCanvas.h"
#include "ui/PreferenceValues.h"
#include "ui/PreferencesView.h"
#include "ui/PreviewBox.h"
#include "ui/SearchField.h"
#include "ui/SheetHeader.h"
#include "ui/SheetState.h"
#include "ui/ShortcutList.h"
#include "ui/ShortcutRow.h"
#endif

#include <cmath>

using namespace marlume;
using namespace marlume::test;

namespace {

// Edit mode on the settings screen, as the app menu's Settings… opens it.
PreferencesView* openSettings(SheetHarness& harness) {
    // Edit mode and the flag are both needed: with showingSettings alone the list stays on screen,
    // as settingsScreenBelongsToEditMode checks.
    harness.store->beginEditing();
    harness.sheet->updateState([](SheetState& state) { state.showingSettings = true; });
    settle();
    return child<PreferencesView>(harness.sheet, "preferences-view");
}

// Looks a widget up by type and object name together, so the right name with the wrong Widget type
// also gives null. The warning names the missing control just before the caller uses the null
// pointer, as most callers use the result unchecked.
template <typename Widget>
Widget* control(PreferencesView* view, const char* name) {
    auto* widget = view->findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr)
        qWarning("no control %s", name);
    return widget;
}

// Takes the stem shared by a slider and its label: "font-size" reads the label "font-size-value".
// The temporary string behind c_str() lives until the whole expression ends, so the pointer stays
// valid during the lookup.
QString valueText(PreferencesView* view, const char* name) {
    return control<QLabel>(view, (std::string(name) + "-value").c_str())->text();
}

QString footerStatus(SheetHarness& harness) {
    return harness.sheet->findChild<QLabel*>("footer-status")->text();
}

// A sheet whose store starts at login through an autostart entry in a temporary folder.
struct AutostartHarness {
    // Member order matters: members are destroyed in reverse, so the harness with its store goes
    // first, then the entry, and the folder on disk last.
    QTemporaryDir dir;
    // The "autostart" folder is only named here, not created.
    // failedWriteShowsTheReasonAndStaysStaged relies on that to put a plain file at the same path.
    AutostartEntry entry{dir.filePath("autostart"), "/usr/bin/marlume"};
    SheetHarness harness;

    // The store is handed the address of a member, so the entry must stay attached only while this
    // fixture exists.
    AutostartHarness() { harness.store->setLoginStartup(&entry); }
    // A destructor body runs before any member is destroyed, so the store drops the pointer while
    // both it and the entry still exist.
    ~AutostartHarness() { harness.store->setLoginStartup(nullptr); }
    EditBar* editBar() const { return child<SheetHeader>(harness.sheet, "sheet-header")->editBar(); }
};

} // namespace

// QTest runs each private slot as a test. A slot ending in _data fills a table first, and the slot
// of the same name then runs once per row. Tests that need a sheet build their own harness, so
// staged changes don't carry over from one test or row to the next.
class PreferencesTest : public QObject {
    Q_OBJECT

private slots:
    void valueTextsCutTowardZero_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("13 pt") << "points" << 13.0 << "13 pt";
        QTest::newRow("13.9 pt cut") << "points" << 13.9 << "13 pt";
        // Tells cutting from flooring: flooring -20.5 would give -21, cutting toward zero gives
        // -20.
        QTest::newRow("negative cut toward zero") << "column" << -20.5 << "-20 pt";
        // Zero is a word only for the column width, where it means no change. Row spacing 0 reads
        // "0 pt" in the slider test below.
        QTest::newRow("column 0 is Default") << "column" << 0.0 << "Default";
        QTest::newRow("column -60") << "column" << -60.0 << "-60 pt";
        QTest::newRow("column 30") << "column" << 30.0 << "30 pt";
        QTest::newRow("opacity 0.4 is 40, not 39") << "percent" << 0.4 << "40%";
        // In doubles this sum falls just below the literal 0.4, yet it must still read 40%.
        // Together with the 0.657 row, which must not round up to 66%, it limits percentText to
        // forgiving rounding noise and nothing larger.
        QTest::newRow("opacity 0.35 + 0.05") << "percent" << 0.35 + 0.05 << "40%";
        QTest::newRow("opacity 0.657 cut") << "percent" << 0.657 << "65%";
        QTest::newRow("opacity 1") << "percent" << 1.0 << "100%";
    }
    void valueTextsCutTowardZero() {
        QFETCH(QString, kind);
        QFETCH(double, value);
        // Any kind other than "points" or "column" goes to percentText, so a misspelt kind in a
        // new row would be checked as a percentage.
        const QString text = kind == "points"   ? pointsText(value)
                             : kind == "column" ? columnWidthText(value)
                                                : percentText(value);
        QTEST(text, "expected");
    }

    // The numbers are indexes into the scales array of the test below, so rows and array must keep
    // the same order. Index 3 also switches on the percent text check there.
    void everySliderPositionIsAnExactStep_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("text size") << 0;
        QTest::newRow("column width") << 1;
        QTest::newRow("row spacing") << 2;
        QTest::newRow("opacity") << 3;
    }
    void everySliderPositionIsAnExactStep() {
        QFETCH(int, scale);
        const SliderScale scales[] = {fontSizeScale, columnWidthScale, rowSpacingScale, opacityScale};
        const SliderScale& s = scales[scale];
        // positions() is the last position, not a count, hence the <=. Text size runs from 0 to 9
        // for 11 to 20 pt, which is ten stops.
        for (int position = 0; position <= s.positions(); ++position) {
            const double value = s.value(position);
            // Steps are counted in whole units and divided once, so no error builds up along the
            // slider. Opacity position 1 is 35 + 1 * 5 = 40 units, and 40 / 100 gives the same
            // double as the literal 0.4, which adding 0.05 to 0.35 does not.
            const int units = s.minimum + position * s.step;
            // Shown as the decimal it stands for, and found again at the same position.
            QCOMPARE(value, units / s.unitsPerValue);
            // The way back must find the same position for every step. If it came out one lower, a
            // slider set from its own stored value would slip back a step.
            QCOMPARE(s.position(value), position);
            if (scale == 3)
                QCOMPARE(percentText(value), QString::number(units) + "%");
        }
        // Values off the grid or out of range land on the nearest position inside it.
        QCOMPARE(s.position(s.value(0) - 1000), 0);
        // The upper end is clamped to the last position itself, not one past it.
        QCOMPARE(s.position(s.value(s.positions()) + 1000), s.positions());
        // NaN compares false with everything, so ordinary range checks don't catch it. It has to
        // end at the lowest position.
        QCOMPARE(s.position(std::nan("")), 0);
    }

    void previewWidthFollowsTheOfferedWidthAndColumnChange_data() {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("width");
        // With 620 offered the box has room for its base width of 330, and the column change is
        // added to that: 330 + 100 = 430 and 330 - 60 = 270.
        QTest::newRow("620, delta 0") << 620.0 << 0.0 << 330.0;
        QTest::newRow("620, delta 100") << 620.0 << 100.0 << 430.0;
        QTest::newRow("620, delta -60") << 620.0 << -60.0 << 270.0;
        // Taking off the same 56 as in the next row would leave 200 - 56 = 144, so the lower limit
        // of 180 decides.
        QTest::newRow("200 is at least 180") << 200.0 << 0.0 << 180.0;
        // Here the offered width is the limit: 300 - 56 = 244, which is less than the 330 the box
        // would otherwise take.
        QTest::newRow("300 less padding") << 300.0 << 0.0 << 244.0;
    }
    void previewWidthFollowsTheOfferedWidthAndColumnChange() {
        QFETCH(double, available);
        QFETCH(double, delta);
        QTEST(previewBoxWidth(available, delta), "width");
    }

    void defaultsShownWithNoStoredPreferences_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("columnDefault");
        QTest::newRow("English") << false << "Default";
        QTest::newRow("Korean") << true << "기본";
    }
    void defaultsShownWithNoStoredPreferences() {
        QFETCH(bool, korean);
        // Declared before the harness so the language is already set when the widgets are built,
        // and is still set when they are destroyed.
        const LanguageScope language(korean);
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        QVERIFY(view);
        QCOMPARE(valueText(view, "font-size"), QString("13 pt"));
        QTEST(valueText(view, "column-width"), "columnDefault");
        QCOMPARE(valueText(view, "row-spacing"), QString("4 pt"));
        QCOMPARE(valueText(view, "opacity"), QString("65%"));
        // Start at login is left out because its toggle follows the autostart entry, not the
        // preferences.
        for (const char* toggle :
             {"hover-highlight-toggle", "menu-bar-icon-toggle", "keyboard-sequence-toggle"})
            QVERIFY(control<QCheckBox>(view, toggle)->isChecked());
        // Filling the sliders and toggles with their first values must not count as a change, or
        // merely opening the screen would leave something to save.
        QVERIFY(!harness.store->hasUnsavedChanges());
    }

    // Moving a slider stages the step's value, shows its text and marks the configuration changed.
    void slidersStageTheirStepsAndShowThem_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text size lowest") << "font-size" << 0 << 11.0 << "11 pt";
        QTest::newRow("text size highest") << "font-size" << 9 << 20.0 << "20 pt";
        QTest::newRow("column lowest") << "column-width" << 0 << -60.0 << "-60 pt";
        // Column positions are 10 pt apart from -60, so position 4 is -60 + 4 * 10 = -20.
        QTest::newRow("column step") << "column-width" << 4 << -20.0 << "-20 pt";
        QTest::newRow("column highest") << "column-width" << 16 << 100.0 << "100 pt";
        QTest::newRow("row spacing none") << "row-spacing" << 0 << 0.0 << "0 pt";
        QTest::newRow("row spacing highest") << "row-spacing" << 12 << 12.0 << "12 pt";
        QTest::newRow("opacity lowest") << "opacity" << 0 << 0.35 << "35%";
        QTest::newRow("opacity 40") << "opacity" << 1 << 0.4 << "40%";
        // Opacity moves in steps of 5%: 35 + 13 * 5 = 100.
        QTest::newRow("opacity opaque") << "opacity" << 13 << 1.0 << "100%";
    }
    void slidersStageTheirStepsAndShowThem() {
        QFETCH(QString, slider);
        QFETCH(int, position);
        QFETCH(double, value);
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        // This local name hides the control() helper for the rest of the function, so both widgets
        // are looked up on the view directly.
        auto* control = view->findChild<QSlider*>(slider + "-slider");
        QVERIFY(control);
        // QSlider sends no change signal when the position stays the same, so a row must not use a
        // default position. Those are 2 for text size (13), 6 for column width (0), 4 for row
        // spacing (4) and 6 for opacity (65%).
        control->setValue(position);
        settle();
        const AppPreferences preferences = harness.store->currentPreferences();
        // Any slider name not matched here reads opacity, so a new slider needs its own branch as
        // well as its rows.
        const double stored = slider == "font-size"      ? preferences.fontSize
                              : slider == "column-width" ? preferences.columnWidthDelta
                              : slider == "row-spacing"  ? preferences.rowSpacing
                                                         : preferences.opacity;
        // QCOMPARE allows doubles a tiny relative difference, so the rows can give values such as
        // 0.35 as plain decimals.
        QCOMPARE(stored, value);
        QTEST(view->findChild<QLabel*>(slider + "-value")->text(), "text");
        QVERIFY(harness.store->hasUnsavedChanges());
    }

    void slidersAnswerTheArrowKeys() {
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        auto* slider = control<QSlider>(view, "font-size-slider");
        QCOMPARE(slider->accessibleName(), QString("Text size"));
        slider->setFocus();
        // One key press is one position, which for text size is one point: 13 becomes 14.
        QTest::keyClick(slider, Qt::Key_Right);
        settle();
        QCOMPARE(harness.store->currentPreferences().fontSize, 14.0);
        QCOMPARE(valueText(view, "font-size"), QString("14 pt"));
    }

    // The screen takes the keyboard focus when it appears, and Tab walks its controls in order.
    void tabWalksTheControlsFromTheTop() {
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        // Focus starts on the view itself, not on its first control, so the first Tab below lands
        // on the text size slider.
        QCOMPARE(QApplication::focusWidget(), view);
        // This is the full expected Tab order down to the last button. A control added to the
        // screen among these needs its object name here in the same place.
        const char* order[] = {"font-size-slider",         "column-width-slider",    "row-spacing-slider",
                               "opacity-slider",           "hover-highlight-toggle", "menu-bar-icon-toggle",
                               "keyboard-sequence-toggle", "start-at-login-toggle",  "reset-appearance",
                               "reset-all-settings",       "privacy-policy"};
        for (const char* name : order) {
            // Each key goes to whatever holds the focus at that moment, so the walk depends on the
            // previous step having landed where expected.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        }
    }

    // The toggle shows whether the entry is there; a click only stages, Save writes or removes it.
    void startAtLoginShowsTheEntryAndSaveAppliesIt_data() {
        QTest::addColumn<bool>("existed");
        QTest::newRow("turned on") << false;
        QTest::newRow("turned off") << true;
    }
    void startAtLoginShowsTheEntryAndSaveAppliesIt() {
        QFETCH(bool, existed);
        AutostartHarness fixture;
        // write() returns an optional error, so nullopt means the entry was written.
        if (existed)
            QCOMPARE(fixture.entry.write(), std::nullopt);
        PreferencesView* view = openSettings(fixture.harness);
        auto* toggle = control<QCheckBox>(view, "start-at-login-toggle");
        QCOMPARE(toggle->accessibleName(), QString("Start at login"));
        QCOMPARE(toggle->isChecked(), existed);

        QTest::mouseClick(toggle, Qt::LeftButton);
        settle();
        QCOMPARE(toggle->isChecked(), !existed);
        // The click has changed the toggle but not the disk: the entry is still as it was before.
        QCOMPARE(fixture.entry.exists(), existed);
        QVERIFY(!child<QPushButton>(fixture.editBar(), "done-editing")->isEnabled());
        QCOMPARE(footerStatus(fixture.harness), QString("Unsaved changes · Save applies to all profiles."));
        // The start at login choice is staged apart from the configuration. The footer and the
        // Done button must count it as unsaved even though the configuration itself has no change.
        QVERIFY(!fixture.harness.store->configurationIsDirty());

        QTest::mouseClick(child<QPushButton>(fixture.editBar(), "save-changes"), Qt::LeftButton);
        settle();
        // Only now does the entry on disk follow the toggle, written in one row and removed in the
        // other.
        QCOMPARE(fixture.entry.exists(), !existed);
        QCOMPARE(toggle->isChecked(), !existed);
        QVERIFY(child<QPushButton>(fixture.editBar(), "done-editing")->isEnabled());
        QCOMPARE(footerStatus(fixture.harness), QString("All changes saved."));
    }

    void revertLeavesTheEntryAsItWas() {
        AutostartHarness fixture;
        PreferencesView* view = openSettings(fixture.harness);
        QTest::mouseClick(control<QCheckBox>(view, "start-at-login-toggle"), Qt::LeftButton);
        settle();
        QTest::mouseClick(child<QPushButton>(fixture.editBar(), "revert-changes"), Qt::LeftButton);
        settle();
        QVERIFY(!fixture.entry.exists());
        QVERIFY(!fixture.harness.store->hasUnsavedChanges());
        // Revert also leaves the settings screen, as anyChangeMarksDirtyAndRevertUndoesIt checks,
        // so it is opened again to read the toggle afresh.
        view = openSettings(fixture.harness);
        QVERIFY(!control<QCheckBox>(view, "start-at-login-toggle")->isChecked());
    }

    void failedWriteShowsTheReasonAndStaysStaged() {
        AutostartHarness fixture;
        // A file where the autostart folder belongs.
        QFile blocker(fixture.dir.filePath("autostart"));
        // Opening for writing creates an empty file. A folder can't be made at a path a file
        // already holds, so the write fails whatever rights the test runs with, even as root,
        // which read-only permissions wouldn't ensure.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PreferencesView* view = openSettings(fixture.harness);
        auto* toggle = control<QCheckBox>(view, "start-at-login-toggle");
        QTest::mouseClick(toggle, Qt::LeftButton);
        settle();
        QTest::mouseClick(child<QPushButton>(fixture.editBar(), "save-changes"), Qt::LeftButton);
        settle();
        // Only the fixed start of the message is compared, as the reason follows it.
        QVERIFY(footerStatus(fixture.harness).startsWith("Couldn’t change Start at login: "));
        // A failed save keeps the requested state: the toggle stays on, the change stays unsaved,
        // and Done stays disabled.
        QVERIFY(toggle->isChecked());
        QVERIFY(fixture.harness.store->hasUnsavedChanges());
        QVERIFY(!child<QPushButton>(fixture.editBar(), "done-editing")->isEnabled());
    }

    void menuBarToggleStoresTrueOrFalseNeverAbsent() {
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        auto* toggle = control<QCheckBox>(view, "menu-bar-icon-toggle");
        // With nothing stored yet there is no preferences value at all. The first click has to
        // create one before the checks below can look inside it.
        QVERIFY(!harness.store->currentConfiguration().preferences);
        QTest::mouseClick(toggle, Qt::LeftButton);
        settle();
        QCOMPARE(harness.store->currentConfiguration().preferences->showMenuBarIcon,
                 std::optional<bool>(false));
        QVERIFY(!toggle->isChecked());
        QTest::mouseClick(toggle, Qt::LeftButton);
        settle();
        // A toggle that was never touched is also shown checked, so the screen alone can't tell
        // true from absent. Comparing with an optional holding true makes sure that switching back
        // on stores the choice instead of clearing it.
        QCOMPARE(harness.store->currentConfiguration().preferences->showMenuBarIcon,
                 std::optional<bool>(true));
        QVERIFY(toggle->isChecked());
    }

    void togglesStageTheirFields() {
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        // Both clicks come before the single settle(), so the second change must build on the
        // first and not overwrite it with older preferences.
        QTest::mouseClick(control<QCheckBox>(view, "hover-highlight-toggle"), Qt::LeftButton);
        QTest::mouseClick(control<QCheckBox>(view, "keyboard-sequence-toggle"), Qt::LeftButton);
        settle();
        const AppPreferences preferences = harness.store->currentPreferences();
        QVERIFY(!preferences.hoverHighlight);
        QVERIFY(!preferences.shortcutEnabled);
        // The tray setting wasn't clicked and must still resolve to shown.
        QVERIFY(showsMenuBarIcon(preferences));
    }

    // The trigger and tray settings are behaviour, not appearance: Reset Appearance keeps them.
    void resetAppearanceKeepsTriggerAndTraySettings() {
        SheetHarness harness;
        AppPreferences changed;
        // Each value set here differs from its default, so a field that Reset Appearance missed,
        // or wrongly reset, shows up in the comparison below.
        changed.fontSize = 18;
        changed.columnWidthDelta = -40;
        changed.rowSpacing = 9;
        changed.opacity = 0.9;
        changed.hoverHighlight = false;
        changed.shortcutEnabled = false;
        changed.showMenuBarIcon = false;
        // The changes are saved before editing starts, so the reset works against stored values
        // and not merely against staged ones.
        harness.store->updatePreferences(changed);
        harness.store->save();
        PreferencesView* view = openSettings(harness);
        QCOMPARE(valueText(view, "font-size"), QString("18 pt"));

        QTest::mouseClick(control<QPushButton>(view, "reset-appearance"), Qt::LeftButton);
        settle();
        // Starts from the defaults and puts back only the two settings that must survive. The
        // whole struct is compared, so another field that should outlast a reset has to be set
        // here too.
        AppPreferences expected;
        expected.shortcutEnabled = false;
        expected.showMenuBarIcon = false;
        QCOMPARE(harness.store->currentPreferences(), expected);
        QCOMPARE(valueText(view, "font-size"), QString("13 pt"));
        QCOMPARE(valueText(view, "column-width"), QString("Default"));
        QVERIFY(control<QCheckBox>(view, "hover-highlight-toggle")->isChecked());
        QVERIFY(!control<QCheckBox>(view, "keyboard-sequence-toggle")->isChecked());
        QVERIFY(!control<QCheckBox>(view, "menu-bar-icon-toggle")->isChecked());
    }

    void previewShowsTheStagedAppearance() {
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        PreviewBox* preview = child<PreviewBox>(view, "preview-box");
        // The 330 below holds only when the offered width doesn't limit the box, so this rules out
        // a sheet that is too narrow.
        QVERIFY(view->availableWidth() >= 620);
        QCOMPARE(preview->width(), 330);
        QCOMPARE(child<QLabel>(preview, "preview-heading")->text(), QString("Screenshots"));
        QCOMPARE(preview->rowLabels().at(1)->text(), QString("⇧⌘4"));
        QCOMPARE(preview->rowLabels().at(3)->text(), QString("⇧⌘3"));

        // The four positions stand for a column change of -60 + 16 * 10 = 100, text size 11 + 7 =
        // 18, row spacing 10 and opacity 100%. The box therefore grows to 330 + 100 = 430.
        control<QSlider>(view, "column-width-slider")->setValue(16);
        control<QSlider>(view, "font-size-slider")->setValue(7);
        control<QSlider>(view, "row-spacing-slider")->setValue(10);
        control<QSlider>(view, "opacity-slider")->setValue(13);
        settle();
        QCOMPARE(preview->width(), 430);
        // The heading is drawn 3 pixels larger than the rows, 21 against 18, so it has to grow
        // with the staged text size.
        QCOMPARE(child<QLabel>(preview, "preview-heading")->font().pixelSize(), 21);
        QCOMPARE(preview->rowLabels().at(0)->font().pixelSize(), 18);
        QCOMPARE(preview->lineSpacing(), 10);
        QCOMPARE(preview->opacity(), 1.0);

        // A narrow screen keeps the box at its least width.
        harness.sheet->resize(240, 780);
        settle();
        // 236 is the least width of 180 plus the 56 of padding. Below it the lower limit applies,
        // even with the wider column still staged.
        QVERIFY(view->availableWidth() < 236);
        QCOMPARE(preview->width(), 180);
    }

    void contentIsOneColumnAtTheLeftAtMost620Wide() {
        // Much wider than the content may become, so the 620 checked below comes from the
        // content's own limit and not from the window.
        SheetHarness harness({1200, 780});
        PreferencesView* view = openSettings(harness);
        auto* content = view->findChild<QWidget*>("settings-content");
        QVERIFY(content);
        QVERIFY(content->isVisible());
        QCOMPARE(content->width(), 620);
        QCOMPARE(content->mapTo(view, QPoint(0, 0)).x(), 0);
        QVERIFY(!child<ShortcutList>(harness.sheet, "shortcut-list")->isVisible());
    }

    void anyChangeMarksDirtyAndRevertUndoesIt() {
        SheetHarness harness;
        // A copy taken before any change, to show later that staging and reverting left the saved
        // configuration alone.
        const ShortcutConfiguration saved = harness.store->saved();
        PreferencesView* view = openSettings(harness);
        control<QSlider>(view, "opacity-slider")->setValue(1);
        settle();
        QVERIFY(harness.store->hasUnsavedChanges());
        QVERIFY(!child<QPushButton>(harness.sheet, "done-editing")->isEnabled());
        // The sheet's own glass follows the staged opacity at once, without waiting for a save.
        // Position 1 is 40%.
        QCOMPARE(harness.sheet->findChild<Glass*>()->opacity(), 0.4);

        QTest::mouseClick(child<QPushButton>(harness.sheet, "revert-changes"), Qt::LeftButton);
        settle();
        QVERIFY(!harness.store->hasUnsavedChanges());
        QCOMPARE(harness.store->saved(), saved);
        QCOMPARE(harness.store->currentPreferences().opacity, 0.65);
        // Revert closes the settings screen as well as dropping the changes, so the list is back
        // in its place.
        QVERIFY(!harness.sheet->state().showingSettings);
        QVERIFY(child<ShortcutList>(harness.sheet, "shortcut-list")->isVisible());
        QCOMPARE(harness.sheet->findChild<Glass*>()->opacity(), 0.65);
    }

    // Changes made on the settings screen are in the list when it comes back, before any save.
    void listShowsStagedAppearanceWhenItReturns() {
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        // Kept as a number, not as a row pointer, because the rows are fetched again after the
        // text size changes. The list is hidden behind the settings screen here but still has rows
        // to measure.
        const int rowHeight =
            child<ListCanvas>(harness.sheet, "shortcut-list-content")->liveRows().front()->height();
        // The last position is the largest text, 20 pt instead of 13, so the rows must come out
        // clearly taller.
        control<QSlider>(view, "font-size-slider")->setValue(fontSizeScale.positions());
        QTest::mouseClick(control<QCheckBox>(view, "hover-highlight-toggle"), Qt::LeftButton);
        settle();
        // Typing in the search field is what leaves the settings screen here. Nothing has been
        // saved, so the list has to pick up the staged values.
        QTest::keyClicks(child<QLineEdit>(harness.sheet, "search-text"), "c");
        settle();
        QVERIFY(!harness.sheet->state().showingSettings);
        QVERIFY(child<ShortcutList>(harness.sheet, "shortcut-list")->isVisible());
        QVERIFY(!view->isVisible());
        const std::vector<ShortcutRow*> rows =
            child<ListCanvas>(harness.sheet, "shortcut-list-content")->liveRows();
        // Checked first because front() on an empty vector is undefined.
        QVERIFY(!rows.empty());
        QVERIFY(rows.front()->height() > rowHeight);
        QVERIFY(!rows.front()->content().hoverHighlight);
    }

    void actionButtonsAskTheSheetForTheirDialogs() {
        SheetHarness harness;
        PreferencesView* view = openSettings(harness);
        QTest::mouseClick(control<QPushButton>(view, "reset-all-settings"), Qt::LeftButton);
        // There is no settle() after the click, so the state and the dialog must both be in place
        // as soon as the click returns.
        QVERIFY(harness.sheet->state().confirmingReset);
        QVERIFY(harness.sheet->findChild<QWidget*>("reset-confirmation"));
        // Withdraws the first request without confirming it, so the privacy check starts with that
        // dialog's flag cleared and nothing is reset.
        harness.sheet->updateState([](SheetState& state) { state.confirmingReset = false; });
        QTest::mouseClick(control<QPushButton>(view, "privacy-policy"), Qt::LeftButton);
        QVERIFY(harness.sheet->state().showingPrivacy);
        QVERIFY(harness.sheet->findChild<QWidget*>("privacy-notice"));
        // Asking for either dialog is not a change in itself.
        QVERIFY(!harness.store->hasUnsavedChanges());
    }

    void settingsScreenBelongsToEditMode() {
        SheetHarness harness;
        // Sets the flag without beginEditing(), the one difference from openSettings().
        harness.sheet->updateState([](SheetState& state) { state.showingSettings = true; });
        settle();
        QVERIFY(child<ShortcutList>(harness.sheet, "shortcut-list")->isVisible());
        const auto* preferences =
            harness.sheet->findChild<PreferencesView*>(QStringLiteral("preferences-view"));
        // The view may not have been built at all or may exist hidden. Either is right, so a null
        // result passes too.
        QVERIFY(!preferences || !preferences->isVisible());
    }
};

// Supplies main() with the QApplication the widgets need. The include after it is required because
// a Q_OBJECT class defined in a .cpp file needs its generated code compiled in that same file.
QTEST_MAIN(PreferencesTest)
#include "preferences_test.moc"
