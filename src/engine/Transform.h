// Where a game object sits: position, rotation about the view axis and scale relative to
// its parent, and the world values derived from the chain of parents. Part of its game
// object, never held apart from it.
#pragma once

#include "engine/Vector3.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }
  float LocalRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }

  Vector3 Position() const;  // in the world
  void SetPosition(Vector3 world);
  float Rotation() const;  // in the world, degrees
  void SetRotation(float worldDegrees);
  Vector3 LossyScale() const;  // in the world, ignoring rotation

  // Converts a point between this transform's local space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  const Transform* ParentTransform() const;

  GameObject& owner_;
  Vector3 localPosition_;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  float localRotation_ = 0.0f;
};

}  // namespace engine
