/*
 * Converts points between world units, screen pixels, canvas units and viewport fractions for a
 * camera that sees a fixed height of the world. The window height sets the world scale, while the
 * window width sets the canvas scale. The conversions divide by these sizes, so the setters refuse
 * values that are not positive and keep the old ones.
 */
#include "engine/Screen.h"

#include "engine/Log.h"

#include <cmath>

namespace engine {

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log().warn("screen size {} x {} refused; keeping {} x {}", width, height, width_, height_);
    return;
  }
  width_ = width;
  height_ = height;
}

float Screen::ScaleFactor() const {
  return static_cast<float>(width_) / static_cast<float>(kReferenceWidth);
}

void Screen::SetCameraHeight(float worldUnits) {
  // NaN would pass the comparison with zero, so finiteness is tested as well.
  if (!std::isfinite(worldUnits) || worldUnits <= 0.0f) {
    Log().warn("camera height {} refused; keeping {}", worldUnits, cameraHeight_);
    return;
  }
  cameraHeight_ = worldUnits;
}

float Screen::Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

float Screen::WorldUnitsPerPixel() const { return cameraHeight_ / static_cast<float>(height_); }

Vector3 Screen::HalfScreen() const {
  return {static_cast<float>(width_) / 2.0f, static_cast<float>(height_) / 2.0f, 0.0f};
}

// With a camera height of 10 and a window 1000 pixels high, a unit is 100 pixels, so a point 2
// units right of the camera lands 200 pixels right of the centre. z passes through unchanged.
Vector3 Screen::WorldToScreenPoint(Vector3 world) const {
  const Vector3 fromCentre = world - cameraPosition_;
  const float pixelsPerUnit = 1.0f / WorldUnitsPerPixel();
  return HalfScreen() +
         Vector3{fromCentre.x * pixelsPerUnit, fromCentre.y * pixelsPerUnit, world.z};
}

Vector3 Screen::WorldToCanvasPoint(Vector3 world) const {
  const Vector3 screen = WorldToScreenPoint(world);
  const float scale = ScaleFactor();
  // x is measured from the middle and y from the bottom edge: in a window 1000 wide at scale 2,
  // pixel (700, 300) becomes (100, 150).
  return {(screen.x - static_cast<float>(width_) / 2.0f) / scale, screen.y / scale, screen.z};
}

Vector3 Screen::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 fromCentre = screen - HalfScreen();
  const float unitsPerPixel = WorldUnitsPerPixel();
  return {cameraPosition_.x + fromCentre.x * unitsPerPixel,
          cameraPosition_.y + fromCentre.y * unitsPerPixel, screen.z};
}

// Fractions run from 0 to 1 across the window, so (0.5, 0.5) gives the camera's own x and y.
Vector3 Screen::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint({viewport.x * static_cast<float>(width_),
                             viewport.y * static_cast<float>(height_), viewport.z});
}

}  // namespace engine
