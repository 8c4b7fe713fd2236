// Shared view pieces: the dialog frame's size rules, measurement combining, the dialog overlay and
// the translucent backing.

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#ifndef Q_MOC_RUN
#include "UiTestSupport.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogOverlay.h"
#include "ui/Glass.h"
#include "ui/SheetMeasurements.h"
#endif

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

class SharedComponentsTest : public QObject {
    Q_OBJECT

private slots:
    void dialogSizeRules_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<QSizeF>("available");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("fits") << 540.0 << 300.0 << QSizeF(1000, 780) << QSizeF(540, 300);
        QTest::newRow("narrow space") << 540.0 << 300.0 << QSizeF(400, 780) << QSizeF(368, 300);
        QTest::newRow("tiny space keeps 200") << 540.0 << 300.0 << QSizeF(150, 780) << QSizeF(200, 300);
        QTest::newRow("tall content scrolls") << 540.0 << 900.0 << QSizeF(1000, 780) << QSizeF(540, 748);
        QTest::newRow("low space keeps 140") << 540.0 << 900.0 << QSizeF(1000, 100) << QSizeF(540, 140);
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
        QCOMPARE(a.combined(b), (SheetMeasurements{10, 60, 20}));
        QVERIFY(!a.totalHeight());
        QCOMPARE(a.combined(b).totalHeight().value(), 92.0);
        QCOMPARE(combinedDialogHeight(120, 80), 120.0);
    }

    void dialogFollowsItsContentHeight() {
        QWidget host;
        host.resize(940, 780);
        auto* dialog = new AdaptiveDialog(540, blockOfHeight(200), &host);
        QCOMPARE(dialog->contentHeight(), 500.0);
        dialog->setAvailableSize(host.size());
        host.show();
        QTRY_COMPARE(dialog->contentHeight(), 248.0); // 200 and 24 points of padding each side
        QCOMPARE(dialog->size(), QSize(540, 248));
        // Centred in the space given.
        QCOMPARE(dialog->geometry().center(), host.rect().center());

        dialog->reportContentHeight(0);
        QCOMPARE(dialog->contentHeight(), 248.0);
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
        QWidget* top = overlay.childAt(host.rect().center());
        while (top != nullptr && top->parentWidget() != &overlay)
            top = top->parentWidget();
        QCOMPARE(top, static_cast<QWidget*>(upper));

        QVERIFY(overlay.dismissForEscape());
        QVERIFY(!overlay.isOpen(SheetDialog::Privacy));
        QVERIFY(overlay.dismissForEscape());
        QVERIFY(!overlay.anyOpen());
        QVERIFY(!overlay.isVisible());
        QVERIFY(!overlay.dismissForEscape());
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
        QCOMPARE(image.pixelColor(image.rect().center()).alpha(), qRound(0.9 * 255));
    }
};

QTEST_MAIN(SharedComponentsTest)
#include "shared_components_test.moc"
