// Teacher gap scoring: the breaks that the consecutive-classes limit and the
// partial maxima make unavoidable are not gaps, the score packs the maximum
// with the teachers at it, and the three best records improve each by its
// own order.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

// One shift of nine periods; each teacher teaches its own group.
class GapScoring : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    fixtures::NewSchool(5, 9, 10);
    subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  }
  void TearDown() override {
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
  // A teacher with classes on Monday at the periods.
  int Teacher(const std::vector<int>& periods) {
    const int t = fixtures::AddElement(model::kTeachers, "T" + std::to_string(teachers.size()), "Profesor");
    const int g = fixtures::AddGroup("G" + std::to_string(teachers.size()));
    for (int p : periods) units.emplace_back(model::MakePlacement(0, p), std::vector<fixtures::EntryWords>{{0, subject, t, {g}}});
    teachers.push_back(t);
    return t;
  }
  int Build() {
    fixtures::SetUnits(units);
    return model::BuildPlacementTables(2, 0);
  }
  int Gaps(int t) {
    generator::TotalTeacherGaps();
    return model::Working().placement.teacherGapCount[t];
  }
  int subject = 0;
  std::vector<int> teachers;
  std::vector<fixtures::UnitSpec> units;
};

TEST_F(GapScoring, ConsecutiveClassesLimitForcesBreaks) {
  const int t = Teacher({0, 1, 3, 5, 7});  // five classes, three gaps
  model::TeacherRecord(t)[156] = 2;        // MxCS 2
  model::SetParameterWord(2 * model::kWordMaxConsecutiveClassesRespect, 1);
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(Gaps(t), 1);  // 3 - (5 - 1) / 2
}

TEST_F(GapScoring, PartialMaximumLowersTheGapsUpToItsCap) {
  const int t = Teacher({0, 5, 6, 7});  // gaps at 1..4
  model::TeacherRecord(t)[197] = 2;     // MxP1 2
  for (int p = 4; p <= 7; ++p) model::Parameters()[model::kPeriodValuesOffset + p] |= 0x01;
  model::SetParameterWord(2 * model::kWordMxPRespect, 1);
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(Gaps(t), 4) << "nothing lowered with a cap of 0";
  model::SetParameterWord(2 * model::kWordMxPGapDiscount, 5);
  EXPECT_EQ(Gaps(t), 2) << "three classes and a gap in MxP1 against 2";
}

TEST_F(GapScoring, PacksTheMaximumAndComparesTheRecords) {
  Teacher({0, 5});  // 4 gaps
  Teacher({1, 6});  // 4 gaps
  Teacher({0, 4});  // 3 gaps
  ASSERT_EQ(Build(), 0);
  generator::RefreshGapTotals();
  model::PlacementTables& p = model::Working().placement;
  EXPECT_EQ(p.gapScoreboard.packed, 0x400002u);
  EXPECT_EQ(p.gapScoreboard.total, 11u);
  EXPECT_EQ(p.minimaImprovedFlags, 7);
  // Records of a lower total with a higher maximum: this timetable improves
  // minimum II only.
  p.gapScoreboard.minimumOneTotal = 10;
  p.gapScoreboard.minimumOnePacked = generator::PackGapScore(5, 1);
  p.gapScoreboard.minimumTwoPacked = generator::PackGapScore(5, 1);
  p.gapScoreboard.minimumTwoTotal = 10;
  generator::TotalTeacherGaps();
  EXPECT_EQ(p.minimaImprovedFlags & (generator::kMinimumOneImproved | generator::kMinimumTwoImproved),
            generator::kMinimumTwoImproved);
  EXPECT_EQ(p.gapScoreboard.minimumTwoPacked, 0x400002u);
  EXPECT_EQ(p.gapScoreboard.minimumOneTotal, 10u);
  EXPECT_EQ(generator::CountBlockedUnplacedUnits(teachers[0], 0), 0);
}

// The scorings keep each teacher's gaps between calls: a class taken out of
// one teacher's row and a condition switched on after the tables were built
// both show in the next score of the run and of every step.
TEST_F(GapScoring, ScoresFollowTheRowsAndTheConditions) {
  Teacher({0, 4});                     // 3 gaps
  const int second = Teacher({0, 5});  // 4 gaps
  Teacher({0, 1});                     // none
  model::TeacherRecord(second)[156] = 1;  // MxCS 1, not yet respected
  ASSERT_EQ(Build(), 0);
  const model::GapScoreboard& s = model::Working().placement.gapScoreboard;
  auto totals = [&] {
    generator::TotalTeacherGaps();
    generator::TotalTeacherGapsByType(0);
    return std::pair<std::uint32_t, std::uint32_t>{s.total, s.byTypeTotal};
  };
  using Totals = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(totals(), Totals(7u, 7u));
  int taken = 2;
  ASSERT_EQ(model::UnitCellInWorkingTimetable(taken), 4);
  generator::RemoveUnit(taken);
  EXPECT_EQ(totals(), Totals(4u, 4u)) << "the first teacher keeps one class";
  model::SetParameterWord(2 * model::kWordMaxConsecutiveClassesRespect, 1);
  EXPECT_EQ(totals(), Totals(3u, 3u)) << "the second teacher's break after its class is not a gap";
}

// A cell a move holds is a gap inside a shift, and between the morning and
// the afternoon only while the week has incompatible periods of teachers;
// the gaps between the shifts are listed before the afternoon's own.
TEST_F(GapScoring, HeldCellsBetweenTheShifts) {
  model::SetParameterWord(model::kFirstAfternoonOffset, 5);  // morning 0-3, afternoon 4-8
  const int t = Teacher({0, 2, 5, 7});
  model::TeacherRecord(t)[145] |= 0x02;  // two shifts
  struct Case {
    const char* what;
    bool teacherSets;
    int gaps;
    std::vector<int> list;
  };
  const std::vector<Case> cases = {
      {"no incompatible periods", false, 3, {1, 4, 6}},
      {"a set of teachers' incompatible periods", true, 4, {1, 6, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::ClearNonSimultaneousSets();
    if (c.teacherSets) model::SetNonSimultaneousEntry(0, 52, 8);  // a set this teacher is not in
    model::BuildDayTables();
    ASSERT_EQ(Build(), 0);
    std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, t);
    row[1] = row[3] = -5;  // held inside the morning and between the shifts
    EXPECT_EQ(Gaps(t), c.gaps);
    const model::ByteTable& list = model::Working().base.teacherGapList;
    EXPECT_EQ(std::vector<int>(list.begin() + 1, list.begin() + 1 + list[0]), c.list);
    model::FreePlacementTables();
    model::FreeBaseTables(true);
  }
}

}  // namespace
