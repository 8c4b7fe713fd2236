// The shortcut list and its rows: columns, headings, empty states, visibility controls, lazy rows.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#ifndef Q_MOC_RUN
#include "model/Catalog.h"
#include "store/CatalogueIndex.h"
#include "support/SheetHarness.h"
#include "ui/EmptyListState.h"
#include "ui/Fonts.h"
#include "ui/GroupHeading.h"
#include "ui/ListCanvas.h"
#include "ui/ListLayout.h"
#include "ui/PlainTextButton.h"
#include "ui/RowGeometry.h"
#include "ui/SearchField.h"
#include "ui/SheetHeader.h"
#include "ui/ShortcutList.h"
#include "ui/ShortcutRow.h"
#include "ui/VisibilitySwitch.h"
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

using namespace marlume;
using namespace marlume::test;

namespace {

ShortcutRow* rowFor(ShortcutList* list, const std::string& id) {
    for (ShortcutRow* row : child<ListCanvas>(list, "shortcut-list-content")->liveRows()) {
        if (row->content().id == id)
            return row;
    }
    return nullptr;
}

GroupHeading* headingFor(ShortcutList* list, const std::string& key) {
    for (QWidget* item : child<ListCanvas>(list, "shortcut-list-content")->itemWidgets()) {
        auto* heading = qobject_cast<GroupHeading*>(item);
        if (heading != nullptr && heading->key() == key)
            return heading;
    }
    return nullptr;
}

// A sheet listing count user shortcuts after the built-in ones, laid out.
struct LongListSheet {
    SheetHarness harness;
    ShortcutList* list = nullptr;
    ListCanvas* canvas = nullptr;

    explicit LongListSheet(std::size_t count) {
        addUserShortcuts(*harness.store, manyShortcuts(count));
        settle();
        list = child<ShortcutList>(harness.sheet, "shortcut-list");
        canvas = child<ListCanvas>(list, "shortcut-list-content");
    }
};

// Contrast ratio of two opaque colours, by relative luminance.
double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Rows of groups sized as given, in the custom app group, visible in profile 1, and no built-in.
void showOnlyGroups(ShortcutStore& store, const std::vector<std::size_t>& sizes) {
    std::vector<Shortcut> shortcuts;
    for (std::size_t group = 0; group < sizes.size(); ++group) {
        for (std::size_t row = 0; row < sizes[group]; ++row)
            shortcuts.push_back(userShortcut({.title = "Row " + std::to_string(row),
                                              .keys = "⌘" + std::to_string(row),
                                              .category = "Group " + std::to_string(group + 1)}));
    }
    store.hideAllShortcuts();
    addUserShortcuts(store, shortcuts);
}

} // namespace

class ListTest : public QObject {
    Q_OBJECT

private slots:
    void columnCountFromWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("panelColumns");
        QTest::addColumn<int>("expected");
        QTest::newRow("479 browsing") << 479.0 << false << 3 << 1;
        QTest::newRow("480 browsing") << 480.0 << false << 3 << 2;
        QTest::newRow("wide but few groups") << 1200.0 << false << 1 << 1;
        QTest::newRow("720 browsing") << 720.0 << false << 3 << 3;
        QTest::newRow("tiny browsing") << 100.0 << false << 2 << 1;
        QTest::newRow("899 editing") << 899.0 << true << 1 << 2;
        QTest::newRow("900 editing") << 900.0 << true << 1 << 3;
        QTest::newRow("619 editing") << 619.0 << true << 3 << 1;
        QTest::newRow("620 editing") << 620.0 << true << 3 << 2;
    }
    void columnCountFromWidth() {
        QFETCH(double, width);
        QFETCH(bool, editing);
        QFETCH(int, panelColumns);
        QTEST(listColumnCount(width, editing, panelColumns), "expected");
    }

    void groupsAreDealtByRowCount() {
        // 10, 1, 1 and 1 rows in two columns: the first column takes the first group alone.
        SheetHarness harness({700, 700});
        showOnlyGroups(*harness.store, {10, 1, 1, 1});
        settle();
        const auto columns = child<ListCanvas>(harness.sheet, "shortcut-list-content")->columnGroups();
        QCOMPARE(columns.size(), std::size_t(2));
        QCOMPARE(columns[0].size(), std::size_t(1));
        QCOMPARE(columns[1].size(), std::size_t(3));
    }

    void columnsFollowTheListWidth() {
        SheetHarness harness({940, 700});
        ListCanvas* canvas = child<ListCanvas>(harness.sheet, "shortcut-list-content");
        QCOMPARE(canvas->columnCount(), 3);
        harness.sheet->resize(460, 700);
        settle();
        QCOMPARE(canvas->columnCount(), 1);
        harness.store->beginEditing();
        harness.sheet->resize(940, 700);
        settle();
        // The list is narrower than the sheet by its scroll bar.
        QCOMPARE(canvas->columnCount(),
                 child<ShortcutList>(harness.sheet, "shortcut-list")->viewport()->width() >= 900 ? 3 : 2);
    }

    void headingsNameTheAppGroupOnlyWhenItIsTheUsers_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("expected");
        const QString builtIn = QString::fromStdString(builtInCategories().front());
        const QString english = QString::fromStdString(englishCategoryNames().front());
        QTest::newRow("user app group") << false << "Code"
                                        << "Git"
                                        << "Code · Git";
        QTest::newRow("custom app group") << false << "커스텀"
                                          << "Work"
                                          << "Work";
        QTest::newRow("built-in, English") << false << "기본" << builtIn << english;
        QTest::newRow("built-in, Korean") << true << "기본" << builtIn << builtIn;
        QTest::newRow("user app group, Korean") << true << "Code"
                                                << "Git"
                                                << "Code · Git";
    }
    void headingsNameTheAppGroupOnlyWhenItIsTheUsers() {
        QFETCH(bool, korean);
        QFETCH(QString, collection);
        QFETCH(QString, category);
        const LanguageScope language(korean);
        QTEST(groupHeadingText(groupKey(collection.toStdString(), category.toStdString())), "expected");
    }

    void headingsAreDrawnForUserGroups() {
        SheetHarness harness;
        addUserShortcuts(
            *harness.store,
            {userShortcut(
                {.title = "Rebase", .keys = "⌘R", .category = "Git", .collection = std::string("Code")})});
        settle();
        GroupHeading* heading =
            headingFor(child<ShortcutList>(harness.sheet, "shortcut-list"), groupKey("Code", "Git"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), QString("Code · Git"));
        QVERIFY(!heading->visibilityButton()->isVisible());
    }

    void noMatchOffersToSearchAllShortcuts() {
        SheetHarness harness;
        EmptyListState* empty = child<EmptyListState>(harness.sheet, "empty-list");
        QLineEdit* field = child<QLineEdit>(harness.sheet, "search-text");
        QTest::keyClicks(field, "zzzq");
        settle();
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->message(), QString("No shortcuts found"));
        QVERIFY(child<QPushButton>(empty, "search-all-shortcuts")->isVisible());
        QCOMPARE(child<QPushButton>(empty, "search-all-shortcuts")->text(), QString("Search All Shortcuts"));

        QTest::mouseClick(child<QPushButton>(empty, "search-all-shortcuts"), Qt::LeftButton);
        settle();
        QVERIFY(harness.store->editing());
        QCOMPARE(harness.store->query(), std::string("zzzq"));
        QCOMPARE(field->text(), QString("zzzq"));
        // In edit mode the empty state has no button.
        QVERIFY(empty->isVisible());
        QVERIFY(!child<QPushButton>(empty, "search-all-shortcuts")->isVisible());
    }

    void searchAllFindsHiddenShortcutsInEditMode() {
        SheetHarness harness;
        const Shortcut& first = builtInShortcuts().front();
        harness.store->setShortcutVisible(first.id, false);
        harness.store->save();
        harness.store->leaveEditing();
        harness.store->setQuery(englishTitle(first.id).value());
        settle();
        QVERIFY(!rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), first.id));
        child<QPushButton>(harness.sheet, "search-all-shortcuts")->click();
        settle();
        QVERIFY(rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), first.id));
    }

    void emptyProfileAsksToChooseShortcuts_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("button");
        QTest::newRow("English") << false << "Choose shortcuts to display"
                                 << "Search All Shortcuts";
        QTest::newRow("Korean") << true << "표시할 단축키를 선택해 주세요"
                                << "전체 단축키에서 찾기";
    }
    void emptyProfileAsksToChooseShortcuts() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        SheetHarness harness;
        harness.store->selectProfile(1);
        settle();
        EmptyListState* empty = child<EmptyListState>(harness.sheet, "empty-list");
        QVERIFY(empty->isVisible());
        QTEST(empty->message(), "message");
        QTEST(child<QPushButton>(empty, "search-all-shortcuts")->text(), "button");
        QVERIFY(child<ShortcutList>(harness.sheet, "shortcut-list")->contentHeight() > 0);
    }

    void rowSwitchShowsAndHidesInTheActiveProfile() {
        SheetHarness harness;
        const std::string id = builtInShortcuts().front().id;
        QVERIFY(!child<VisibilitySwitch>(rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), id),
                                         "shortcut-visibility")
                     ->isVisible());
        harness.store->beginEditing();
        settle();
        ShortcutRow* row = rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), id);
        VisibilitySwitch* toggle = child<VisibilitySwitch>(row, "shortcut-visibility");
        QVERIFY(toggle->isVisible());
        QVERIFY(toggle->isChecked());
        QCOMPARE(toggle->accessibleName(), QString("Show ") + row->content().title + " in menu bar");

        QTest::mouseClick(toggle, Qt::LeftButton);
        settle();
        QVERIFY(!harness.store->currentConfiguration().profiles[0].contains(id));
        QVERIFY(harness.store->configurationIsDirty());
        // The row stays listed in edit mode, switched off.
        QVERIFY(!child<VisibilitySwitch>(rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), id),
                                         "shortcut-visibility")
                     ->isChecked());

        QTest::mouseClick(
            child<VisibilitySwitch>(rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), id),
                                    "shortcut-visibility"),
            Qt::LeftButton);
        settle();
        QVERIFY(harness.store->currentConfiguration().profiles[0].contains(id));
        QVERIFY(!harness.store->configurationIsDirty());
    }

    void switchKnobStandsOutFromItsTrack_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("checked");
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        dark.setColor(QPalette::Highlight, QColor(0x2a, 0x6c, 0xb0));
        QTest::newRow("light, off") << QApplication::style()->standardPalette() << false;
        QTest::newRow("light, on") << QApplication::style()->standardPalette() << true;
        QTest::newRow("dark, off") << dark << false;
        QTest::newRow("dark, on") << dark << true;
    }

    // The track is opaque, so the panel's opacity (down to 0.35) does not wash the switch out, and
    // the knob keeps the 3:1 contrast of a control's parts on light and dark palettes.
    void switchKnobStandsOutFromItsTrack() {
        QFETCH(QPalette, palette);
        QFETCH(bool, checked);
        const SwitchColours colours = switchColours(palette, checked);
        QCOMPARE(colours.track.alphaF(), 1.0F);
        QVERIFY2(contrastRatio(colours.knob, colours.track) >= 3.0,
                 qPrintable(QString::number(contrastRatio(colours.knob, colours.track))));
        QCOMPARE(colours.outline.rgb(), palette.color(QPalette::WindowText).rgb());
    }

    void groupButtonHidesAndShowsTheWholeGroup() {
        SheetHarness harness;
        harness.store->beginEditing();
        settle();
        const std::string key = builtInCategories().front();
        GroupHeading* heading = headingFor(child<ShortcutList>(harness.sheet, "shortcut-list"), key);
        QVERIFY(heading->visibilityButton()->isVisible());
        QCOMPARE(heading->visibilityButton()->text(), QString("Hide All"));

        QTest::mouseClick(heading->visibilityButton(), Qt::LeftButton);
        settle();
        QVERIFY(!harness.store->isGroupVisible(key));
        heading = headingFor(child<ShortcutList>(harness.sheet, "shortcut-list"), key);
        QCOMPARE(heading->visibilityButton()->text(), QString("Show All"));

        // One shortcut back is not the whole group: the button still offers Show All.
        harness.store->setShortcutVisible(harness.store->shortcutsInGroup(key).front().id, true);
        settle();
        QCOMPARE(
            headingFor(child<ShortcutList>(harness.sheet, "shortcut-list"), key)->visibilityButton()->text(),
            QString("Show All"));
        QTest::mouseClick(
            headingFor(child<ShortcutList>(harness.sheet, "shortcut-list"), key)->visibilityButton(),
            Qt::LeftButton);
        settle();
        QVERIFY(harness.store->isGroupVisible(key));
    }

    void rowsShowTitleKeysAndTooltip() {
        SheetHarness harness;
        const Shortcut& first = builtInShortcuts().front();
        ShortcutRow* row = rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), first.id);
        const QString title = QString::fromStdString(englishTitle(first.id).value());
        QCOMPARE(row->content().title, title);
        QCOMPARE(row->toolTip(), title + " — " + QString::fromStdString(first.keys));
        QCOMPARE(row->accessibleDescription(), QString::fromStdString(first.keys));
        QVERIFY(row->height() >= 21);
    }

    void keysColumnWidthFromFontMetrics() {
        const QFontMetricsF metrics(keysFont(13));
        const double expected = std::ceil(metrics.horizontalAdvance("⌘C")) + 2;
        const RowGeometry browsing(13, false);
        const RowGeometry editing(13, true);
        QCOMPARE(browsing.keysFrameWidth(browsing.keysAdvance("⌘C")), expected);
        const QString longKeys = QString("⌘⇧") + QString(60, QChar('K'));
        QVERIFY(metrics.horizontalAdvance(longKeys) > 300);
        QCOMPARE(browsing.keysFrameWidth(browsing.keysAdvance(longKeys)), 160.0);
        QCOMPARE(editing.keysFrameWidth(editing.keysAdvance(longKeys)), 140.0);
        // Larger text, wider column.
        const RowGeometry larger(18, false);
        QVERIFY(larger.keysFrameWidth(larger.keysAdvance("⌘C")) > expected);

        // Korean: as narrow as the text, without the 2 points.
        const LanguageScope korean(true);
        QCOMPARE(editing.keysFrameWidth(editing.keysAdvance(longKeys)), 140.0);
        QCOMPARE(editing.keysFrameWidth(editing.keysAdvance("⌘C")),
                 std::ceil(metrics.horizontalAdvance("⌘C")));
    }

    // Every modifier symbol and arrow comes from one family, in either language, and rows measure
    // keys in the font they draw them in.
    void keysDrawnInOneFontThatHasEveryKeySymbol() {
        QVERIFY2(!keySymbolFamily().isEmpty(), "setup installs DejaVu Sans, which has every key symbol");
        const QRawFont raw = QRawFont::fromFont(keysFont(13));
        QCOMPARE(raw.familyName(), keySymbolFamily());
        for (const char32_t symbol : {U'⌃', U'⌥', U'⇧', U'⌘', U'←', U'↑', U'→', U'↓'})
            QVERIFY2(raw.supportsCharacter(symbol), qPrintable(QString::number(symbol, 16)));

        const RowGeometry geometry(13, false);
        QCOMPARE(geometry.keysFont().families().value(0), keySymbolFamily());
        QCOMPARE(geometry.keysAdvance("⌃⇧⌘3"), QFontMetricsF(keysFont(13)).horizontalAdvance("⌃⇧⌘3"));
        QCOMPARE(geometry.titleAdvance("Copy"), QFontMetricsF(systemFont(13)).horizontalAdvance("Copy"));
    }

    void longTextsTakeTwoLinesAtMost() {
        const RowGeometry geometry(13, false);
        const RowTextAdvances shortTexts = geometry.advances("Copy", "⌘C");
        const RowLayout single = geometry.layout(300, shortTexts);
        QCOMPARE(single.titleLines, 1);
        QCOMPARE(single.height, 21.0);
        // The title takes what the keys leave.
        QCOMPARE(single.title.width() + single.keys.width() + 12 + 12, 300.0);

        const RowTextAdvances longTitle = geometry.advances(QString(200, QChar('w')), "⌘C");
        const RowLayout wrapped = geometry.layout(300, longTitle);
        QCOMPARE(wrapped.titleLines, 2);
        QVERIFY(wrapped.height > single.height);
        QCOMPARE(wrapped.height,
                 geometry.layout(300, geometry.advances(QString(400, QChar('w')), "⌘C")).height);

        const RowLayout longKeys = geometry.layout(400, geometry.advances("Copy", QString(80, QChar('K'))));
        QCOMPARE(longKeys.keys.width(), 160.0);
        QCOMPARE(longKeys.keysLines, 2);
    }

    // Rows not yet built are placed by the sum of their characters' advances, each text in the font
    // it is drawn in; the estimate must stay close to the shaped measure.
    void estimatesFollowEachTextsOwnFont_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("keys");
        QTest::newRow("latin") << "Copy the selection"
                               << "⌘C";
        QTest::newRow("modifier symbols") << "Screenshot"
                                          << "⌃⇧⌘3";
        QTest::newRow("arrows") << "Next tab"
                                << "⌥⌘→";
        QTest::newRow("hangul") << "선택 영역 복사"
                                << "⌘⇧K";
        QTest::newRow("words as keys") << "Spotlight"
                                       << "Command Space";
    }
    void estimatesFollowEachTextsOwnFont() {
        QFETCH(QString, title);
        QFETCH(QString, keys);
        const RowGeometry geometry(13, false);
        const RowTextAdvances estimated = geometry.estimatedAdvances(title.toStdString(), keys.toStdString());
        const RowTextAdvances measured = geometry.advances(title, keys);
        QVERIFY2(std::abs(estimated.title - measured.title) <= 0.05 * measured.title,
                 qPrintable(QString("%1 vs %2").arg(estimated.title).arg(measured.title)));
        QVERIFY2(std::abs(estimated.keys - measured.keys) <= 0.05 * measured.keys,
                 qPrintable(QString("%1 vs %2").arg(estimated.keys).arg(measured.keys)));
    }

    // Built rows are measured exactly; a row whose measure needs another height than its estimate
    // moves the rows below, so built rows never overlap and each has its measured height.
    void builtRowsTakeTheirMeasuredHeights() {
        SheetHarness harness;
        std::vector<Shortcut> shortcuts = manyShortcuts(2000);
        // Titles around the width at which a title wraps, of kerned pairs: the estimate adds the
        // letters' own advances, which kerning narrows, so some rows are placed taller than built.
        for (std::size_t i = 0; i < shortcuts.size(); i += 3) {
            shortcuts[i].title.clear();
            for (std::size_t pair = 0; pair < 5 + i % 16; ++pair)
                shortcuts[i].title += "AV";
        }
        addUserShortcuts(*harness.store, shortcuts);
        settle();
        ShortcutList* list = harness.sheet->list();
        for (const int position : {0, list->verticalScrollBar()->maximum() / 2}) {
            list->verticalScrollBar()->setValue(position);
            settle();
            std::vector<ShortcutRow*> rows = list->canvas()->liveRows();
            QVERIFY(rows.size() > 10);
            std::sort(rows.begin(), rows.end(), [](const ShortcutRow* a, const ShortcutRow* b) {
                return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
            });
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const ShortcutRow* row = rows[i];
                const RowGeometry geometry(13, false);
                const RowTextAdvances measured = geometry.advances(row->content().title, row->content().keys);
                QCOMPARE(row->content().advances.title, measured.title);
                QCOMPARE(row->height(), static_cast<int>(geometry.layout(row->width(), measured).height));
                if (i > 0 && rows[i - 1]->x() == row->x())
                    QVERIFY(rows[i - 1]->geometry().bottom() < row->y());
            }
        }
    }

    // Filtering hands the row widgets in view on to the rows that now stand there: each shows its
    // own shortcut, and the focused row is never given another's.
    void filteringKeepsEachRowsContentAndTheFocusedRow() {
        SheetHarness harness;
        const std::vector<Shortcut> shortcuts = manyShortcuts(3000);
        addUserShortcuts(*harness.store, shortcuts);
        harness.store->setQuery("Action");
        settle();
        ShortcutList* list = harness.sheet->list();
        ShortcutRow* focused = rowFor(list, shortcuts[1].id);
        QVERIFY(focused != nullptr);
        focused->setFocus(Qt::OtherFocusReason);
        QVERIFY(focused->hasFocus());
        // Every query keeps the focused row's shortcut near the top, in view.
        for (const char* query : {"number 1", "Action number 1", "Action", "number 1"}) {
            harness.store->setQuery(query);
            settle();
            const auto catalogue = harness.store->catalogue();
            const auto rows = list->canvas()->liveRows();
            QVERIFY(rows.size() > 10);
            for (ShortcutRow* row : rows) {
                const Shortcut* shortcut = catalogue->item(row->content().id);
                QVERIFY(shortcut != nullptr);
                QCOMPARE(row->content().title, QString::fromStdString(shortcut->title));
                QVERIFY(row->content().title.contains(query));
                QVERIFY(row->isVisible());
            }
            QCOMPARE(focused->content().id, shortcuts[1].id);
            QVERIFY(focused->hasFocus());
        }
    }

    void hoverHighlightFollowsThePreference_data() {
        QTest::addColumn<bool>("highlight");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void hoverHighlightFollowsThePreference() {
        QFETCH(bool, highlight);
        SheetHarness harness;
        AppPreferences preferences = harness.store->currentPreferences();
        preferences.hoverHighlight = highlight;
        harness.store->updatePreferences(preferences);
        settle();
        ShortcutRow* row =
            rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), builtInShortcuts().front().id);
        const QImage before = row->grab().toImage();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(row, &enter);
        QVERIFY(row->hovering());
        QCOMPARE(row->grab().toImage() != before, highlight);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(row, &leave);
        QVERIFY(!row->hovering());
        QCOMPARE(row->grab().toImage(), before);
    }

    void fontSizeScalesHeadingsAndRows() {
        SheetHarness harness;
        const std::string id = builtInShortcuts().front().id;
        const int before = rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), id)->height();
        const double content = child<ShortcutList>(harness.sheet, "shortcut-list")->contentHeight();
        AppPreferences preferences = harness.store->currentPreferences();
        preferences.fontSize = 20;
        harness.store->updatePreferences(preferences);
        settle();
        QVERIFY(rowFor(child<ShortcutList>(harness.sheet, "shortcut-list"), id)->height() > before);
        QVERIFY(child<ShortcutList>(harness.sheet, "shortcut-list")->contentHeight() > content);
    }

    // Rows keep their texts shaped from one paint to the next. Whatever changes a row's text, font,
    // language or width must draw the new state: the row, and the list around it, paint exactly as
    // in a sheet built afresh in that state.
    void rowsDrawTheirNewStateAfterAChange_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("title edited") << "title";
        QTest::newRow("keys edited") << "keys";
        QTest::newRow("font size") << "font";
        QTest::newRow("interface language") << "language";
        QTest::newRow("narrower list wraps the title") << "width";
    }
    void rowsDrawTheirNewStateAfterAChange() {
        QFETCH(QString, change);
        const QSize wide(940, 780);
        const QSize narrow(500, 780);
        Shortcut shortcut =
            userShortcut({.title = "Rebase onto the main branch", .keys = "⌘R", .id = "custom.T"});
        Shortcut changed = shortcut;
        if (change == "title")
            changed.title = "Squash the last two commits";
        if (change == "keys")
            changed.keys = "⌃⌥⇧K";
        // Only built-in titles follow the interface language.
        const std::string target = change == "language" ? builtInShortcuts().front().id : shortcut.id;
        const auto useLargerFont = [](ShortcutStore& store) {
            AppPreferences preferences = store.currentPreferences();
            preferences.fontSize = 18;
            store.updatePreferences(preferences);
            store.save();
            store.leaveEditing();
        };
        const auto rowImage = [&](const SheetHarness& harness) {
            ShortcutRow* row = rowFor(child<ShortcutList>(harness.sheet.get(), "shortcut-list"), target);
            return row == nullptr ? QImage() : row->grab().toImage();
        };

        SheetHarness harness(wide);
        addUserShortcuts(*harness.store, {shortcut});
        settle();
        const QImage before = rowImage(harness);
        QVERIFY(!before.isNull());
        std::optional<LanguageScope> language;
        if (change == "title" || change == "keys") {
            harness.store->updatePending(
                [&](ShortcutConfiguration& configuration) { configuration.customizations.back() = changed; });
            harness.store->save();
            harness.store->leaveEditing();
        } else if (change == "font") {
            useLargerFont(*harness.store);
        } else if (change == "language") {
            language.emplace(true);
            // The language is read when the list refreshes, as on any change to the store.
            harness.store->setQuery("a");
            settle();
            harness.store->setQuery("");
        } else {
            harness.sheet->resize(narrow);
        }
        settle();
        const QImage after = rowImage(harness);

        // The same state built afresh: a sheet that shows its rows for the first time.
        SheetHarness fresh(change == "width" ? narrow : wide);
        if (change == "font")
            useLargerFont(*fresh.store);
        addUserShortcuts(*fresh.store, {changed});
        settle();
        const QImage expected = rowImage(fresh);
        QVERIFY(!expected.isNull());
        QVERIFY(expected != before);
        QCOMPARE(after, expected);
        // Headings keep their shortened texts too: the whole list paints as the fresh one.
        const auto listImage = [](const SheetHarness& harness) {
            return child<ShortcutList>(harness.sheet.get(), "shortcut-list")->viewport()->grab().toImage();
        };
        QCOMPARE(listImage(harness), listImage(fresh));
    }

    void smallListsBuildEveryRow() {
        SheetHarness harness;
        ListCanvas* canvas = child<ListCanvas>(harness.sheet, "shortcut-list-content");
        QVERIFY(!canvas->isLazy());
        QCOMPARE(canvas->liveRows().size(), builtInShortcuts().size());
    }

    void largeListsBuildOnlyTheRowsInView() {
        LongListSheet sheet(10000);
        SheetHarness& harness = sheet.harness;
        ShortcutList* list = sheet.list;
        ListCanvas* canvas = sheet.canvas;
        QVERIFY(canvas->isLazy());
        QCOMPARE(canvas->rowCount(), std::size_t(10047));
        const std::size_t built = canvas->liveRows().size();
        QVERIFY(built > 10);
        QVERIFY(built < 300);
        QVERIFY(list->contentHeight() > 50000);

        // Scrolling to the end builds the last rows and lets the first ones go.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        settle();
        const auto rows = canvas->liveRows();
        QVERIFY(rows.size() < 300);
        const int viewportTop = list->verticalScrollBar()->value();
        for (ShortcutRow* row : rows)
            QVERIFY(row->geometry().bottom() >= viewportTop - list->viewport()->height());
        QVERIFY(std::any_of(rows.begin(), rows.end(), [&](ShortcutRow* row) {
            return row->geometry().bottom() >= canvas->height() - 100;
        }));

        // A query narrows it to a handful, all built.
        harness.store->setQuery("Action number 9999");
        settle();
        QCOMPARE(canvas->liveRows().size(), std::size_t(1));
        QCOMPARE(canvas->liveRows().front()->content().title, QString("Action number 9999"));
    }

    // A long list builds spare rows and headings while idle, so queries that show more of them
    // than the list has built take spares instead of building widgets as the user types.
    void longListsBuildSparesWhileIdle() {
        LongListSheet sheet(3000);
        SheetHarness& harness = sheet.harness;
        ListCanvas* canvas = sheet.canvas;
        const auto built = [&] {
            return canvas->findChildren<ShortcutRow*>().size() + canvas->findChildren<GroupHeading*>().size();
        };
        // Idle turns build the spares.
        for (qsizetype last = -1; built() != last;) {
            last = built();
            QTest::qWait(20);
        }
        const auto spares = built();
        // Many small groups, then many rows, then a handful.
        for (const char* query : {"Action number 1", "Action", "Action number 2999", "Action number 2"}) {
            harness.store->setQuery(query);
            settle();
            QVERIFY(!canvas->itemWidgets().empty());
            QCOMPARE(built(), spares);
        }
    }

    // A new query draws the rows, headings and search field it shows in one pass: widgets shown
    // for the first time are not drawn a second time after it.
    void aQueryDrawsEachWidgetOnce() {
        struct PaintCount : QObject {
            std::map<const QObject*, int> paints;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Paint)
                    ++paints[watched];
                return false;
            }
        } count;
        LongListSheet sheet(3000);
        SheetHarness& harness = sheet.harness;
        ListCanvas* canvas = sheet.canvas;
        qApp->installEventFilter(&count);
        // Narrow, then widen, so the list may need more rows and headings than it has built; every
        // list scrolls, so the scroll bar stays and the list keeps its width.
        for (const char* query : {"Action number 29", "Action number 1", "Action"}) {
            count.paints.clear();
            harness.store->setQuery(query);
            settle();
            QVERIFY(!count.paints.empty());
            for (QWidget* item : canvas->itemWidgets()) {
                // Items just outside the view are built ahead and drawn once they scroll in.
                QCOMPARE(count.paints[item], item->visibleRegion().isEmpty() ? 0 : 1);
            }
            // The clear button appears with the first query.
            const int clearPaints = count.paints[child<QWidget>(harness.sheet, "clear-search")];
            QVERIFY(clearPaints <= 1);
            QVERIFY(clearPaints == 1 || std::string_view(query) != "Action number 29");
        }
        qApp->removeEventFilter(&count);
    }

    // The list's scroll bar draws its groove from a picture kept between paints and must look
    // exactly like a plain scroll bar of the style, as its range, size and state change.
    void scrollBarLooksLikeTheStylesOwn_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("maximums");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("short list") << 400 << QList<int>{200} << false;
        QTest::newRow("range changes while typing") << 600 << QList<int>{50000, 3000, 800, 12000} << false;
        QTest::newRow("new height") << 300 << QList<int>{5000} << false;
        QTest::newRow("arrow pressed") << 600 << QList<int>{50000, 3000} << true;
    }
    void scrollBarLooksLikeTheStylesOwn() {
        QFETCH(int, height);
        QFETCH(QList<int>, maximums);
        QFETCH(bool, pressed);
        SheetHarness harness;
        QScrollBar* ours = child<ShortcutList>(harness.sheet, "shortcut-list")->verticalScrollBar();
        // Out of the list, so only the bar itself is drawn.
        ours->setParent(nullptr);
        QScrollBar plain(Qt::Vertical);
        plain.setSingleStep(ours->singleStep());
        const QSize size(plain.sizeHint().width(), height);
        ours->resize(size.width(), 700);
        ours->grab();
        for (const int maximum : maximums) {
            for (QScrollBar* bar : {ours, &plain}) {
                bar->resize(size);
                bar->setRange(0, maximum);
                bar->setPageStep(height);
                bar->setValue(maximum / 3);
                if (pressed)
                    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(size.width() / 2, size.height() - 3));
            }
            QCOMPARE(ours->grab().toImage(), plain.grab().toImage());
            if (pressed) {
                for (QScrollBar* bar : {ours, &plain})
                    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(size.width() / 2, size.height() - 3));
            }
        }
        delete ours;
    }

    // Rows and headings a query lets go wait for reuse out of sight: nothing paints them, Tab and
    // the pointer do not reach them, and assistive technology sees only the items in the list.
    void spareWidgetsStayOutOfSightAndOutOfTheAccessibleList() {
        LongListSheet sheet(3000);
        SheetHarness& harness = sheet.harness;
        ListCanvas* canvas = sheet.canvas;
        harness.store->setQuery("Action number 2999");
        settle();
        const std::vector<QWidget*> items = canvas->itemWidgets();
        QCOMPARE(items.size(), std::size_t(2));
        QVERIFY(qobject_cast<GroupHeading*>(items[0]) != nullptr);
        QCOMPARE(qobject_cast<ShortcutRow*>(items[1])->content().title, QString("Action number 2999"));

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(canvas);
        QCOMPARE(list->childCount(), 2);
        for (int index = 0; index < 2; ++index) {
            QCOMPARE(list->child(index)->object(), items[static_cast<std::size_t>(index)]);
            QCOMPARE(list->indexOfChild(list->child(index)), index);
        }

        const auto spare = [&](QWidget* widget) {
            return std::find(items.begin(), items.end(), widget) == items.end();
        };
        int spares = 0;
        for (ShortcutRow* row : canvas->findChildren<ShortcutRow*>()) {
            if (!spare(row))
                continue;
            ++spares;
            QVERIFY(!canvas->rect().intersects(row->geometry()));
            QCOMPARE(row->focusPolicy(), Qt::NoFocus);
            QVERIFY(!row->underMouse());
            QCOMPARE(list->indexOfChild(QAccessible::queryAccessibleInterface(row)), -1);
        }
        QVERIFY(spares > 10);
        for (GroupHeading* heading : canvas->findChildren<GroupHeading*>()) {
            if (spare(heading)) {
                QVERIFY(!canvas->rect().intersects(heading->geometry()));
                QCOMPARE(heading->visibilityButton()->focusPolicy(), Qt::NoFocus);
            }
        }

        // Back to the whole list: the spares show shortcuts again, in place.
        harness.store->setQuery("");
        settle();
        for (QWidget* item : canvas->itemWidgets())
            QVERIFY(canvas->rect().contains(item->geometry()));
        QVERIFY(canvas->itemWidgets().size() > 20);
    }

    // Scrolling once through a long list keeps shaped texts for a bounded number of rows, and rows
    // whose texts were let go paint as before when they come back.
    void scrollingThroughALongListKeepsShapedTextsBounded() {
        LongListSheet sheet(3000);
        ShortcutList* list = sheet.list;
        ListCanvas* canvas = sheet.canvas;
        QVERIFY(canvas->rowCount() > 2 * ListCanvas::shapedItemLimit);
        const QImage top = list->viewport()->grab().toImage();

        QScrollBar* bar = list->verticalScrollBar();
        for (int value = 0; value < bar->maximum(); value += list->viewport()->height()) {
            bar->setValue(value);
            settle();
        }
        bar->setValue(bar->maximum());
        settle();
        QVERIFY(canvas->shapedItemCount() > 0);
        QVERIFY(canvas->shapedItemCount() <= ListCanvas::shapedItemLimit);

        bar->setValue(0);
        settle();
        QCOMPARE(list->viewport()->grab().toImage(), top);
    }
};

QTEST_MAIN(ListTest)
#include "list_test.moc"
