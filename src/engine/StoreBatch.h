// Holds the engine's preference store and record log for one change made of several writes
// (a stake with the round's record, a payout with its counters and entry), so that the change
// reaches the disk all at once when the outermost batch ends, or not at all. Lives on the
// stack of the code making the change; batches nest. Costs nothing on stores kept in memory.
#pragma once

namespace engine {

class Engine;
class PreferenceStore;
class RecordLog;

class StoreBatch {
 public:
  explicit StoreBatch(Engine& engine);
  ~StoreBatch();
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  PreferenceStore& preferences_;
  RecordLog& records_;
};

}  // namespace engine
