#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace marlume {

// The subscribers of one observable object. Delivery works on a snapshot, so a subscriber may
// subscribe or unsubscribe (itself or others) while a notification is being delivered; a
// subscriber removed during delivery is not called afterwards.
class SubscriberList {
public:
    std::uint64_t add(std::function<void()> callback);
    void remove(std::uint64_t id);
    void notify() const;
    bool empty() const { return callbacks_.empty(); }

private:
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::shared_ptr<const std::function<void()>>> callbacks_;
};

// Handle of one subscription: destroying or resetting it unsubscribes. It may outlive the
// observed object; it then does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriberList> list, std::uint64_t id);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void reset();
    bool active() const;

private:
    std::weak_ptr<SubscriberList> list_;
    std::uint64_t id_ = 0;
};

} // namespace marlume
