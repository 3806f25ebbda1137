/*
 * Holds both stores on construction and releases them in reverse order on destruction, so an early
 * return or a caught exception ends the batch too.
 */
#include "engine/StoreBatch.h"

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/RecordLog.h"

namespace engine {

StoreBatch::StoreBatch(Engine& engine)
    : preferences_(engine.Preferences()), records_(engine.Records()) {
  preferences_.HoldWrites();
  records_.HoldWrites();
}

StoreBatch::~StoreBatch() {
  records_.ReleaseWrites();
  preferences_.ReleaseWrites();
}

}  // namespace engine
