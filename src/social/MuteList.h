// The players whose chat lines and emotions this phone no longer shows, chosen from the
// player popup and kept for the rest of the program's run (whatever table it moves to). A
// player is known by the name the table shows for its seat, which the relaying side makes
// sure is the sender's own; two players of the same name are muted together.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace social {

class MuteList {
 public:
  // The one list of this run.
  static MuteList& Session();

  void Mute(std::string_view name) { muted_.emplace(name); }
  void Unmute(std::string_view name) { muted_.erase(std::string(name)); }
  bool IsMuted(std::string_view name) const { return muted_.contains(std::string(name)); }
  void Clear() { muted_.clear(); }

 private:
  std::set<std::string> muted_;
};

}  // namespace social
