// A small key-value store for what the player chose and what the game must remember between
// runs: 32-bit integers and strings under case-sensitive text keys, in one key space. Owned by
// whoever assembles the program and lent to the code that reads or writes settings; no operation
// may throw or fail loudly, a missing or mistyped key simply reads as 0 or "".
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // 0 when the key is absent or holds a string other than a whole decimal 32-bit number; such
  // a string reads as its number.
  virtual int GetInt(std::string_view key) const = 0;
  // Replaces whatever the key held, string included.
  virtual void SetInt(std::string_view key, int value) = 0;

  // "" when the key is absent or holds an int.
  virtual std::string GetString(std::string_view key) const = 0;
  // Replaces whatever the key held, int included. An empty string is a present value.
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  // Deleting an absent key does nothing.
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Between a hold and its release, writes may wait and then reach the disk together, all or
  // none, so that a change made of several writes (a round's stake, a payout with its counters)
  // never survives in part. Holds nest; the outermost release writes. Nothing for a store that
  // keeps nothing on disk.
  virtual void HoldWrites() {}
  virtual void ReleaseWrites() {}

 protected:
  PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = default;
  PreferenceStore& operator=(const PreferenceStore&) = default;
};

}  // namespace engine
