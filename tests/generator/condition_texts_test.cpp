// The texts of broken conditions: the editor's listing line with the count
// and the recorded elements, the partner band digit of the double bands, and
// no recording while no view is open.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/text1252.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

class ConditionTexts : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    // A test that sets editorFlag changes the shared run options, so they go back to defaults
    // here; otherwise the flag would carry over into later tests.
    model::CurrentRunOptions() = model::RunOptions{};
    KeptModelTest::TearDown();
  }
};

// Expected texts with accents are UTF-8 literals while the generator returns Windows-1252, so
// those are converted first; plain ASCII results compare directly.
std::string Utf8(const std::string& cp1252) { return platform::Utf8From1252(cp1252); }

TEST_F(ConditionTexts, ListingLinesCodesAndShortNames) {
  EngineWeek week;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::CurrentRunOptions().editorFlag = true;
  generator::ResetConditionListing();
  generator::RecordConditionElement(5, model::kTeachers, week.teacher1);
  generator::RecordConditionElement(5, model::kTeachers, week.teacher2);
  // Two recorded teachers give the count 2 and, after the line break, their short names, each
  // followed by a space.
  EXPECT_EQ(Utf8(generator::ConditionListingLine(5)), "Excedidas 2  máximas clases día o máxima repetición\nABCDE FGHIJ ");
  // Condition 0 has no count in its text, whereas condition 8 shows 0 with nothing recorded.
  EXPECT_EQ(Utf8(generator::ConditionListingLine(0)), "Clase separada por recreos\n");
  EXPECT_EQ(Utf8(generator::ConditionListingLine(8)), "Excedidas 0  mínimas mañanas libres\n");
  EXPECT_EQ(generator::ConditionListingLine(81), "");
  EXPECT_EQ(Utf8(generator::ConditionCode(16)), "DiDía");
  EXPECT_EQ(generator::ConditionCode(3), "MxCM ");
  EXPECT_EQ(generator::ConditionCode(75), "     ");
  EXPECT_EQ(Utf8(generator::ConditionShortName(95)), "No alternada-seguida");

  model::SetParameterWord(2 * 118, 2 << 8);  // double band 1 with band 2
  // The 2 in the word's high byte becomes the last digit, giving 12; the zero word below makes
  // condition 51 end in 0.
  EXPECT_EQ(generator::ConditionShortName(49), "Dobles Fr12");
  EXPECT_EQ(generator::ConditionCode(49), "FrD12");
  EXPECT_EQ(generator::ConditionListingLine(49), "Excedidas 0  DFr12\n");
  model::SetParameterWord(2 * 120, 0);
  EXPECT_EQ(generator::ConditionCode(51), "FrD50");
}

TEST_F(ConditionTexts, NothingIsRecordedWhileNoViewIsOpen) {
  EngineWeek week;
  model::TeacherRecord(week.teacher1)[157] = 0x80 | 1;  // MxCD 1, always
  const int a = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  const int b = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::ResetConditionListing();
  generator::PlaceUnit(a, Cell(0, 0));
  // Bit 5 stands for condition 5: a second class on day 0 exceeds the maximum of 1. This proves
  // the condition really broke, so the empty tables below mean that recording was skipped.
  EXPECT_TRUE(generator::PlaceUnit(b, Cell(0, 1)) & (1u << 5));
  const model::BaseTables& t = model::Working().base;
  EXPECT_TRUE(std::all_of(t.conditionElementCounts.begin(), t.conditionElementCounts.end(), [](int c) { return c == 0; }));
  EXPECT_TRUE(std::all_of(t.conditionElementCodes.begin(), t.conditionElementCodes.end(),
                          [](int c) { return c == model::kNoConditionElement; }));
}

}  // namespace
