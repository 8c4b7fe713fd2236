#include "shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace marlume {

namespace {

// SIGHUP too: a closing terminal must not drop staged changes without the quit prompt.
constexpr std::array<int, 3> handledSignals{SIGINT, SIGTERM, SIGHUP};
// [0] is read on the main thread, [1] written by the handler.
int pipeEnds[2] = {-1, -1};

extern "C" void onTerminationSignal(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    // A full pipe already holds a pending request; nothing is lost by dropping this one.
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_ = true;
    for (const int signalNumber : handledSignals) {
        installed_ = sigaction(signalNumber, &action, nullptr) == 0 && installed_;
    }
}

TerminationSignals::~TerminationSignals() {
    for (const int signalNumber : handledSignals) {
        std::signal(signalNumber, SIG_DFL);
    }
    delete notifier_;
    for (int& end : pipeEnds) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
}

void TerminationSignals::drain() {
    char buffer[16];
    bool received = false;
    while (::read(pipeEnds[0], buffer, sizeof buffer) > 0) {
        received = true;
    }
    if (received) {
        emit quitRequested();
    }
}

} // namespace marlume
