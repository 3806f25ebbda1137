// What every engine::PreferenceStore must do, as one typed test suite. A test program
// instantiates it for its store with a maker type:
//   struct Maker {
//     std::unique_ptr<engine::PreferenceStore> Create();  // a new, empty store
//     // The store as the next run of the program would find it (a store without a disk
//     // returns it unchanged).
//     std::unique_ptr<engine::PreferenceStore> Reopen(std::unique_ptr<engine::PreferenceStore>);
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(MemoryPreferenceStore, PreferenceStoreContract, Maker);
// Every case is checked on the store as written and again after reopening, so a store that
// answers from a cache is also held to what it saved. Include in one source file per program.
#pragma once

#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::testing {

using StoreOperation = std::function<void(PreferenceStore&)>;

// Builds a deferred write. Key and value are captured by value, so the operation can sit in a case
// table and run later on whichever store Check hands it.
inline StoreOperation SetInt(std::string key, int value) {
  return [key = std::move(key), value](PreferenceStore& store) { store.SetInt(key, value); };
}
inline StoreOperation SetString(std::string key, std::string value) {
  return [key = std::move(key), value = std::move(value)](PreferenceStore& store) {
    store.SetString(key, value);
  };
}
inline StoreOperation DeleteKey(std::string key) {
  return [key = std::move(key)](PreferenceStore& store) { store.DeleteKey(key); };
}
inline StoreOperation DeleteAll() {
  return [](PreferenceStore& store) { store.DeleteAll(); };
}

// What one key must read as afterwards; monostate is "absent".
struct ExpectedKey {
  std::string key;
  std::variant<std::monostate, int, std::string> value;
  // What GetInt answers for a string value that is a number. Asked of any other text, stores
  // differ (the memory store answers 0, the disk store sets the row aside), so the contract
  // leaves it to each store's own tests.
  std::optional<int> readAsInt = std::nullopt;
};

inline ExpectedKey Absent(std::string key) { return {std::move(key), std::monostate{}}; }
inline ExpectedKey HoldsInt(std::string key, int value) { return {std::move(key), value}; }
// Leaves readAsInt unset, so GetInt is not asked of this key; HoldsNumberText is for texts that
// are numbers.
inline ExpectedKey HoldsString(std::string key, std::string value) {
  return {std::move(key), std::move(value)};
}
inline ExpectedKey HoldsNumberText(std::string key, std::string value, int number) {
  return {std::move(key), std::move(value), number};
}

// One row of a test: the operations run in order on a new store, and only the keys named in
// expected are looked at afterwards. A key that must have vanished therefore needs its own Absent
// entry.
struct ContractCase {
  const char* name;
  std::vector<StoreOperation> operations;
  std::vector<ExpectedKey> expected;
};

inline void ExpectKeys(const PreferenceStore& store, const std::vector<ExpectedKey>& expected) {
  for (const ExpectedKey& key : expected) {
    SCOPED_TRACE("key \"" + key.key + "\"");
    // get_if answers null unless the variant holds that type, so both pointers are null for an
    // absent key.
    const int* number = std::get_if<int>(&key.value);
    const std::string* text = std::get_if<std::string>(&key.value);
    EXPECT_EQ(store.HasKey(key.key), !std::holds_alternative<std::monostate>(key.value));
    EXPECT_EQ(store.GetString(key.key), text != nullptr ? *text : std::string());
    // A key without text is always asked: HoldsInt("volume", 7) wants 7 and Absent wants 0. A text
    // is asked only when readAsInt is set, so "500" wants 500 while " 5" is skipped.
    if (text == nullptr || key.readAsInt) {
      EXPECT_EQ(store.GetInt(key.key), number != nullptr ? *number : key.readAsInt.value_or(0));
    }
  }
}

// GoogleTest builds a new fixture for each test, so Maker must be default-constructible. The cases
// within one test share the maker but not the store.
template <class Maker>
class PreferenceStoreContract : public ::testing::Test {
 protected:
  void Check(const std::vector<ContractCase>& cases) {
    for (const ContractCase& contractCase : cases) {
      SCOPED_TRACE(contractCase.name);
      std::unique_ptr<PreferenceStore> store = maker_.Create();
      for (const StoreOperation& operation : contractCase.operations) {
        operation(*store);
      }
      {
        // The inner block ends this trace before the store is reopened, so a failure message names
        // just one of the two phases.
        SCOPED_TRACE("as written");
        ExpectKeys(*store, contractCase.expected);
      }
      // Ownership passes to the maker, which can close the old store before opening its saved data
      // again; store is null until the call returns.
      store = maker_.Reopen(std::move(store));
      SCOPED_TRACE("after reopening");
      ExpectKeys(*store, contractCase.expected);
    }
  }

  Maker maker_;
};

TYPED_TEST_SUITE_P(PreferenceStoreContract);

TYPED_TEST_P(PreferenceStoreContract, AbsentKeysReadAsZeroAndEmpty) {
  // The base class depends on Maker, so a bare Check would not be found; this-> puts the lookup
  // off until Maker is known. "volume2" and "nam" lengthen and shorten written keys, which catches
  // a store that matches prefixes.
  this->Check({
      {"fresh store", {}, {Absent("volume"), Absent("")}},
      {"other keys written",
       {SetInt("volume", 3), SetString("name", "Ada")},
       {Absent("speed"), Absent("volume2"), Absent("nam")}},
  });
}

TYPED_TEST_P(PreferenceStoreContract, IntsAndStringsReplaceEachOther) {
  // A write across types must drop the old value: after "left" and then 3, GetString has to answer
  // empty. 3000000000 is above INT_MAX (2147483647), so like " 5" and "5x" it is held to its text
  // alone.
  this->Check({
      {"int", {SetInt("volume", 7)}, {HoldsInt("volume", 7)}},
      {"int range",
       {SetInt("min", INT_MIN), SetInt("max", INT_MAX), SetInt("minus", -1), SetInt("zero", 0)},
       {HoldsInt("min", INT_MIN), HoldsInt("max", INT_MAX), HoldsInt("minus", -1),
        HoldsInt("zero", 0)}},
      {"int over int", {SetInt("bet", 1), SetInt("bet", 25)}, {HoldsInt("bet", 25)}},
      {"string", {SetString("name", "Ada")}, {HoldsString("name", "Ada")}},
      {"string over string",
       {SetString("name", "Ada"), SetString("name", "Bo")},
       {HoldsString("name", "Bo")}},
      {"string over int",
       {SetInt("seat", 3), SetString("seat", "left")},
       {HoldsString("seat", "left")}},
      {"int over string", {SetString("seat", "left"), SetInt("seat", 3)}, {HoldsInt("seat", 3)}},
      {"digits stay a string and read as their number",
       {SetString("chips", "500"), SetString("debt", "-7"), SetString("spaced", " 5"),
        SetString("mixed", "5x"), SetString("too large", "3000000000"), SetString("empty", "")},
       {HoldsNumberText("chips", "500", 500), HoldsNumberText("debt", "-7", -7),
        HoldsString("spaced", " 5"), HoldsString("mixed", "5x"),
        HoldsString("too large", "3000000000"), HoldsString("empty", "")}},
      {"long non-ASCII string",
       {SetString("notes", std::string(100'000, 'x') + "\xE2\x99\xA0 \xC3\xA9")},
       {HoldsString("notes", std::string(100'000, 'x') + "\xE2\x99\xA0 \xC3\xA9")}},
  });
}

TYPED_TEST_P(PreferenceStoreContract, DeleteKeyAndDeleteAllRemoveValues) {
  // Several rows pair a deletion with a key that must survive it or a write that follows it, so
  // deleting too much or blocking later writes fails too.
  this->Check({
      {"delete one of two",
       {SetInt("a", 1), SetString("b", "x"), DeleteKey("a")},
       {Absent("a"), HoldsString("b", "x")}},
      {"delete an absent key", {SetInt("a", 1), DeleteKey("z")}, {HoldsInt("a", 1), Absent("z")}},
      {"write after delete",
       {SetInt("a", 1), DeleteKey("a"), SetString("a", "back")},
       {HoldsString("a", "back")}},
      {"delete all",
       {SetInt("a", 1), SetString("b", "x"), DeleteAll()},
       {Absent("a"), Absent("b")}},
      {"write after delete all",
       {SetInt("a", 1), DeleteAll(), SetInt("b", 2)},
       {Absent("a"), HoldsInt("b", 2)}},
      {"delete all on an empty store", {DeleteAll()}, {Absent("a")}},
  });
}

TYPED_TEST_P(PreferenceStoreContract, KeysAreCaseSensitiveAndExact) {
  // The explicit length 3 keeps the NUL and the "b" in the key; built from the literal alone, the
  // string would end at "a". Absent("a") then catches a store that cuts keys at the NUL.
  this->Check({
      {"case",
       {SetInt("Volume", 1), SetInt("volume", 2)},
       {HoldsInt("Volume", 1), HoldsInt("volume", 2), Absent("VOLUME")}},
      {"prefix", {SetInt("ab", 1)}, {Absent("a"), Absent("abc"), HoldsInt("ab", 1)}},
      {"spaces and non-ASCII",
       {SetString(" seat ", "padded"), SetInt("\xD0\xBA\xE2\x99\xA0", 3)},
       {HoldsString(" seat ", "padded"), Absent("seat"), HoldsInt("\xD0\xBA\xE2\x99\xA0", 3)}},
      {"empty key", {SetInt("", 5)}, {HoldsInt("", 5)}},
      {"embedded NUL",
       {SetInt(std::string("a\0b", 3), 1)},
       {HoldsInt(std::string("a\0b", 3), 1), Absent("a")}},
  });
}

TYPED_TEST_P(PreferenceStoreContract, EmptyStringIsAPresentValue) {
  // GetString answers an empty string for absent keys as well, so HasKey is what tells the first
  // two rows from the deleted one.
  this->Check({
      {"empty string", {SetString("name", "")}, {HoldsString("name", "")}},
      {"empty string over int",
       {SetInt("name", 4), SetString("name", "")},
       {HoldsString("name", "")}},
      {"deleted empty string", {SetString("name", ""), DeleteKey("name")}, {Absent("name")}},
  });
}

// Every TYPED_TEST_P of the suite has to be named here, ahead of any instantiation; GoogleTest
// reports one left off the list as an error.
REGISTER_TYPED_TEST_SUITE_P(PreferenceStoreContract, AbsentKeysReadAsZeroAndEmpty,
                            IntsAndStringsReplaceEachOther, DeleteKeyAndDeleteAllRemoveValues,
                            KeysAreCaseSensitiveAndExact, EmptyStringIsAPresentValue);

}  // namespace engine::testing
