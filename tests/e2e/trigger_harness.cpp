// Runs the real keyboard trigger (X11 probe, poller, Qt timer) and reports on standard output:
// "ready" once watching, "fired" for each completed gesture and "button" for each raw mouse-button
// press. After a gesture it restarts polling, as the application does when its panel hides.
// Exits after the number of seconds given as the first argument (default: runs until killed).
#include "shell/KeyboardTrigger.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    marlume::KeyboardTrigger trigger;
    QObject::connect(&trigger, &marlume::KeyboardTrigger::fired, [&trigger] {
        trigger.stop();
        std::puts("fired");
        std::fflush(stdout);
        trigger.start();
    });
    QObject::connect(&trigger, &marlume::KeyboardTrigger::rawButtonPressed, [] {
        std::puts("button");
        std::fflush(stdout);
    });
    if (argc > 1) {
        QTimer::singleShot(std::atoi(argv[1]) * 1000, &app, &QCoreApplication::quit);
    }
    trigger.start();
    std::puts(trigger.isStarted() ? "ready" : "not started");
    std::fflush(stdout);
    return app.exec();
}
