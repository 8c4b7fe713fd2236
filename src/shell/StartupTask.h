#pragma once

#include "shell/ShellLog.h"

#include <functional>
#include <future>
#include <system_error>
#include <utility>

namespace marlume {

// Work that start-up runs on a second thread while the application connects to the display, and
// collects where its result is first needed. When no thread can be started the work runs at
// collection instead: slower, with the same result. Leaving the scope without collecting waits
// for the work.
template <typename Result>
class StartupTask {
public:
    // `what` names the work in the message when it cannot run ahead.
    StartupTask(const char* what, std::function<Result()> work)
        : work_(std::move(work)) {
        try {
            ahead_ = std::async(std::launch::async, [this] { return work_(); });
        } catch (const std::system_error& error) {
            qCInfo(lcShell) << what << "waits until it is needed:" << error.what();
        }
    }
    StartupTask(const StartupTask&) = delete;
    StartupTask& operator=(const StartupTask&) = delete;

    // Once only.
    Result take() { return ahead_.valid() ? ahead_.get() : work_(); }

private:
    std::function<Result()> work_;
    // After the work it runs, so that it is destroyed (waiting for the thread) first.
    std::future<Result> ahead_;
};

} // namespace marlume
