// The players whose chat lines and emotions this phone no longer shows, chosen from the
// player popup and kept for the rest of the program's run, whatever table it moves to. One
// per engine (each phone of a practice room has its own), on a root that survives scene
// loads. A player is known by the name the table shows for its seat, which the relaying
// side makes sure is the sender's own; two players of the same name are muted together.
#pragma once

#include "engine/Component.h"

#include <set>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

namespace social {

class MuteList : public engine::Component {
 public:
  // This engine's list, made on first use.
  static MuteList& Of(engine::Engine& engine);

  void Mute(std::string_view name) { muted_.emplace(name); }
  void Unmute(std::string_view name) { muted_.erase(std::string(name)); }
  bool IsMuted(std::string_view name) const { return muted_.contains(std::string(name)); }

 private:
  std::set<std::string> muted_;
};

}  // namespace social
