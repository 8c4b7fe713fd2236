/*
 * Turns store notifications into one queued call, using a flag shared with that call through a
 * weak pointer.
 */
#include "ui/StoreRefresh.h"

#include "store/ShortcutStore.h"

#include <QMetaObject>
#include <QObject>

namespace marlume {

StoreRefresh::StoreRefresh(ShortcutStore& store, QObject* context, std::function<void()> refresh)
    : context_(context)
    , pending_(std::make_shared<Pending>(Pending{std::move(refresh), false}))
    , subscription_(store.subscribe([this] { schedule(); })) {}

void StoreRefresh::schedule() {
    if (pending_->queued)
        return;
    pending_->queued = true;
    QMetaObject::invokeMethod(
        context_,
        [weak = std::weak_ptr<Pending>(pending_)] {
            if (const std::shared_ptr<Pending> pending = weak.lock()) {
                // Cleared before refreshing, so that a change announced during the refresh queues
                // another one.
                pending->queued = false;
                pending->refresh();
            }
        },
        Qt::QueuedConnection);
}

} // namespace marlume
