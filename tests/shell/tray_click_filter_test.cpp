/*
 * Checks how TrayClickFilter matches a press that hid the panel with the tray activation that
 * follows, by elapsed time and pointer distance, and how an activation teaches it where the tray
 * item is. Time points are passed in as arguments, so no test has to wait.
 */
#include "shell/TrayClickFilter.h"

#include <QTest>

using marlume::TrayClickFilter;
using namespace std::chrono_literals;

class TrayClickFilterTest : public QObject {
    Q_OBJECT

private slots:
    // The rows bracket the limits without fixing them: 1500 ms after the press still matches and
    // 2500 ms does not, an offset of (3, -4) matches and (40, 0) does not.
    void activationAfterAHidingPress_data() {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<bool>("endsPress");
        QTest::newRow("the press's own release") << true << 120 << QPoint(0, 0) << true;
        QTest::newRow("a press held a while") << true << 1500 << QPoint(0, 0) << true;
        QTest::newRow("pointer jitter") << true << 100 << QPoint(3, -4) << true;
        // Another click, not the one that hid the panel: it shows the panel again.
        QTest::newRow("much later") << true << 2500 << QPoint(0, 0) << false;
        QTest::newRow("elsewhere") << true << 300 << QPoint(40, 0) << false;
        QTest::newRow("no press before") << false << 100 << QPoint(0, 0) << false;
    }
    void activationAfterAHidingPress() {
        QFETCH(bool, pressed);
        QFETCH(int, afterMs);
        QFETCH(QPoint, moved);
        TrayClickFilter filter;
        const auto start = TrayClickFilter::Clock::now();
        const QPoint icon(1200, 10);
        if (pressed)
            filter.pressHidPanel(icon, start);
        QTEST(filter.activationEndsHidingPress(icon + moved, start + std::chrono::milliseconds(afterMs)),
              "endsPress");
    }

    void pressesWhereTheItemWasActivatedAreOnIt() {
        TrayClickFilter filter;
        const auto start = TrayClickFilter::Clock::now();
        const QPoint icon(1200, 10);
        // Before the first activation no position is known, so even the icon's own point is
        // refused.
        QVERIFY(!filter.pressIsOnItem(icon));
        // The activation may come before the press of its own click, which then hides nothing.
        QVERIFY(!filter.activationEndsHidingPress(icon, start));
        // The activation above returned false but still recorded its position.
        QVERIFY(filter.pressIsOnItem(icon));
        QVERIFY(filter.pressIsOnItem(icon + QPoint(8, -6)));
        QVERIFY(!filter.pressIsOnItem(icon + QPoint(-30, 0)));
        QVERIFY(!filter.pressIsOnItem(QPoint(300, 500)));
    }

    void aPressEndsOneClickOnly() {
        // Click the icon to hide (press hides, release is swallowed), then again to show.
        TrayClickFilter filter;
        const auto start = TrayClickFilter::Clock::now();
        const QPoint icon(1200, 10);
        filter.pressHidPanel(icon, start);
        QVERIFY(filter.activationEndsHidingPress(icon, start + 100ms));
        // The first activation used up the press. At 600 ms it would still be recent enough, since
        // 1500 ms is accepted above, so age is not the reason for the refusal.
        QVERIFY(!filter.activationEndsHidingPress(icon, start + 600ms));
    }
};

QTEST_MAIN(TrayClickFilterTest)
#include "tray_click_filter_test.moc"
