/*
 * Keeps the object tree's ownership and active state in step. An object lives in exactly one
 * owning list, its parent's children or the engine's roots, and Siblings() picks that list from
 * parent_, so reparenting and reordering work the same at both levels. Activity flows downwards:
 * SetActive and SetParent compute the state at this node, and PropagateActive carries changes to
 * the engine's component hooks and the children.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : Object(engine.registry_), engine_(engine), name_(std::move(name)), transform_(*this) {
  ++engine_.liveObjects_;
}

GameObject::~GameObject() { --engine_.liveObjects_; }

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return parent_ != nullptr ? parent_->children_ : engine_.roots_;
}

const std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
  return parent_ != nullptr ? parent_->children_ : engine_.roots_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  // Recorded even under an inactive parent: nothing propagates then, and the object turns on later
  // with its parent.
  activeSelf_ = active;
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  PropagateActive(parentActive && active);
}

void GameObject::PropagateActive(bool activeInHierarchy) {
  if (activeInHierarchy_ == activeInHierarchy) {
    return;
  }
  // Stored before the hooks run, so that they read the new state.
  activeInHierarchy_ = activeInHierarchy;
  // Indexes, not iterators: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (activeInHierarchy) {
      engine_.Activate(component);
    } else {
      engine_.Deactivate(component);
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject& child = *children_[i];
    // A child switched off itself stays off when its parent turns on, and its unchanged state ends
    // the walk there.
    child.PropagateActive(activeInHierarchy && child.activeSelf_);
  }
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  for (const GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
    if (ancestor == this) {
      return;  // would make a cycle
    }
  }
  const Vector3 worldPosition = transform_.Position();
  auto& oldSiblings = Siblings();
  auto self = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
  // Ownership is taken out first, because erasing a filled slot would destroy this object.
  std::unique_ptr<GameObject> owned = std::move(*self);
  oldSiblings.erase(self);
  // Must change before the next line, where Siblings() has to name the new list.
  parent_ = parent;
  Siblings().push_back(std::move(owned));
  if (keepWorldPosition) {
    transform_.SetPosition(worldPosition);
  }
  if (parent != nullptr) {
    survivesSceneLoad_ = false;  // only roots survive loads
  }
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  PropagateActive(parentActive && activeSelf_);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) {
      return child.get();
    }
  }
  return nullptr;
}

std::size_t GameObject::SiblingIndex() const {
  const auto& siblings = Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) {
      return i;
    }
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = Siblings();
  const std::size_t from = SiblingIndex();
  const std::size_t to = std::min(index, siblings.size() - 1);
  // One rotation moves the object and shifts the siblings between by one place.
  const auto at = [&](std::size_t i) { return siblings.begin() + static_cast<std::ptrdiff_t>(i); };
  // With A B C D, moving B from 1 to 3 gives A C D B; moving D from 3 to 1 gives A D B C.
  if (from < to) {
    std::rotate(at(from), at(from + 1), at(to + 1));
  } else if (to < from) {
    std::rotate(at(to), at(from), at(from + 1));
  }
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(Siblings().size() - 1); }

void GameObject::Attach(std::unique_ptr<Component> component, ComponentHooks hooks) {
  component->gameObject_ = this;
  component->Register(engine_.registry_);
  // Taken before the move, which leaves the pointer null.
  Component& attached = *component;
  components_.push_back(std::move(component));
  engine_.OnComponentAttached(attached, hooks);
}

// Erasing the owning pointer destroys the component, so the caller's reference dangles afterwards.
void GameObject::DetachComponent(Component& component) {
  std::erase_if(components_, [&](const auto& owned) { return owned.get() == &component; });
}

}  // namespace engine
