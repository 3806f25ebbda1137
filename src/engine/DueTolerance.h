// How late after a pass's end a scheduled call may be due and still run in that pass: frames
// that end at a due time computed in floating point may land a hair before it. Shared by the
// scheduler and by whatever works out, apart from it, what its calls would have done by now.
#pragma once

namespace engine {

inline constexpr double kDueTolerance = 1e-9;  // seconds

}  // namespace engine
