#include "engine/MemoryPreferenceStore.h"

#include "engine/PreferenceStoreContract.h"

namespace engine::testing {
namespace {

struct MemoryStoreMaker {
  std::unique_ptr<PreferenceStore> Create() { return std::make_unique<MemoryPreferenceStore>(); }
  // Nothing outlives the process, so the second check of each case sees the same store.
  std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore> store) { return store; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(MemoryPreferenceStore, PreferenceStoreContract, MemoryStoreMaker);

}  // namespace
}  // namespace engine::testing
