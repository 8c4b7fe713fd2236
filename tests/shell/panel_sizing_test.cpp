/*
 * Checks where a panel is placed on a screen and how its height follows the measured content. The
 * placement rows are plain arithmetic on the usable area. The other tests drive one PanelSizing
 * object each: sizeFor returns a size from an estimate or a stored measurement, and
 * acceptMeasuredHeight decides whether a reported height replaces the stored one. A measurement
 * lasts only as long as the width stays the same, so the order of these calls is what the tests
 * are about.
 */
#include "shell/PanelSizing.h"

#include <QTest>

#include <cmath>
#include <limits>

using marlume::PanelSize;
using marlume::PanelSizing;

class PanelSizingTest : public QObject {
    Q_OBJECT

private slots:
    // The expected frames keep 12 free at the right and 6 at the top, and the height is capped at
    // the usable height less 24. For the small screen x is 1000 - 940 - 12 = 48 and the height is
    // 600 - 24 = 576, not 780.
    void frameHangsFromTopRightOfUsableArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("bounded by a small screen")
            << QRect(0, 0, 1000, 600) << 940.0 << 780.0 << QRect(48, 6, 940, 576);
        QTest::newRow("fits") << QRect(0, 0, 1920, 1080) << 420.0 << 240.0 << QRect(1488, 6, 420, 240);
        QTest::newRow("below a top bar")
            << QRect(0, 27, 1920, 1053) << 700.0 << 466.0 << QRect(1208, 33, 700, 466);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1280, 1024) << 940.0 << 780.0 << QRect(2248, 6, 940, 780);
        // Offsets count from the area's own corner, also when it is negative: x is -1280 + 1280 -
        // 420 - 12 = -432 and y is 100 + 6.
        QTest::newRow("screen left of the origin")
            << QRect(-1280, 100, 1280, 800) << 420.0 << 900.0 << QRect(-432, 106, 420, 776);
        QTest::newRow("fractional width rounds")
            << QRect(0, 0, 1000, 800) << 420.4 << 240.6 << QRect(568, 6, 420, 241);
    }
    void frameHangsFromTopRightOfUsableArea() {
        QFETCH(QRect, available);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QRect, expected);
        QCOMPARE(marlume::panelFrame(available, {width, height}), expected);
    }

    void measuredHeightWithinOnePointIsIgnored_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("reported");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("half a point less") << 400.5 << 400.0 << false;
        // The difference has to be more than one point; exactly one is still ignored.
        QTest::newRow("exactly one point more") << 400.0 << 401.0 << false;
        QTest::newRow("one and a half points more") << 400.5 << 402.0 << true;
        QTest::newRow("much smaller") << 400.0 << 150.0 << true;
        // A comparison with NaN is false, so a rule of the form "differs by more than one" refuses
        // it, and the stored height stays.
        QTest::newRow("not a number") << 400.0 << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void measuredHeightWithinOnePointIsIgnored() {
        QFETCH(double, stored);
        QFETCH(double, reported);
        QFETCH(bool, accepted);
        PanelSizing sizing;
        sizing.sizeFor({420, 300}, false);
        // The first report must itself be accepted, or there would be nothing to compare the
        // second with.
        QVERIFY(sizing.acceptMeasuredHeight(stored));
        QCOMPARE(sizing.acceptMeasuredHeight(reported), accepted);
        QCOMPARE(*sizing.contentHeight(), accepted ? reported : stored);
    }

    // With nothing stored yet, the report is compared with zero. A refused first report leaves the
    // height absent, not zero.
    void firstReportWithinOnePointOfZeroIsIgnored() {
        PanelSizing sizing;
        QVERIFY(!sizing.acceptMeasuredHeight(0.5));
        QVERIFY(!sizing.contentHeight());
    }

    void measuredHeightReplacesEstimateOutsideEditMode() {
        PanelSizing sizing;
        // Before any report the estimate is returned unchanged.
        QCOMPARE(sizing.sizeFor({700, 466}, false), (PanelSize{700, 466}));
        QVERIFY(sizing.acceptMeasuredHeight(150));
        // A short content still gets a panel of at least 220.
        QCOMPARE(sizing.sizeFor({700, 466}, false), (PanelSize{700, 220}));
        QVERIFY(sizing.acceptMeasuredHeight(612));
        QCOMPARE(sizing.sizeFor({700, 466}, false), (PanelSize{700, 612}));
        // Edit mode uses its own size, whatever was measured, and keeps the measurement.
        QCOMPARE(sizing.sizeFor({940, 780}, true), (PanelSize{940, 780}));
    }

    void newWidthDiscardsMeasuredHeight() {
        PanelSizing sizing;
        sizing.sizeFor({420, 300}, false);
        QVERIFY(sizing.acceptMeasuredHeight(500));
        // Going from 420 to 460 drops the measured 500, since content wraps differently at another
        // width, and the estimate of 300 applies again.
        QCOMPARE(sizing.sizeFor({460, 300}, false), (PanelSize{460, 300}));
        QVERIFY(!sizing.contentHeight());
        // Entering edit mode changes the width too: back in browsing the estimate holds again.
        QVERIFY(sizing.acceptMeasuredHeight(500));
        sizing.sizeFor({940, 780}, true);
        QCOMPARE(sizing.sizeFor({460, 300}, false), (PanelSize{460, 300}));
    }

    // NaN is unequal to every number, so it counts as a new width and drops the measurement.
    void notANumberWidthDiscardsMeasuredHeight() {
        PanelSizing sizing;
        sizing.sizeFor({420, 300}, false);
        QVERIFY(sizing.acceptMeasuredHeight(500));
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Tested with isnan because NaN does not even equal itself.
        QVERIFY(std::isnan(sizing.sizeFor({nan, 300}, false).width));
        QVERIFY(!sizing.contentHeight());
    }
};

QTEST_MAIN(PanelSizingTest)
#include "panel_sizing_test.moc"
