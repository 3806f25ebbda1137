/*
 * Checks Random from the raw words up to the ranges built on them. Streams made from a seed and a
 * name must replay exactly, match fixed reference words and differ when either input differs.
 * Range is then held to its bounds, to reaching the values it should and to an even spread. Apart
 * from the operating system streams, the generators have fixed seeds, so a statistical check gives
 * the same verdict on every run.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

namespace engine {
namespace {

// Takes the generator by reference, so a later draw carries on where this one stopped.
std::vector<std::uint32_t> Draw(Random& random, int count) {
  std::vector<std::uint32_t> values(static_cast<std::size_t>(count));
  std::generate(values.begin(), values.end(), [&] { return random.NextUint32(); });
  return values;
}

// 600 draws cross the 256-word buffer twice, so refills are part of what must replay.
TEST(RandomTest, TheSameSeedAndStreamReplayTheSameNumbers) {
  Random first = Random::FromSeed(7, "shoe");
  Random second = Random::FromSeed(7, "shoe");
  EXPECT_EQ(Draw(first, 600), Draw(second, 600));
  // Both generators now stand 600 words in. Alternating the int and float overloads also shows
  // that they stay in step, since using up a different number of words would shift everything
  // after it.
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(first.Range(0, 52), second.Range(0, 52));
    ASSERT_EQ(first.Range(-1.0f, 1.0f), second.Range(-1.0f, 1.0f));
  }
}

// Reference words from an independent BLAKE2b + ChaCha20 (RFC 8439) computation, so a seed
// recorded today still replays the same shoe after the code changes. Word 256 is the first
// of the second buffer, checking that each refill moves to a new nonce.
TEST(RandomTest, SeededStreamsAreBlake2bKeyedChaCha20) {
  Random random = Random::FromSeed(20240601, "shoe");
  const std::vector<std::uint32_t> words = Draw(random, 258);
  EXPECT_EQ(words[0], 0x038473b1u);
  EXPECT_EQ(words[1], 0xcc557a1bu);
  EXPECT_EQ(words[2], 0x74268975u);
  // Words 255 and 256 sit on either side of the first refill.
  EXPECT_EQ(words[255], 0x99322ff3u);
  EXPECT_EQ(words[256], 0x0b2a8e8au);
  EXPECT_EQ(words[257], 0x49851310u);
}

struct StreamPair {
  std::uint64_t firstSeed;
  const char* firstStream;
  std::uint64_t secondSeed;
  const char* secondStream;
};

// GoogleTest finds PrintTo through the argument's namespace, so it must stay beside StreamPair;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const StreamPair& pair, std::ostream* out) {
  *out << pair.firstSeed << '/' << pair.firstStream << " vs " << pair.secondSeed << '/'
       << pair.secondStream;
}

class DistinctStreamsTest : public ::testing::TestWithParam<StreamPair> {};

TEST_P(DistinctStreamsTest, GiveUnrelatedNumbers) {
  const StreamPair& pair = GetParam();
  Random first = Random::FromSeed(pair.firstSeed, pair.firstStream);
  Random second = Random::FromSeed(pair.secondSeed, pair.secondStream);
  const std::vector<std::uint32_t> a = Draw(first, 64);
  const std::vector<std::uint32_t> b = Draw(second, 64);
  // Words are compared position by position. For unrelated streams a chance match among 64 pairs
  // has odds of about 1 in 2^26, so even one equal word counts as a failure.
  int equalWords = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    equalWords += a[i] == b[i] ? 1 : 0;
  }
  EXPECT_EQ(equalWords, 0);
}

// Each pair targets one way of losing input: a stream name ignored, a trailing space trimmed, a
// seed cut to 32 bits (2^40 would become 0), or a seed byte whose position does not count (0x100
// against 0x1).
INSTANTIATE_TEST_SUITE_P(RandomTest, DistinctStreamsTest,
                         ::testing::Values(StreamPair{7, "shoe", 7, "chips"},
                                           StreamPair{7, "shoe", 8, "shoe"},
                                           StreamPair{7, "shoe", 7, "shoe "},
                                           StreamPair{0, "", 1, ""},
                                           StreamPair{std::uint64_t{1} << 40, "shoe", 0, "shoe"},
                                           StreamPair{0x100, "shoe", 0x1, "shoe"}));

TEST(RandomTest, OperatingSystemStreamsDifferFromEachOther) {
  Random first = Random::FromOperatingSystem();
  Random second = Random::FromOperatingSystem();
  // Four words make 128 bits, so equal draws by chance are out of the question.
  EXPECT_NE(Draw(first, 4), Draw(second, 4));
}

struct IntRange {
  int min;
  int max;
};

void PrintTo(const IntRange& range, std::ostream* out) {
  *out << '[' << range.min << ',' << range.max << ')';
}

class IntRangeTest : public ::testing::TestWithParam<IntRange> {};

// An empty range yields only its minimum; spans small enough to be covered in a few thousand
// draws must also reach every value.
TEST_P(IntRangeTest, StaysWithinBoundsAndReachesEveryValueOfSmallSpans) {
  const auto [min, max] = GetParam();
  Random random = Random::FromSeed(11, "bounds");
  // Widened to 64 bits because INT_MAX - INT_MIN is 4294967295, too large for int. An empty range
  // such as {5, 2} gets span 1, which leaves offset 0, the minimum, as the one accepted answer.
  const std::int64_t span = max > min ? std::int64_t{max} - min : 1;
  std::set<int> seen;
  for (int i = 0; i < 4000; ++i) {
    const int value = random.Range(min, max);
    const std::int64_t offset = std::int64_t{value} - min;
    ASSERT_GE(offset, 0) << value;
    ASSERT_LT(offset, span) << value;
    seen.insert(value);
  }
  // The values are already known to lie inside the range, so as many distinct ones as the span
  // means none was missed.
  if (span <= 64) {
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
  }
}

INSTANTIATE_TEST_SUITE_P(RandomTest, IntRangeTest,
                         ::testing::Values(IntRange{0, 6}, IntRange{-10, -3}, IntRange{-5, 5},
                                           IntRange{7, 8}, IntRange{5, 5}, IntRange{5, 2},
                                           IntRange{INT_MIN, INT_MIN + 1},
                                           IntRange{INT_MAX - 1, INT_MAX},
                                           IntRange{INT_MAX, INT_MIN}, IntRange{INT_MIN, 0},
                                           IntRange{0, INT_MAX}, IntRange{INT_MIN, INT_MAX}));

// Pearson's chi-square of `draws` values of Range(min, max) sorted into equal-width bins.
double ChiSquare(Random& random, int min, int max, int bins, int draws) {
  const std::int64_t span = std::int64_t{max} - min;
  std::vector<int> counts(static_cast<std::size_t>(bins));
  for (int i = 0; i < draws; ++i) {
    const std::int64_t offset = std::int64_t{random.Range(min, max)} - min;
    // Scales the offset to a bin index: with span 3 * 2^30 and 3 bins, offset 2^30 lands in bin 1.
    // Multiplying first keeps the precision, and the product stays near 2^34 at most for the cases
    // here, well within 64 bits.
    ++counts[static_cast<std::size_t>(offset * bins / span)];
  }
  // For 60000 draws in 6 bins this is 10000; a bin holding 10100 adds 100 * 100 / 10000 = 1 to the
  // sum.
  const double expected = static_cast<double>(draws) / bins;
  double sum = 0.0;
  for (const int count : counts) {
    sum += (count - expected) * (count - expected) / expected;
  }
  return sum;
}

struct UniformityCase {
  int min;
  int max;
  int bins;
  double limit;  // chi-square at p = 0.001 for bins - 1 degrees of freedom
};

void PrintTo(const UniformityCase& c, std::ostream* out) {
  *out << '[' << c.min << ',' << c.max << ") in " << c.bins << " bins";
}

class UniformityTest : public ::testing::TestWithParam<UniformityCase> {};

// A span of 3 * 2^30 is where modulo bias shows: `x % span` would put half of all draws in
// the lowest third, a chi-square in the thousands.
TEST_P(UniformityTest, DrawsFillEqualBinsEqually) {
  const UniformityCase& c = GetParam();
  Random random = Random::FromSeed(2024, "uniformity");
  EXPECT_LT(ChiSquare(random, c.min, c.max, c.bins, 60000), c.limit);
}

// The limit belongs to the bin count: 6 bins leave 5 degrees of freedom and 20.52. Changing the
// bins of a row means looking up a new limit.
INSTANTIATE_TEST_SUITE_P(RandomTest, UniformityTest,
                         ::testing::Values(UniformityCase{0, 6, 6, 20.52},
                                           UniformityCase{INT_MIN, 1 << 30, 3, 13.82},
                                           UniformityCase{INT_MIN, INT_MAX, 4, 16.27}));

struct FloatRange {
  float min;
  float max;
};

void PrintTo(const FloatRange& range, std::ostream* out) {
  *out << '[' << range.min << ',' << range.max << ']';
}

class FloatRangeTest : public ::testing::TestWithParam<FloatRange> {};

TEST_P(FloatRangeTest, StaysWithinBoundsAndCoversThem) {
  const auto [min, max] = GetParam();
  Random random = Random::FromSeed(5, "floats");
  // The two start at the opposite ends, so the first draw replaces both.
  float lowest = max;
  float highest = min;
  double sum = 0.0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Range(min, max);
    ASSERT_GE(value, min);
    // Unlike the int overload, the float one may return max itself.
    ASSERT_LE(value, max);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    sum += value;
  }
  // Computed in double, since the span from -FLT_MAX to FLT_MAX overflows a float.
  const double span = static_cast<double>(max) - min;
  // For 0 to 1 the lowest draw must fall below 0.001, the highest above 0.999 and the mean within
  // 0.01 of 0.5. About 20 of the 20000 draws are expected in each outer thousandth.
  EXPECT_LT(lowest - static_cast<double>(min), span * 0.001);
  EXPECT_LT(static_cast<double>(max) - highest, span * 0.001);
  EXPECT_NEAR(sum / kDraws, min + span / 2, span * 0.01);
}

INSTANTIATE_TEST_SUITE_P(RandomTest, FloatRangeTest,
                         ::testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{-2.5f, 2.5f},
                                           FloatRange{100.0f, 100.5f},
                                           FloatRange{-FLT_MAX, FLT_MAX}));

TEST(RandomTest, FloatRangeReturnsTheMinimumWhenTheRangeIsEmpty) {
  Random random = Random::FromSeed(5, "floats");
  EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
  // A reversed range counts as empty too and answers its first argument, not the smaller one.
  EXPECT_EQ(random.Range(3.0f, 2.0f), 3.0f);
}

}  // namespace
}  // namespace engine
