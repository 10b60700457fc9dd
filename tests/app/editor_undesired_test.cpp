// The search for undesired teacher timetables: the dialog's criteria of two
// shifts are disabled in a school of one shift (the last one still
// counted), limits stay within 0-99, and a lone complementary class at the
// start of a morning moves the cursor to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "services/program_preferences.h"
#include "views/undesired_timetables.h"

namespace apptest {
namespace {

class EditorUndesiredTest : public apptest::EditorTest {
 protected:
  void TearDown() override {
    for (int i = 0; i < views::kUndesiredCriteria; ++i) services::pref::SetByte(views::kPrefUndesiredCriteria + i, 0);
    apptest::EditorTest::TearDown();
  }
};

TEST_F(EditorUndesiredTest, WithOneShiftTheAfternoonCriteriaAreDisabledButTheLastIsCountedAndLimitsStayBelow100) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}})},
       w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  std::vector<int> enabled;
  std::string lastCount;
  platform::driver::OnDialog("PosiblesHorariosNoDeseados", [&](platform::driver::DialogDriver& d) {
    for (int i = 0; i < views::kUndesiredCriteria; ++i) {
      if (d.Enabled(100 + i)) enabled.push_back(i);
    }
    lastCount = d.Text(424);
    d.Focus(208);
    d.SetText(208, "150");
    d.Click(90);  // "Aplicar"
  });
  Key(platform::key::kF4, platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(enabled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15}));
  EXPECT_EQ(lastCount, "");
  EXPECT_EQ(views::UndesiredTimetableCount(24), 2);  // Ana and Luis have classes
  EXPECT_EQ(services::pref::Byte(views::kPrefUndesiredCriteria + 8), 99);
}

TEST_F(EditorUndesiredTest, ALoneComplementaryClassAtTheStartOfAMorningMovesTheCursorToIt) {
  const int duty = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
  model::SubjectRecord(duty)[145] |= 0x04;  // complementary
  Open({UnitSpec(At(2, 0), {EntryWords{0, duty, w_.ana, {}}}), UnitSpec(At(3, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})},
       w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  services::pref::SetByte(views::kPrefUndesiredCriteria + 0, views::kCriterionTicked);
  ClickCell(4, 4);
  Key(platform::key::kF4, platform::mod::kControl);
  EXPECT_EQ(views::Editor().cursorDay, 2);
  EXPECT_EQ(views::Editor().cursorPeriod, 0);
  EXPECT_EQ(views::TestUndesiredTimetable(w_.lui, false), 0u);
}

}  // namespace
}  // namespace apptest
