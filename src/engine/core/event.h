#pragma once
// Multicast events. Listeners run synchronously in the order they subscribed. A listener may
// add or remove listeners (itself included) while the event is being raised: a listener
// added during a raise first runs on the next raise; one removed during a raise does not run
// again, not even later in the same raise.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // `owner` (optional) lets RemoveOwner drop every listener a component added.
    ListenerId Add(Listener fn, const void* owner = nullptr) {
        ListenerId id = nextId++;
        entries.push_back({id, owner, std::move(fn), true});
        return id;
    }

    void Remove(ListenerId id) {
        for (auto& e : entries)
            if (e.id == id) e.alive = false;
        Compact();
    }

    void RemoveOwner(const void* owner) {
        if (!owner) return;
        for (auto& e : entries)
            if (e.owner == owner) e.alive = false;
        Compact();
    }

    void RemoveAll() {
        for (auto& e : entries) e.alive = false;
        Compact();
    }

    void Invoke(Args... args) {
        ++raising;
        const size_t count = entries.size();  // listeners added now wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            if (!entries[i].alive) continue;
            // Copy: the listener may add listeners, which can reallocate `entries`.
            Listener fn = entries[i].fn;
            fn(args...);
        }
        --raising;
        Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : entries) n += e.alive ? 1 : 0;
        return n;
    }

  private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Listener fn;
        bool alive;
    };

    void Compact() {
        if (raising == 0) std::erase_if(entries, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> entries;
    ListenerId nextId = 1;
    int raising = 0;
};

}  // namespace engine
