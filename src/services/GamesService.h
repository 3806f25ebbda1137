// The games service of the platform behind the leaderboards: signing the player in, reporting
// a score to a board and reading a board's ranked rows. Owned by the game's outside services;
// the game's clients borrow it for one call. Every answer comes through a callback on the main
// thread, at once or in a later frame; a service never blocks the frame and never throws.
#pragma once

#include "services/HighScoreData.h"

#include <functional>
#include <string_view>
#include <vector>

namespace services {

class GamesService {
 public:
  using SignInDone = std::function<void(bool signedIn)>;
  using ReportDone = std::function<void(bool stored)>;
  using RowsRead = std::function<void(std::vector<HighScoreData> rows)>;  // best first

  virtual ~GamesService() = default;

  virtual void SignIn(SignInDone done) = 0;
  virtual bool IsSignedIn() const = 0;
  // Reports for the signed-in player; nothing is stored (done(false)) before a sign-in.
  virtual void ReportScore(int score, std::string_view boardId, ReportDone done) = 0;
  // At most `limit` rows.
  virtual void ReadBoard(std::string_view boardId, int limit, RowsRead done) = 0;

 protected:
  GamesService() = default;
  GamesService(const GamesService&) = default;
  GamesService& operator=(const GamesService&) = default;
};

}  // namespace services
