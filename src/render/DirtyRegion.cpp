#include "render/DirtyRegion.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace render {
namespace {

// Extra pixels a union may add over the two rectangles it replaces and still be taken: one
// blit of a somewhat larger area costs less than two blits and two presents.
constexpr std::int64_t kJoinSlack = std::int64_t{64} * 64;

std::int64_t Area(const SDL_Rect& rect) { return std::int64_t{rect.w} * rect.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

// The pixels a union adds beyond its two rectangles (their overlap counted once).
std::int64_t JoinCost(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect overlap;
  const std::int64_t shared = SDL_IntersectRect(&a, &b, &overlap) ? Area(overlap) : 0;
  return Area(Union(a, b)) - (Area(a) + Area(b) - shared);
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b); }

}  // namespace

void DirtyRegion::Add(const SDL_Rect& rect) {
  if (rect.w <= 0 || rect.h <= 0) {
    return;
  }
  rects_.push_back(rect);
  JoinNeighbours();
  while (rects_.size() > kMaxRects) {
    JoinClosestPair();
  }
}

bool DirtyRegion::Intersects(const SDL_Rect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const SDL_Rect& dirty) { return Overlap(dirty, rect); });
}

bool DirtyRegion::Covers(const SDL_Rect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& dirty) {
    return rect.x >= dirty.x && rect.y >= dirty.y && rect.x + rect.w <= dirty.x + dirty.w &&
           rect.y + rect.h <= dirty.y + dirty.h;
  });
}

void DirtyRegion::ClipTo(const SDL_Rect& bounds) {
  std::vector<SDL_Rect> inside;
  for (const SDL_Rect& rect : rects_) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&rect, &bounds, &clipped)) {
      inside.push_back(clipped);
    }
  }
  rects_ = std::move(inside);
}

void DirtyRegion::JoinNeighbours() {
  // A join can reach rectangles that neither part touched, so look again after each one.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects_.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < rects_.size() && !joined; ++j) {
        if (Overlap(rects_[i], rects_[j]) || JoinCost(rects_[i], rects_[j]) <= kJoinSlack) {
          rects_[i] = Union(rects_[i], rects_[j]);
          rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
      }
    }
  }
}

void DirtyRegion::JoinClosestPair() {
  std::size_t first = 0;
  std::size_t second = 1;
  std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    for (std::size_t j = i + 1; j < rects_.size(); ++j) {
      if (const std::int64_t cost = JoinCost(rects_[i], rects_[j]); cost < cheapest) {
        cheapest = cost;
        first = i;
        second = j;
      }
    }
  }
  rects_[first] = Union(rects_[first], rects_[second]);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(second));
  JoinNeighbours();
}

}  // namespace render
