// Pairs up the elements two sequences keep in the same order (a longest common subsequence),
// so that a frame can tell which of its draw commands are new or gone and which merely stay.
// Long differing stretches are not searched: past a bound everything in them counts as
// changed, which is always safe for a redraw. Pure; it holds nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace render {

struct OrderedMatch {
  std::vector<bool> keptBefore;  // per element of `before`: also in `after`, in order
  std::vector<bool> keptAfter;   // per element of `after`: also in `before`, in order
};

// Cells of the comparison table searched at most (the differing middles' lengths multiplied).
inline constexpr std::size_t kMaxMatchCells = std::size_t{256} * 256;

template <class T>
OrderedMatch MatchInOrder(std::span<const T> before, std::span<const T> after) {
  OrderedMatch match{std::vector<bool>(before.size(), false),
                     std::vector<bool>(after.size(), false)};
  // The common start and end are the usual case and need no table.
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) {
    match.keptBefore[head] = match.keptAfter[head] = true;
    ++head;
  }
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    match.keptBefore[before.size() - 1 - tail] = match.keptAfter[after.size() - 1 - tail] = true;
    ++tail;
  }
  const std::size_t rows = before.size() - head - tail;
  const std::size_t columns = after.size() - head - tail;
  if (rows == 0 || columns == 0 || rows * columns > kMaxMatchCells) {
    return match;
  }
  // length[i][j]: the longest common subsequence of the middles from row i and column j on.
  std::vector<std::uint32_t> length((rows + 1) * (columns + 1), 0);
  const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
    return length[i * (columns + 1) + j];
  };
  for (std::size_t i = rows; i-- > 0;) {
    for (std::size_t j = columns; j-- > 0;) {
      at(i, j) = before[head + i] == after[head + j] ? at(i + 1, j + 1) + 1
                                                     : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  for (std::size_t i = 0, j = 0; i < rows && j < columns;) {
    if (before[head + i] == after[head + j]) {
      match.keptBefore[head + i++] = match.keptAfter[head + j++] = true;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  return match;
}

}  // namespace render
