/*
 * Keeps callbacks under increasing ids, with a move-only handle that erases its callback when it
 * is reset or destroyed. A handle holds the list weakly, so it does not keep the list alive and
 * skips the removal once the list is gone. Id 0 marks an empty handle, which works because the
 * list numbers from 1.
 */
#include "store/Subscription.h"

#include <utility>
#include <vector>

namespace marlume {

std::uint64_t SubscriberList::add(std::function<void()> callback) {
    const std::uint64_t id = nextId_++;
    callbacks_.emplace(id, std::make_shared<const std::function<void()>>(std::move(callback)));
    return id;
}

void SubscriberList::remove(std::uint64_t id) {
    callbacks_.erase(id);
}

void SubscriberList::notify() const {
    // A snapshot, so the list may change while callbacks run; the shared pointers keep a callback
    // alive while it runs even if it unsubscribes itself.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const std::function<void()>>>> snapshot(
        callbacks_.begin(), callbacks_.end());
    for (const auto& [id, callback] : snapshot) {
        // Ids are not reused, so finding one in the live map means the same subscriber is still
        // there.
        if (callbacks_.count(id) != 0 && *callback) {
            (*callback)();
        }
    }
}

Subscription::Subscription(std::weak_ptr<SubscriberList> list, std::uint64_t id)
    : list_(std::move(list))
    , id_(id) {}

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_))
    , id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Unsubscribes the current callback first; overwriting the fields alone would leave it
        // registered with no handle to remove it.
        reset();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Subscription::~Subscription() {
    reset();
}

void Subscription::reset() {
    if (auto list = list_.lock()) {
        list->remove(id_);
    }
    list_.reset();
    id_ = 0;
}

bool Subscription::active() const {
    return id_ != 0 && !list_.expired();
}

} // namespace marlume
