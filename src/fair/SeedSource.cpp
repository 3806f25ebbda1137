/*
 * Picks the origin of both seeds by asking the engine whether its random numbers are seeded. In a
 * seeded run a server seed uses up eight numbers of the game stream and a client seed two, so a
 * replay must ask in the same order.
 */
#include "fair/SeedSource.h"

#include "engine/Engine.h"
#include "fair/ClientSeed.h"

#include <array>
#include <cstdint>

namespace fair {
namespace {

// Bytes from the seeded game stream, four to a number, low byte first.
template <std::size_t N>
std::array<unsigned char, N> StreamBytes(engine::Random& stream) {
  static_assert(N % 4 == 0);
  std::array<unsigned char, N> bytes;
  for (std::size_t i = 0; i < N; i += 4) {
    const std::uint32_t word = stream.NextUint32();
    for (std::size_t b = 0; b < 4; ++b) {
      // Shifting fixes the byte order on every processor: 0x0A0B0C0D gives 0D 0C 0B 0A.
      bytes[i + b] = static_cast<unsigned char>(word >> (8 * b));
    }
  }
  return bytes;
}

}  // namespace

ServerSeed NewServerSeed(engine::Engine& engine) {
  if (!engine.RandomIsSeeded()) {
    return FreshServerSeed();
  }
  return StreamBytes<kServerSeedBytes>(engine.GameRandom());
}

std::string NewClientSeed(engine::Engine& engine) {
  if (!engine.RandomIsSeeded()) {
    return FreshClientSeed();
  }
  return ClientSeedFromBytes(StreamBytes<kClientSeedBytes>(engine.GameRandom()));
}

}  // namespace fair
