#pragma once
// The fixture of the tests of the conditions PlaceUnit tests: the run state
// and the run options are put back after each test, with small helpers to
// set condition words, open a teacher's day limits and read the listing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "tests/fixtures/built_tables.h"

namespace engine_test {

class PlacingTest : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    model::CurrentRunOptions() = model::RunOptions{};
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

constexpr std::uint32_t Bit(int n) { return 1u << n; }

inline void SetWord(model::ConditionWord word, int value) { model::SetParameterWord(2 * word, value); }

// A teacher with room for classes: MxCM, MxCT and MxCD of 10.
inline void OpenTeacher(int teacher) {
  std::uint8_t* record = model::TeacherRecord(teacher);
  record[151] = record[152] = record[157] = 10;
}

// The editor flag on, with an empty listing of conditions.
inline void EditorOn() {
  model::CurrentRunOptions().editorFlag = true;
  generator::ResetConditionListing();
}

// Bit 32..95 of the ViolatedConditionMask.
inline bool GlobalBit(int bit) { return (model::Working().base.violatedConditionWords[bit / 32 - 1] >> (bit % 32) & 1) != 0; }

// The element codes recorded for the bit.
inline std::vector<std::uint16_t> Recorded(int bit) {
  const model::BaseTables& b = model::Working().base;
  const auto first = b.conditionElementCodes.begin() + bit * model::kConditionElementSlots;
  return {first, first + b.conditionElementCounts[bit]};
}

}  // namespace engine_test
