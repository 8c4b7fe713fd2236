#pragma once

#include "store/Subscription.h"

#include <functional>
#include <memory>

class QObject;

namespace marlume {

class ShortcutStore;

// Follows the store one event-loop turn behind. The store announces each change before making it,
// so the refresh runs a turn later, when the change is in place, and once for a whole burst of
// changes. It runs on context's thread, and not at all once context or this object is gone.
class StoreRefresh {
public:
    StoreRefresh(ShortcutStore& store, QObject* context, std::function<void()> refresh);
    StoreRefresh(const StoreRefresh&) = delete;
    StoreRefresh& operator=(const StoreRefresh&) = delete;

private:
    struct Pending {
        std::function<void()> refresh;
        bool queued = false;
    };
    void schedule();

    QObject* context_;
    std::shared_ptr<Pending> pending_;
    Subscription subscription_;
};

} // namespace marlume
