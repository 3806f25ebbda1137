// A node of the object tree: a name, an active flag, a transform, ordered children
// (sibling order is drawing order for screen elements) and components. A game object owns
// its components and children; the engine owns the roots. Objects are made only through
// the engine and destroyed only through it, at the end of a frame.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& GetEngine() const { return engine_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the roots), as its last child.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const { return *children_.at(index); }
  GameObject* FindChild(std::string_view name) const;  // direct children only
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;

 private:
  friend class Engine;

  void Attach(std::unique_ptr<Component> component, ComponentHooks hooks);
  void PropagateActive(bool activeInHierarchy);
  void DetachComponent(Component& component);
  std::vector<std::unique_ptr<GameObject>>& Siblings();
  const std::vector<std::unique_ptr<GameObject>>& Siblings() const;

  Engine& engine_;
  std::string name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesSceneLoad_ = false;
  bool destroying_ = false;
};

namespace detail {

// Whether T (or a base between it and Component) declares its own Update, so the engine
// only visits components that do per-frame work.
template <class T>
constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
// Likewise for the back key, so a press reaches only the components that answer it.
template <class T>
constexpr bool kOverridesBackKey = !std::is_same_v<decltype(&T::OnBackKey), void (Component::*)()>;

}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  Attach(std::move(component), {detail::kOverridesUpdate<T>, detail::kOverridesBackKey<T>});
  return added;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get());
        match != nullptr && !component->destroying_) {
      return match;
    }
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) {
    return nullptr;
  }
  if (T* own = GetComponent<T>(); own != nullptr) {
    return own;
  }
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive); found != nullptr) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) {
    return;
  }
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get());
        match != nullptr && !component->destroying_) {
      found.push_back(match);
    }
  }
  for (const auto& child : children_) {
    child->GetComponentsInChildren(found, includeInactive);
  }
}

}  // namespace engine
