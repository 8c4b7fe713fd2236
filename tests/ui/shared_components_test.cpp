// Shared view pieces: the dialog frame's size rules, measurement combining, the dialog overlay,
// the translucent backing and the symbol icons.

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#ifndef Q_MOC_RUN
#include "support/SheetHarness.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogOverlay.h"
#include "ui/Glass.h"
#include "ui/SheetMeasurements.h"
#include "ui/Symbols.h"
#endif

#include <memory>

using namespace marlume;
using namespace marlume::test;

namespace {

// Content of a fixed natural height.
QWidget* blockOfHeight(int height) {
    auto* block = new QWidget;
    block->setFixedHeight(height);
    return block;
}

} // namespace

// The tests build the pieces on their own, without a sheet, except for the one on the opacity
// preference, which needs a store to change it. Where a result may arrive through the event loop,
// such as a measured height or a deletion, it is awaited with a QTRY macro; what must hold at once
// is checked directly.
class SharedComponentsTest : public QObject {
    Q_OBJECT

private slots:
    // The rows pin down one rule for both directions: take the space less 32, but no less than 200
    // wide or 140 high, and give the dialog its own size up to that limit.
    void dialogSizeRules_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<QSizeF>("available");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("fits") << 540.0 << 300.0 << QSizeF(1000, 780) << QSizeF(540, 300);
        QTest::newRow("narrow space") << 540.0 << 300.0 << QSizeF(400, 780) << QSizeF(368, 300);
        // 150 - 32 = 118 falls below the floor, so the dialog keeps 200 and is wider than the
        // space.
        QTest::newRow("tiny space keeps 200") << 540.0 << 300.0 << QSizeF(150, 780) << QSizeF(200, 300);
        QTest::newRow("tall content scrolls") << 540.0 << 900.0 << QSizeF(1000, 780) << QSizeF(540, 748);
        QTest::newRow("low space keeps 140") << 540.0 << 900.0 << QSizeF(1000, 100) << QSizeF(540, 140);
        // 500 is the height a dialog assumes until its content has been measured; 400 - 32 = 368
        // caps it.
        QTest::newRow("before measuring") << 430.0 << 500.0 << QSizeF(940, 400) << QSizeF(430, 368);
    }
    void dialogSizeRules() {
        QFETCH(double, width);
        QFETCH(double, contentHeight);
        QFETCH(QSizeF, available);
        QTEST(adaptiveDialogSize(width, contentHeight, available), "expected");
    }

    void measurementsCombineFieldByField() {
        const SheetMeasurements a{10, 50, 0};
        const SheetMeasurements b{5, 60, 20};
        // Each field takes the larger of the two values: 10 over 5, 60 over 50, 20 over 0.
        QCOMPARE(a.combined(b), (SheetMeasurements{10, 60, 20}));
        // With a field still at 0, as the last one of a is, there is no total to report.
        QVERIFY(!a.totalHeight());
        // 10 + 60 + 20 = 90, and 2 more on top, the same 2 that the sheet adds to the height it
        // reports.
        QCOMPARE(a.combined(b).totalHeight().value(), 92.0);
    }

    void dialogFollowsItsContentHeight() {
        QWidget host;
        host.resize(940, 780);
        auto* dialog = new AdaptiveDialog(540, blockOfHeight(200), &host);
        QCOMPARE(dialog->contentHeight(), 500.0);
        dialog->setAvailableSize(host.size());
        host.show();
        // Awaited because the measured height arrives only once the shown dialog has been laid
        // out.
        QTRY_COMPARE(dialog->contentHeight(), 248.0); // 200 and 24 points of padding each side
        QCOMPARE(dialog->size(), QSize(540, 248));
        // Centred in the space given.
        QCOMPARE(dialog->geometry().center(), host.rect().center());

        // A height of zero is ignored, so a report made before any layout can't collapse the
        // dialog.
        dialog->reportContentHeight(0);
        QCOMPARE(dialog->contentHeight(), 248.0);
        // Both limits bite: 400 - 32 = 368 is under 540, and 200 - 32 = 168 is under 248, so the
        // content has to scroll.
        dialog->setAvailableSize(QSizeF(400, 200));
        QCOMPARE(dialog->size(), QSize(368, 168));
    }

    void overlayStacksLaterKindsOnTop() {
        QWidget host;
        host.resize(940, 780);
        DialogOverlay overlay(&host);
        overlay.setGeometry(host.rect());
        host.show();
        QVERIFY(!overlay.isVisible());
        auto* lower = new AdaptiveDialog(430, blockOfHeight(100));
        auto* upper = new AdaptiveDialog(430, blockOfHeight(100));
        overlay.present(SheetDialog::DeleteConfirmation, upper);
        overlay.present(SheetDialog::Privacy, lower);
        QVERIFY(overlay.isVisible());
        // Presented last, but a lower kind: it stays beneath.
        QCOMPARE(overlay.childAt(host.rect().center())->window(), host.window());
        // childAt gives the deepest widget at the point, so climb to the overlay's direct child,
        // which is the dialog itself. Both dialogs have the same size and are centred, so the
        // stacking alone decides which one is found.
        QWidget* top = overlay.childAt(host.rect().center());
        while (top != nullptr && top->parentWidget() != &overlay)
            top = top->parentWidget();
        QCOMPARE(top, static_cast<QWidget*>(upper));

        overlay.dismiss(SheetDialog::Privacy);
        QVERIFY(!overlay.isOpen(SheetDialog::Privacy));
        QVERIFY(overlay.isVisible());
        overlay.dismiss(SheetDialog::DeleteConfirmation);
        QVERIFY(!overlay.anyOpen());
        QVERIFY(!overlay.isVisible());
    }

    // The shadow lies just beneath its dialog wherever the dialog goes, and goes with it.
    void dialogShadowFollowsItsDialog() {
        QWidget host;
        host.resize(940, 780);
        DialogOverlay overlay(&host);
        overlay.setGeometry(host.rect());
        host.show();
        auto* lower = new AdaptiveDialog(430, blockOfHeight(100));
        auto* upper = new AdaptiveDialog(300, blockOfHeight(100));
        overlay.present(SheetDialog::DeleteConfirmation, upper);
        overlay.present(SheetDialog::Privacy, lower);
        QCOMPARE(overlay.findChildren<QWidget*>("dialog-shadow").size(), 2);
        // Qt keeps a widget's children in stacking order, so the sibling just before a dialog lies
        // directly beneath it. The lookup gives null when the dialog comes first, isn't a child of
        // the overlay, or has something other than a shadow below it.
        const auto shadowOf = [&overlay](const QWidget* dialog) -> QWidget* {
            const QObjectList& siblings = overlay.children();
            const qsizetype at = siblings.indexOf(const_cast<QWidget*>(dialog));
            auto* below = at > 0 ? qobject_cast<QWidget*>(siblings.at(at - 1)) : nullptr;
            return below != nullptr && below->objectName() == "dialog-shadow" ? below : nullptr;
        };
        for (AdaptiveDialog* dialog : {lower, upper}) {
            QWidget* beneath = shadowOf(dialog);
            QVERIFY(beneath);
            QVERIFY(beneath->isVisible());
            QVERIFY(beneath->geometry().contains(dialog->geometry()));
            QCOMPARE(beneath->geometry().center(), dialog->geometry().center());
        }

        // Shrinking the space moves and narrows the dialogs; their shadows follow.
        overlay.setAvailableSize(QSizeF(360, 780));
        // 360 - 32 = 328. That is room enough for the dialog 300 wide, which keeps its width,
        // while the one 430 wide is cut to 328.
        QCOMPARE(upper->width(), 300);
        QCOMPARE(lower->width(), 328);
        QCOMPARE(shadowOf(lower)->geometry().center(), lower->geometry().center());
        QVERIFY(shadowOf(lower)->geometry().contains(lower->geometry()));

        // A QPointer, since the shadow is deleted along with its dialog and a plain pointer would
        // dangle in the checks that follow.
        QPointer<QWidget> lowerShadow = shadowOf(lower);
        overlay.dismiss(SheetDialog::Privacy);
        // The shadow must vanish at once, though its deletion may wait for the event loop.
        QVERIFY(!lowerShadow || !lowerShadow->isVisible());
        QTRY_VERIFY(lowerShadow.isNull());
        QCOMPARE(overlay.findChildren<QWidget*>("dialog-shadow").size(), 1);
    }

    // However a dialog ends, it hears of it once, its presenter hears once, and it is deleted.
    void overlayDismissesEachDialogExactlyOnce_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("dismissed") << "dismiss";
        QTest::newRow("dismissed twice") << "dismiss twice";
        QTest::newRow("replaced by one of its kind") << "replace";
        QTest::newRow("all dismissed") << "dismiss all";
        QTest::newRow("host destroyed") << "destroy";
    }
    void overlayDismissesEachDialogExactlyOnce() {
        QFETCH(QString, path);
        // Held by pointer so that the last path can destroy the host, and with it the overlay, in
        // the middle of the test.
        auto host = std::make_unique<QWidget>();
        auto* overlay = new DialogOverlay(host.get());
        auto* dialog = new AdaptiveDialog(430, blockOfHeight(100));
        QPointer<AdaptiveDialog> watched(dialog);
        int heard = 0;
        int presenterHeard = 0;
        QObject::connect(dialog, &AdaptiveDialog::dismissed, [&heard] { ++heard; });
        overlay->present(SheetDialog::CollectionEditor, dialog, [&presenterHeard] { ++presenterHeard; });
        QCOMPARE(heard, 0);

        if (path == "dismiss") {
            overlay->dismiss(SheetDialog::CollectionEditor);
        } else if (path == "dismiss twice") {
            overlay->dismiss(SheetDialog::CollectionEditor);
            // The second call finds nothing open and must not announce the dismissal again.
            overlay->dismiss(SheetDialog::CollectionEditor);
        } else if (path == "replace") {
            // The newcomer has no callback and nobody listens to its signal, so both counts still
            // speak for the first dialog alone.
            overlay->present(SheetDialog::CollectionEditor, new AdaptiveDialog(430, blockOfHeight(100)));
            QVERIFY(overlay->dialog(SheetDialog::CollectionEditor) != dialog);
        } else if (path == "dismiss all") {
            overlay->dismissAll();
        } else {
            host.reset();
        }
        QCOMPARE(heard, 1);
        QCOMPARE(presenterHeard, 1);
        QTRY_VERIFY(watched.isNull());
    }

    // A dialog dismissing itself from its own button's click must not be deleted under it.
    void overlayDialogMayDismissItselfFromItsButton() {
        QWidget host;
        DialogOverlay overlay(&host);
        // The button is the dialog's whole content, so it goes when the dialog goes. The click
        // handler runs inside the button's own mouse handling, which is why the deletion has to
        // wait until that has returned.
        auto* content = new QPushButton(QStringLiteral("Close"));
        QObject::connect(content, &QPushButton::clicked, &overlay,
                         [&overlay] { overlay.dismiss(SheetDialog::Privacy); });
        overlay.present(SheetDialog::Privacy, new AdaptiveDialog(430, content));
        host.show();
        QTest::mouseClick(content, Qt::LeftButton);
        QVERIFY(!overlay.isOpen(SheetDialog::Privacy));
    }

    // The quit prompt hears whether any open dialog would lose edits; a closed dialog loses its say.
    void overlayReportsWhetherAnyOpenDialogIsDirty() {
        QWidget host;
        DialogOverlay overlay(&host);
        QList<bool> reports;
        QObject::connect(&overlay, &DialogOverlay::dirtyChanged,
                         [&reports](bool dirty) { reports << dirty; });
        overlay.setDirty(SheetDialog::BulkEditor, true); // not open: ignored
        QVERIFY(!overlay.anyDirty());
        overlay.present(SheetDialog::CollectionEditor, new AdaptiveDialog(430, blockOfHeight(10)));
        overlay.present(SheetDialog::DeleteConfirmation, new AdaptiveDialog(430, blockOfHeight(10)));
        // Only changes of the overall answer are announced. The first setDirty gives true; marking
        // and clearing DeleteConfirmation changes nothing while CollectionEditor is still dirty;
        // dismissing CollectionEditor gives false. That makes two reports from four calls.
        overlay.setDirty(SheetDialog::CollectionEditor, true);
        overlay.setDirty(SheetDialog::DeleteConfirmation, true);
        overlay.setDirty(SheetDialog::DeleteConfirmation, false);
        QVERIFY(overlay.anyDirty());
        overlay.dismiss(SheetDialog::CollectionEditor);
        QVERIFY(!overlay.anyDirty());
        QCOMPARE(reports, (QList<bool>{true, false}));

        // A dialog presented afresh starts clean.
        overlay.present(SheetDialog::CollectionEditor, new AdaptiveDialog(430, blockOfHeight(10)));
        QVERIFY(!overlay.anyDirty());
    }

    void scrimOpacities() {
        QCOMPARE(scrimOpacity(SheetDialog::ResetConfirmation), 0.15);
        for (const SheetDialog kind :
             {SheetDialog::Privacy, SheetDialog::BulkEditor, SheetDialog::CollectionEditor,
              SheetDialog::ShortcutEditor, SheetDialog::DeleteConfirmation})
            QCOMPARE(scrimOpacity(kind), 0.12);
    }

    void glassFollowsTheOpacityPreference() {
        SheetHarness harness;
        Glass* glass = harness.sheet->findChild<Glass*>();
        QVERIFY(glass);
        QCOMPARE(glass->opacity(), 0.65);
        QCOMPARE(glass->size(), harness.sheet->size());
        AppPreferences preferences = harness.store->currentPreferences();
        preferences.opacity = 0.9;
        harness.store->updatePreferences(preferences);
        settle();
        QCOMPARE(glass->opacity(), 0.9);
        // The window colour at that opacity, in the middle of the backing.
        const QImage image = glass->grab().toImage();
        // 0.9 * 255 = 229.5, which rounds to 230.
        QCOMPARE(image.pixelColor(image.rect().center()).alpha(), qRound(0.9 * 255));
    }

    // In an opaque window the backing fills its inside with the colour the blend comes to; it must
    // look exactly as blending over the window colour does, corners included, also where the
    // backing paints the window colour itself and the window fills no background.
    void glassInAnOpaqueWindowLooksBlended_data() {
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("glassPaintsWindowBackground");
        QTest::newRow("default") << 0.65 << false;
        QTest::newRow("faint") << 0.35 << false;
        QTest::newRow("solid") << 1.0 << false;
        QTest::newRow("default, window fills nothing") << 0.65 << true;
        QTest::newRow("faint, window fills nothing") << 0.35 << true;
    }
    void glassInAnOpaqueWindowLooksBlended() {
        QFETCH(double, opacity);
        QFETCH(bool, glassPaintsWindowBackground);
        QWidget window;
        window.resize(200, 120);
        // With this attribute Qt leaves the window's background unpainted, so in those rows the
        // glass has to lay down the window colour itself; the two settings must go together.
        window.setAttribute(Qt::WA_OpaquePaintEvent, glassPaintsWindowBackground);
        auto* glass = new Glass(&window);
        glass->setGeometry(window.rect());
        glass->setOpacity(opacity);
        glass->setPaintsWindowBackground(glassPaintsWindowBackground);
        const QImage actual = window.grab().toImage();

        // The reference image is painted step by step: window colour first, then the same colour
        // at the given opacity over a rounded rectangle of radius 12, with antialiased corners. It
        // takes the size and format of the grab, as the images are compared pixel by pixel.
        QImage expected(actual.size(), actual.format());
        expected.fill(window.palette().color(QPalette::Window));
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor colour = window.palette().color(QPalette::Window);
        colour.setAlphaF(static_cast<float>(opacity));
        QPainterPath path;
        path.addRoundedRect(QRectF(expected.rect()), 12, 12);
        painter.fillPath(path, colour);
        painter.end();
        QCOMPARE(actual, expected);
    }

    // A symbol is the icon theme's where the theme has one (looked up only when first drawn, so
    // a theme chosen before then counts) and otherwise drawn in the colour asked for.
    void symbolsComeFromTheIconThemeOrAreDrawn_data() {
        // The name is what QIcon::name() reports: the theme's icon name, or empty when the symbol
        // was drawn.
        QTest::addColumn<bool>("themeHasIcon");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("in the theme") << true << "edit-find" << QColor(Qt::blue);
        QTest::newRow("not in the theme") << false << "" << QColor(Qt::red);
    }
    void symbolsComeFromTheIconThemeOrAreDrawn() {
        QFETCH(bool, themeHasIcon);
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        // Theme name and search paths belong to the whole process. The guard below puts them back
        // on every way out, including a failed check.
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
        const QString themeName = QIcon::themeName();
        const auto restore = qScopeGuard([&] {
            QIcon::setThemeSearchPaths(searchPaths);
            QIcon::setFallbackSearchPaths(fallbackPaths);
            QIcon::setThemeName(themeName);
        });
        QTemporaryDir themes;
        QVERIFY(QDir(themes.path()).mkpath(QStringLiteral("probe/16x16/actions")));
        QFile index(themes.filePath(QStringLiteral("probe/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // The theme declares one directory of fixed 16 pixel icons, the size asked for below, so
        // no scaling comes in.
        index.write("[Icon Theme]\nName=probe\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        // Closed, and thereby flushed, before Qt reads the theme.
        index.close();
        if (themeHasIcon) {
            QImage image(16, 16, QImage::Format_ARGB32);
            // Blue in the theme against red in the call below, so the colour tells where the drawn
            // symbol came from.
            image.fill(Qt::blue);
            QVERIFY(image.save(themes.filePath(QStringLiteral("probe/16x16/actions/edit-find.png"))));
        }
        // This has to stay ahead of the theme change: a lookup done at creation would miss the
        // probe theme.
        const QIcon icon = symbolIcon(Symbol::MagnifyingGlass, Qt::red);
        QIcon::setThemeSearchPaths({themes.path()});
        // Without this, an edit-find from the system's fallback directories could stand in for the
        // missing one.
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("probe"));

        QVERIFY(!icon.isNull());
        const QImage drawn = icon.pixmap(16, 16).toImage();
        QCOMPARE(icon.name(), name);
        // Its most opaque pixel: the theme's colour, or the one asked for.
        QColor pixel(Qt::transparent);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixelColor(x, y).alpha() > pixel.alpha())
                    pixel = drawn.pixelColor(x, y);
            }
        }
        QVERIFY2(pixel.alpha() > 128, qPrintable(pixel.name(QColor::HexArgb)));
        // Compares which of red and blue is stronger, not the exact colour, so blending at the
        // edges does no harm.
        QCOMPARE(pixel.red() > pixel.blue(), colour.red() > colour.blue());
    }
};

QTEST_MAIN(SharedComponentsTest)
#include "shared_components_test.moc"
