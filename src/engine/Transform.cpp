/*
 * Derives world values by walking up the chain of parents on each call. Nothing is cached, so a
 * parent's change shows at once in its children, at a cost that grows with depth. The setters
 * store a local value worked out against the parent as it stands now, so a parent that moves later
 * carries the child along.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Counter-clockwise about the z axis: (1, 0) turned by 90 degrees gives (0, 1), up to rounding.
Vector3 Rotate(Vector3 point, float degrees) {
  if (degrees == 0.0f) {
    return point;  // the common case: most of the table is never rotated
  }
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine, point.z};
}

Vector3 Unscale(Vector3 point, Vector3 scale) {
  if (scale == Vector3{1.0f, 1.0f, 1.0f}) {
    return point;  // the common case again, and dividing by one changes nothing
  }
  // An axis scaled to zero has lost its coordinate; 0 stands in for it, where dividing would give
  // infinity or NaN.
  auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
  return {divide(point.x, scale.x), divide(point.y, scale.y), divide(point.z, scale.z)};
}

}  // namespace

const Transform* Transform::ParentTransform() const {
  const GameObject* parent = owner_.Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move: local (1, 0) at scale 2, rotation 90 and position (5, 0)
  // becomes (2, 0), (0, 2) and finally (5, 2).
  const Vector3 inParent = Rotate(Scale(local, localScale_), localRotation_) + localPosition_;
  const Transform* parent = ParentTransform();
  return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* parent = ParentTransform();
  // The outermost parent is undone first, then each level down to this one, whose own steps are
  // undone in reverse: move, rotate, scale.
  const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  return Unscale(Rotate(inParent - localPosition_, -localRotation_), localScale_);
}

Vector3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  // The local position is already in the parent's space, so this transform's own scale and
  // rotation must not be applied to it.
  return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* parent = ParentTransform();
  localPosition_ = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return localRotation_ + (parent != nullptr ? parent->Rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = ParentTransform();
  // Under a parent turned by 30 degrees, a world rotation of 90 stores 60; angles are not wrapped
  // to a full turn.
  localRotation_ = worldDegrees - (parent != nullptr ? parent->Rotation() : 0.0f);
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  return parent != nullptr ? Scale(parent->LossyScale(), localScale_) : localScale_;
}

}  // namespace engine
