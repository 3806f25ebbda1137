// The one way the game treats a missing piece of a scene (a component another one was
// wired to, a controller looked up through its Reference accessor):
//  - Present(piece, what) where the scene may lack the piece (a table built without sound,
//    a popup a test scene leaves out): it hands the piece back, and the first time it is
//    missing at that place in an engine it logs which piece and where;
//  - Wired(piece, what) where a missing piece is a fault of the scene's wiring: it asserts
//    in a debug build and throws in a release build, where the engine logs the failing hook
//    and the frame goes on.
#pragma once

#include "engine/Weak.h"

#include <cassert>
#include <string_view>

namespace engine {

// Where a call was written, filled in at the caller by default arguments. The compiler
// built-ins serve every compiler the project and its checks use, where std::source_location
// needs a newer one.
struct CodePlace {
  const char* file = "";
  unsigned line = 0;
  const char* function = "";

  static constexpr CodePlace Here(const char* file = __builtin_FILE(),
                                  unsigned line = __builtin_LINE(),
                                  const char* function = __builtin_FUNCTION()) {
    return {file, line, function};
  }
};

// Logs, once per place and engine, that `what` is missing at `where`.
void ReportMissingPiece(std::string_view what, const CodePlace& where);
// Throws the error that names the missing piece and the place.
[[noreturn]] void ThrowMissingPiece(std::string_view what, const CodePlace& where);

template <class T>
T* Present(T* piece, std::string_view what, const CodePlace& where = CodePlace::Here()) {
  if (piece == nullptr) {
    ReportMissingPiece(what, where);
  }
  return piece;
}

template <class T>
T* Present(const Weak<T>& piece, std::string_view what,
           const CodePlace& where = CodePlace::Here()) {
  return Present(piece.Get(), what, where);
}

template <class T>
T& Wired(T* piece, std::string_view what, const CodePlace& where = CodePlace::Here()) {
  assert(piece != nullptr && "a piece the scene's wiring provides is missing");
  if (piece == nullptr) {
    ThrowMissingPiece(what, where);
  }
  return *piece;
}

template <class T>
T& Wired(const Weak<T>& piece, std::string_view what, const CodePlace& where = CodePlace::Here()) {
  return Wired(piece.Get(), what, where);
}

}  // namespace engine
