/*
 * Checks the sheet's layout arithmetic with plain numbers and no widgets: how many columns the
 * groups get, which group goes into which column, and how large a panel to ask for. The three
 * calculations take one number per group, in display order. They build on each other in the
 * expected values: the panel's height follows from the tallest column that the distribution gives.
 */
#include "ui/ColumnLayout.h"

#include <QTest>

#include <vector>

using marlume::PanelSize;
using Counts = std::vector<std::size_t>;
using Columns = std::vector<std::vector<std::size_t>>;

// Test tables hold their values by meta type, so both vector types must be declared before they
// can serve as columns.
Q_DECLARE_METATYPE(Counts)
Q_DECLARE_METATYPE(Columns)

class ColumnLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Nine shortcuts bring a second column and 25 a third, capped by the number of groups: nine in
    // one group stay in one column, and 30 in two groups get two.
    void columnCountFollowsTotalAndGroups_data() {
        QTest::addColumn<Counts>("counts");
        QTest::addColumn<int>("expected");
        QTest::newRow("no groups") << Counts{} << 1;
        QTest::newRow("8 shortcuts in 3 groups") << Counts{3, 3, 2} << 1;
        QTest::newRow("9 shortcuts in 3 groups") << Counts{3, 3, 3} << 2;
        QTest::newRow("9 shortcuts in 1 group") << Counts{9} << 1;
        QTest::newRow("24 shortcuts in 4 groups") << Counts{6, 6, 6, 6} << 2;
        QTest::newRow("25 shortcuts in 4 groups") << Counts{7, 6, 6, 6} << 3;
        QTest::newRow("30 shortcuts in 2 groups") << Counts{15, 15} << 2;
        QTest::newRow("empty groups only") << Counts{0, 0, 0} << 1;
    }
    void columnCountFollowsTotalAndGroups() {
        QFETCH(Counts, counts);
        QFETCH(int, expected);
        QCOMPARE(marlume::columnCount(counts), expected);
    }

    void distributeGroupsPicksLightestColumnFirstOnTies_data() {
        QTest::addColumn<Counts>("weights");
        QTest::addColumn<int>("columns");
        QTest::addColumn<Columns>("expected");
        // A group weighs its count plus 2. The first two weigh 7 each, so the third meets a tie
        // and goes to the first column.
        QTest::newRow("5, 5, 3 in two") << Counts{5, 5, 3} << 2 << Columns{{0, 2}, {1}};
        QTest::newRow("10, 1, 1, 1 in two") << Counts{10, 1, 1, 1} << 2 << Columns{{0}, {1, 2, 3}};
        QTest::newRow("empty groups still weigh 2") << Counts{0, 0, 0, 0} << 3 << Columns{{0, 3}, {1}, {2}};
        QTest::newRow("one column keeps order") << Counts{4, 1, 9} << 1 << Columns{{0, 1, 2}};
        QTest::newRow("more columns than groups") << Counts{2} << 3 << Columns{{0}, {}, {}};
        QTest::newRow("no groups") << Counts{} << 2 << Columns{{}, {}};
        // A count below one is treated as one column, so no group is lost.
        QTest::newRow("column count below one") << Counts{1, 2} << 0 << Columns{{0, 1}};
    }
    void distributeGroupsPicksLightestColumnFirstOnTies() {
        QFETCH(Counts, weights);
        QFETCH(int, columns);
        QFETCH(Columns, expected);
        QCOMPARE(marlume::distributeGroups(weights, columns), expected);
    }

    void preferredPanelSizeEstimatesFromColumns_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<Counts>("counts");
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Edit mode ignores both the counts and the delta of 40.
        QTest::newRow("edit mode is fixed") << true << Counts{5, 5, 3} << 40.0 << 940.0 << 780.0;
        QTest::newRow("no groups") << false << Counts{} << 0.0 << 420.0 << 240.0;
        // One column: 116 + 40 + (8*29 + 3*26 + 2*28) + 38.
        QTest::newRow("8 shortcuts, one column") << false << Counts{3, 3, 2} << 0.0 << 420.0 << 560.0;
        QTest::newRow("one column with delta") << false << Counts{3, 3, 2} << -30.0 << 390.0 << 560.0;
        // The columns hold {5, 3} and {5}; the taller gives 76 + 40 + (8*29 + 2*26 + 28) + 38 =
        // 466.
        QTest::newRow("5, 5, 3 in two columns") << false << Counts{5, 5, 3} << 0.0 << 700.0 << 466.0;
        // The delta applies per column: 700 + 2*25 = 750.
        QTest::newRow("two columns double the delta") << false << Counts{5, 5, 3} << 25.0 << 750.0 << 466.0;
        // Three columns: 76 + 40 + (10*29 + 26) + 38.
        QTest::newRow("three columns") << false << Counts{10, 10, 10} << 10.0 << 970.0 << 470.0;
        // The sum is 116 + 40 + 26 + 38 = 220, raised to the minimum of 240.
        QTest::newRow("one empty group stays at the minimum") << false << Counts{0} << 0.0 << 420.0 << 240.0;
    }
    void preferredPanelSizeEstimatesFromColumns() {
        QFETCH(bool, editing);
        QFETCH(Counts, counts);
        QFETCH(double, delta);
        QFETCH(double, width);
        QFETCH(double, height);
        const PanelSize size = marlume::preferredPanelSize(editing, counts, delta);
        QCOMPARE(size.width, width);
        QCOMPARE(size.height, height);
    }
};

QTEST_MAIN(ColumnLayoutTest)
#include "column_layout_test.moc"
