/*
 * Raises real signals in the test process and checks that a TerminationSignals object turns them
 * into quitRequested, emitted while the event loop runs.
 */
#include "shell/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TerminationSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void signalsBecomeQuitRequests_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalsBecomeQuitRequests() {
        QFETCH(int, signalNumber);
        // Must exist before raise is called, because the default action of these three signals
        // ends the process.
        marlume::TerminationSignals watcher;
        QVERIFY(watcher.installed());
        QSignalSpy requested(&watcher, &marlume::TerminationSignals::quitRequested);
        QCOMPARE(std::raise(signalNumber), 0);
        QVERIFY(requested.wait(2000));
        QCOMPARE(requested.count(), 1);
    }

    void burstOfSignalsIsOneRequestPerWakeUp() {
        marlume::TerminationSignals watcher;
        QSignalSpy requested(&watcher, &marlume::TerminationSignals::quitRequested);
        for (int i = 0; i < 100; ++i) {
            std::raise(SIGTERM);
        }
        QVERIFY(requested.wait(2000));
        // All 100 signals are raised before the event loop gets to run, so they collapse into one
        // request.
        QCOMPARE(requested.count(), 1);
    }
};

QTEST_MAIN(TerminationSignalsTest)
#include "termination_signals_test.moc"
