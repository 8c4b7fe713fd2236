#pragma once

#include <QObject>

class QSocketNotifier;

namespace marlume {

// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal on the main thread (a self-pipe watched by a socket
// notifier), so that they take the application's ordinary quit path. One instance per process.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or the handlers could not be set up; the signals then keep their
    // default action.
    bool installed() const { return installed_; }

signals:
    void quitRequested();

private:
    void drain();

    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};

} // namespace marlume
