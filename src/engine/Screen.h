// The window's size in pixels and the orthographic camera that shows the table: how many
// world units fit vertically and where the view is centred. Converts points between the
// world, the screen (origin at the bottom-left, y up) and the camera's view (0 to 1 across
// it), keeping the aspect: a pixel is as many world units wide as it is high. One per engine, owned
// by it; the window sets the size, game code reads it.
#pragma once

#include "engine/Vector3.h"

namespace engine {

class Screen {
 public:
  static constexpr int kReferenceWidth = 800;  // pixels: the width the layout was made for

  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }  // pixels
  // Sizes that are not positive are logged and refused.
  void SetSize(int width, int height);
  // How much larger than designed screen elements are drawn: width / kReferenceWidth.
  float ScaleFactor() const;

  float CameraHeight() const { return cameraHeight_; }  // world units visible vertically
  // Heights that are not positive and finite are logged and refused.
  void SetCameraHeight(float worldUnits);
  Vector3 CameraPosition() const { return cameraPosition_; }  // the world point at the centre
  void SetCameraPosition(Vector3 world) { cameraPosition_ = world; }

  // The window's width over its height, which the camera's view keeps.
  float Aspect() const;

  // To pixels from the bottom-left corner; z is carried over unchanged (depth only).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // To canvas units: pixels of the reference width measured from the bottom centre, so a
  // screen element placed there covers the world point at any window size; z carried over.
  Vector3 WorldToCanvasPoint(Vector3 world) const;
  // From the camera's view, (0, 0) at its bottom-left corner and (1, 1) at its top-right,
  // to the world; z is carried over unchanged.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

 private:
  float WorldUnitsPerPixel() const;
  Vector3 HalfScreen() const;  // pixels from the corner to the centre

  int width_ = kReferenceWidth;
  int height_ = 480;
  float cameraHeight_ = 10.0f;
  Vector3 cameraPosition_;
};

}  // namespace engine
