// Holds a hand history (one JSON object per line: settled rounds, rounds abandoned when the
// game ended, and free-coin grants)
// against the table's rules: the cards and statuses of every hand, the dealer's drawing, each
// payout and result text, the stakes, the balance from line to line and the stored counters.
// It is written from the rules alone, never from the table's code, so that the two can be
// held against each other; bad input becomes a violation, never an exception.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sim::testing {

class HistoryChecker {
 public:
  HistoryChecker();
  ~HistoryChecker();
  HistoryChecker(HistoryChecker&&) noexcept;
  HistoryChecker& operator=(HistoryChecker&&) noexcept;

  // Checks the next line of one visit of the table, read in order from the table's opening:
  // the table carries result texts, hand-ending counts and the insurance mark from round to
  // round, and the checker follows them from an empty start and from every entry that starts a
  // visit ("first_of_visit") or ends one (an abandoned round). Empty lines are skipped.
  void Feed(std::string_view line);

  // Every violation found so far, in line order, each naming its round (or line) and hand.
  const std::vector<std::string>& Violations() const;

 private:
  class Follower;  // what the checker has learnt from the lines so far
  std::unique_ptr<Follower> follower_;
};

// Checks a whole history, one line after the other.
std::vector<std::string> CheckHistory(std::istream& lines);

}  // namespace sim::testing
