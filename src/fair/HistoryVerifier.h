// Checks a hand history, one JSON line at a time, against the proof each round carries in
// its "fair" member: the revealed seed hashes to the commitment, the drawn cards are the
// ones the scheme gives, and the hands and the dealer hold exactly the cards drawn. Lines
// that are not rounds (free-coin grants) are passed over, and so are rounds marked
// "abandoned" (cut short before their seed was revealed), which the summary counts; bad
// input is a failing line, never an exception.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fair {

class HistoryVerifier {
 public:
  void Feed(std::string_view line);  // empty lines are skipped

  int RoundsChecked() const { return rounds_; }
  // One line per failing round (or unreadable line), in file order.
  const std::vector<std::string>& Failures() const { return failures_; }
  // "checked N rounds: S sound, F failed", and how many rounds were abandoned and how many
  // lines were not JSON objects.
  std::string Summary() const;

 private:
  int lines_ = 0;
  int rounds_ = 0;
  int failedRounds_ = 0;
  int abandonedRounds_ = 0;
  int unreadableLines_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace fair
