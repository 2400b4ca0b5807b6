#pragma once

// A list of listeners called together (a button's onClick). A listener added with an owner is
// skipped, and dropped, once the owner is destroyed, so a handler bound to a component of a
// level that has since been unloaded is never called on freed memory.

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace pellora {

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) { return Add(ObjectHandle{}, std::move(fn)); }
    int AddListener(const Object* owner, Listener fn) {
        return Add(owner ? owner->handle() : ObjectHandle{}, std::move(fn));
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    // Calls the listeners present when the call starts, in the order they were added; one that
    // adds or removes listeners changes the next call, not this one.
    void Invoke(Args... args) {
        std::erase_if(_listeners, [](const Entry& e) { return e.owned && !HandleTable::IsAlive(e.owner); });
        auto snapshot = _listeners;
        for (auto& e : snapshot) {
            if (e.owned && !HandleTable::IsAlive(e.owner)) continue;
            if (e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        bool owned;
        ObjectHandle owner;
        Listener fn;
    };
    int Add(ObjectHandle owner, Listener fn) {
        int id = _nextId++;
        _listeners.push_back({id, !owner.IsNull(), owner, std::move(fn)});
        return id;
    }

    std::vector<Entry> _listeners;
    int _nextId = 1;
};

}  // namespace pellora
