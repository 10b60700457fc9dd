// The teacher conditions not considered during runs: which letter codes the
// set of the model header switches off, and when.
#include <gtest/gtest.h>

#include <array>

#include "model/model.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"

using namespace model;

namespace {

constexpr int kWord51 = 102;

void SetEverySetBit(bool on) {
  for (int bit = 0; bit < kIgnoredTeacherConditionBits; ++bit) SetIgnoredTeacherConditionBit(bit, on);
}

}  // namespace

class IgnoredTeacherConditions : public fixtures::KeptModelTest {};

TEST_F(IgnoredTeacherConditions, AnswerTheBitOnlyWhenSwitchedOnAndNoViewIsOpen) {
  SetParameterWord(kWord51, 0x08);
  SetIgnoredTeacherConditionBit(18, true);  // box 122 "MxCS"
  EXPECT_EQ(IsTeacherConditionIgnored(86), std::uint64_t{1} << 18);
  EXPECT_EQ(IsTeacherConditionIgnored(84), 0u);  // "MnCD", box not ticked

  SetEverySetBit(true);
  EXPECT_EQ(IsTeacherConditionIgnored(72), 0u);   // a code without a box
  EXPECT_EQ(IsTeacherConditionIgnored(139), 0u);  // outside the teacher codes
  EXPECT_EQ(IsTeacherConditionIgnored(81), std::uint64_t{1} << 36);  // "Mx.Huecos", the last box
  EXPECT_EQ(IsTeacherConditionIgnored(133), std::uint64_t{1} << 7);  // a band of "Franjas"

  CurrentRunOptions().editorFlag = true;
  EXPECT_EQ(IsTeacherConditionIgnored(86), 0u);
  CurrentRunOptions().editorFlag = false;
  SetParameterWord(kWord51, 0x07);
  EXPECT_EQ(IsTeacherConditionIgnored(86), 0u);
}

TEST_F(IgnoredTeacherConditions, InRunOnlyWhileARunWorks) {
  SetParameterWord(kWord51, 0x08);
  SetEverySetBit(true);
  services::ShellState().programFlags = 0;
  EXPECT_EQ(IsTeacherConditionIgnoredInRun(86), 0u);
  services::ShellState().programFlags = services::kProgramFlagRun;
  EXPECT_EQ(IsTeacherConditionIgnoredInRun(86), std::uint64_t{1} << 18);
}

TEST_F(IgnoredTeacherConditions, TheSetLivesInHeaderBytes669To675) {
  const auto before = Model().header;
  SetEverySetBit(true);
  const auto& after = Model().header;
  for (int i = 0; i < kModelHeaderSize; ++i) {
    if (i < kIgnoredTeacherConditionsOffset || i >= kIgnoredTeacherConditionsOffset + kIgnoredTeacherConditionsSize) {
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  for (int bit = 0; bit < kIgnoredTeacherConditionBits; ++bit) EXPECT_TRUE(IsIgnoredTeacherConditionBitSet(bit));
  SetEverySetBit(false);
  EXPECT_EQ(Model().header, before);
}
