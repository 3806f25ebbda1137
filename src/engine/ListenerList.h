// The listeners of one control (a button's press, a toggle's change, a field's end of
// editing), called in the order they were added. A member of the component that fires it.
// Listeners may change the list or destroy that component while they run: a removed
// listener is not called later in the same round, an added one waits for the next round,
// and a component destroyed at once (a scene switch) ends the round. A listener that
// throws is logged and the others still run.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::size_t;  // 0 names no listener

  // An empty function is logged and refused (returns 0).
  Id Add(Listener listener) {
    if (!listener) {
      Log().warn("an empty listener was refused");
      return 0;
    }
    const Id id = nextId_++;
    entries_.push_back({id, std::move(listener)});
    return id;
  }
  void Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
  }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

  // Calls every listener with `args`. `owner` is the component this list belongs to; the
  // arguments must not refer into it, as a listener may change or destroy it.
  void Notify(const Component& owner, Args... args) {
    const ObjectId ownerId = owner.Id();
    const std::string objectName = owner.GetGameObject().Name();
    std::vector<Id> round;
    round.reserve(entries_.size());
    for (const Entry& entry : entries_) {
      round.push_back(entry.id);
    }
    for (const Id id : round) {
      if (Object::Find(ownerId) == nullptr) {
        return;  // the previous listener destroyed the owner, and this list with it
      }
      // A copy: the listener may remove itself, which would free the function it runs in.
      Listener call = Find(id);
      if (call) {
        Guarded(objectName, call, args...);
      }
    }
  }

 private:
  struct Entry {
    Id id = 0;
    Listener call;
  };

  Listener Find(Id id) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    return found != entries_.end() ? found->call : Listener{};
  }

  static void Guarded(const std::string& objectName, const Listener& call, Args... args) {
    try {
      call(args...);
    } catch (const std::exception& error) {
      Log().error("a listener of \"{}\" failed: {}", objectName, error.what());
    } catch (...) {
      Log().error("a listener of \"{}\" failed with an unknown error", objectName);
    }
  }

  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace engine
