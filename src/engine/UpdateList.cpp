/*
 * Keeps the entries sorted by the number each component got when listed. That lets a pass find its
 * place again after updates have changed the vector, and lets a component set aside return to its
 * old slot by binary search. Flags on the component tell whether it is listed and whether it is
 * set aside, in which case it has no entry here. Ended entries stay until the sweep that follows a
 * pass.
 */
#include "engine/UpdateList.h"

#include <algorithm>
#include <utility>

namespace engine {

void UpdateList::Add(Component& component) {
  component.listedForUpdate_ = true;
  // Order numbers only grow, so appending keeps the entries sorted, as the binary searches need.
  component.updateOrder_ = nextOrder_++;
  entries_.push_back({Weak<Component>(component), component.updateOrder_});
}

void UpdateList::Activated(Component& component) {
  if (component.setAsideFromUpdate_) {
    PutBack(component);
  }
}

// The pass must meet it again to drop it, and to sweep the others with it.
void UpdateList::StoppedWanting(Component& component) { Activated(component); }

void UpdateList::TornDown(Component& component) {
  // Its entry is already out of the list, so no pass can meet it; the flag asks for the sweep
  // instead.
  if (component.setAsideFromUpdate_) {
    component.setAsideFromUpdate_ = false;
    sweepDue_ = true;
  }
}

void UpdateList::RunPass(const std::function<void(Component&)>& update) {
  const std::uint64_t listedBefore = nextOrder_;  // those listed now update from next pass
  // Cleared before any update runs, so a teardown during this pass still makes the next one sweep.
  bool anyLeft = std::exchange(sweepDue_, false);
  std::size_t index = 0;
  while (index < entries_.size() && entries_[index].order < listedBefore) {
    // Copied now, because an update may insert entries and so move this one or reallocate the
    // vector.
    const std::uint64_t order = entries_[index].order;
    Component* component = entries_[index].handle.Get();
    if (component == nullptr || !component->wantsUpdate_) {
      anyLeft = true;
    } else if (component->started_ && component->IsActiveAndEnabled()) {
      // One being destroyed stays in the list, so that a pass can still meet its entry and sweep
      // it.
      update(*component);
    } else if (!component->destroying_ && !component->IsActiveAndEnabled()) {
      SetAside(index, *component);
    }
    // An update may activate others (put back in their places) or list new ones.
    index = IndexAfter(index, order);
  }
  if (anyLeft) {
    Sweep();
  }
}

bool UpdateList::AnyWouldRun() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) {
    const Component* component = entry.handle.Get();
    return component != nullptr && component->wantsUpdate_ && component->started_ &&
           component->IsActiveAndEnabled();
  });
}

void UpdateList::SetAside(std::size_t index, Component& component) {
  component.setAsideFromUpdate_ = true;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void UpdateList::PutBack(Component& component) {
  component.setAsideFromUpdate_ = false;
  const auto place =
      std::lower_bound(entries_.begin(), entries_.end(), component.updateOrder_,
                       [](const Entry& entry, std::uint64_t order) { return entry.order < order; });
  entries_.insert(place, {Weak<Component>(component), component.updateOrder_});
}

std::size_t UpdateList::IndexAfter(std::size_t index, std::uint64_t order) const {
  if (index < entries_.size() && entries_[index].order == order) {
    return index + 1;
  }
  // The entry moved or was set aside. If order 3 is put back while order 5 updates at index 1 of
  // {1, 5}, the list becomes {1, 3, 5} and the search gives 3; simply adding one would update
  // order 5 twice.
  const auto next = std::upper_bound(
      entries_.begin(), entries_.end(), order,
      [](std::uint64_t wanted, const Entry& entry) { return wanted < entry.order; });
  return static_cast<std::size_t>(next - entries_.begin());
}

void UpdateList::Sweep() {
  std::erase_if(entries_, [](const Entry& entry) {
    Component* component = entry.handle.Get();
    // A component that wants updates again by now keeps its entry, and with it its old place.
    if (component != nullptr && !component->wantsUpdate_) {
      component->listedForUpdate_ = false;
    }
    return component == nullptr || !component->listedForUpdate_;
  });
}

}  // namespace engine
