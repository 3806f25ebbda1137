// The part of the window that changed since the last frame, as a few rectangles that never
// share a pixel. Nearby rectangles are joined when that costs few extra pixels, so a frame
// redraws and presents a handful of small areas instead of the whole window. Owned by the
// scene drawer; it only keeps rectangles and never draws.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace render {

class DirtyRegion {
 public:
  static constexpr std::size_t kMaxRects = 8;  // past this, the closest two are joined

  // Adds the rectangle; empty ones are ignored. Afterwards it lies inside one rectangle.
  void Add(const SDL_Rect& rect);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  bool Intersects(const SDL_Rect& rect) const;
  // Whether one of the rectangles holds all of `rect`.
  bool Covers(const SDL_Rect& rect) const;
  // Keeps only what lies inside `bounds` (the window's output).
  void ClipTo(const SDL_Rect& bounds);
  const std::vector<SDL_Rect>& Rects() const { return rects_; }

 private:
  // Joins rectangles that overlap, or lie so close that their union costs few pixels more,
  // until no two overlap.
  void JoinNeighbours();
  void JoinClosestPair();

  std::vector<SDL_Rect> rects_;
};

}  // namespace render
