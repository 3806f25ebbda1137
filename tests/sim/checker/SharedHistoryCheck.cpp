// Checks the histories that blackjack-sim --players N --history DIR wrote: every phone's
// file against the table's rules, then all of them against each other. Prints every fault
// and exits 1 when there is one, 2 for bad arguments.
#include "sim/HistoryAgreement.h"
#include "sim/HistoryChecker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DIR PHONES\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int phones = std::atoi(argv[2]);
  if (phones < 1 || phones > 5) {
    std::fprintf(stderr, "PHONES is 1 to 5\n");
    return 2;
  }
  std::vector<std::string> histories;
  std::size_t faults = 0;
  for (int phone = 1; phone <= phones; ++phone) {
    const auto path = folder / ("phone" + std::to_string(phone) + ".jsonl");
    std::ifstream file(path);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
      return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    histories.push_back(text.str());
    std::istringstream lines(histories.back());
    for (const std::string& violation : sim::testing::CheckHistory(lines)) {
      std::printf("phone %d: %s\n", phone, violation.c_str());
      ++faults;
    }
  }
  for (const std::string& disagreement : sim::testing::CheckAgreement(histories)) {
    std::printf("%s\n", disagreement.c_str());
    ++faults;
  }
  std::printf("%zu faults in %d histories\n", faults, phones);
  return faults == 0 ? 0 : 1;
}
