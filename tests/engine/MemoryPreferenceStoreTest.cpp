#include "engine/MemoryPreferenceStore.h"

#include "engine/PreferenceStoreContract.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

struct MemoryStoreMaker {
  std::unique_ptr<PreferenceStore> Create() { return std::make_unique<MemoryPreferenceStore>(); }
  // Nothing outlives the process, so the second check of each case sees the same store.
  std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore> store) { return store; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(MemoryPreferenceStore, PreferenceStoreContract, MemoryStoreMaker);

// Kept in memory only, a text has nothing to be set aside from: an integer asked of one that is
// no number reads 0, and the text stays.
TEST(MemoryPreferenceStoreTest, TextsThatAreNoNumberReadAsZeroAndStay) {
  MemoryPreferenceStore store;
  for (const char* text : {"Ada", " 5", "5x", "3000000000", ""}) {
    SCOPED_TRACE(text);
    store.SetString("value", text);
    EXPECT_EQ(store.GetInt("value"), 0);
    EXPECT_EQ(store.GetString("value"), text);
  }
}

}  // namespace
}  // namespace engine::testing
