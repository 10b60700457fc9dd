// The variant gap moves: the list of units blocking the moved class's cell,
// the related units taken by levels, and a failed variant leaving the
// timetable as it was.
#include <gtest/gtest.h>

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/gap_move_variants.h"
#include "runs/gap_moves.h"
#include "runs/panel_surface.h"
#include "services/random.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class GapMoveVariants : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

// A list of the units written to `listed` with the variants' listed bit.
struct VariantList {
  std::vector<std::uint8_t> listed = std::vector<std::uint8_t>(static_cast<std::size_t>(model::Working().units) + 1, 0);
  runs::ReplaceList list;
  explicit VariantList(int first) {
    list.listed = &listed;
    list.bit = runs::kGapListed;
    int entry = first;
    generator::RemoveUnit(entry);
    list.Append(first);
  }
};

// The class of teacher 1 is to go to Wednesday 3, where a class of teacher
// 2 for the same group stands: that class is taken out and listed, and both
// are placed again, and the panel shows no list since nothing stayed out.
// A fixed class there is never taken out.
TEST_F(GapMoveVariants, TheBlockersOfTheTargetCellAreListedAndPlacedAgain) {
  for (const char fix : {' ', 'F'}) {
    SearchWeek week;
    const int moved = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
    const int blocker = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(2, 3), fix});
    SearchWeek::SetWord(kDepthWord, 2);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    services::SeedRandomWith(3);
    runs_test::RecordingPanel panel;
    VariantList v(moved);
    bool more = false;
    const int length = runs::ExpandDisplacedList(v.list, more, Cell(2, 3));
    if (fix == 'F') {
      EXPECT_FALSE(more);
      EXPECT_EQ(length, 1);
      EXPECT_EQ(CellOf(blocker), Cell(2, 3));
      continue;
    }
    EXPECT_TRUE(more);
    ASSERT_EQ(length, 2);
    EXPECT_EQ(v.list.units[1], blocker);
    EXPECT_EQ(CellOf(blocker), 254);
    EXPECT_EQ(runs::PlaceListedUnits(v.list, Cell(2, 3)), 0);
    EXPECT_NE(CellOf(moved), 254);
    EXPECT_NE(CellOf(blocker), 254);
    EXPECT_EQ(panel.Find("Unidades:"), nullptr);
  }
}

// A listed class that finds no cell is put first and the panel shows the
// list's length and how many of it stay unplaced.
TEST_F(GapMoveVariants, AListedClassWithoutACellIsShownOnThePanel) {
  SearchWeek week;
  const int moved = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
  const int stuck = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  SearchWeek::OnlyCells(week.teacher2, {});
  SearchWeek::SetWord(kDepthWord, 2);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  services::SeedRandomWith(3);
  runs_test::RecordingPanel panel;
  VariantList v(moved);
  v.list.Append(stuck);
  EXPECT_EQ(runs::PlaceListedUnits(v.list, runs::kNoGapTarget), 1);
  EXPECT_NE(CellOf(moved), 254);
  ASSERT_NE(panel.Find("Unidades:"), nullptr);
  EXPECT_EQ(panel.Find("Unidades:")->text, "Unidades: 2-1");
  EXPECT_EQ(v.list.units.front(), stuck);
}

// The related units by levels: a class sharing the group is taken before
// one sharing only the teacher, and once a level took something the
// following levels take nothing.
TEST_F(GapMoveVariants, RelatedUnitsAreTakenLevelByLevel) {
  for (const bool groupSharer : {true, false}) {
    SearchWeek week;
    const int first = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
    const int sameGroup =
        week.Add({{SearchWeek::Class(week.teacher2, {groupSharer ? week.groupA : week.groupB})}, Cell(1, 1)});
    const int sameTeacher = week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}, Cell(2, 2)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().firstPending = model::Working().units + 1;
    VariantList v(first);
    int added = 0;
    runs::RelistRelatedForGapMove(v.list, added);
    EXPECT_EQ(added, 1) << groupSharer;
    EXPECT_EQ(CellOf(sameGroup) == 254, groupSharer);
    EXPECT_EQ(CellOf(sameTeacher) == 254, !groupSharer);
  }
}

// An exchange without any unit to exchange with fails and puts the class
// back where it stood, every other cell unchanged.
TEST_F(GapMoveVariants, AFailedVariantLeavesTheTimetableAsItWas) {
  SearchWeek week;
  const int moved = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
  week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}, Cell(3, 2)});
  SearchWeek::SetWord(kDepthWord, 2);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().firstPending = model::Working().units + 1;
  const std::vector<std::uint8_t> before = Cells();
  EXPECT_EQ(runs::VariantGapMove(runs::kGapMoveExchange, moved, Cell(2, 3)), 0);
  EXPECT_EQ(Cells(), before);
}

// Teacher 1 has a gap on Monday 1, where a class of teacher 2 for the same
// group stands. Each listing variant brings one of teacher 1's classes into
// the gap through GapMove and places the class it took out elsewhere.
TEST_F(GapMoveVariants, AVariantMoveFillsTheTeachersGap) {
  for (const int flags : {runs::kGapMoveDisplaced, runs::kGapMoveRelated, runs::kGapMoveRelatedLocked}) {
    SearchWeek week;
    SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0), Cell(0, 1), Cell(0, 2)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 2)});
    const int blocker = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 1)});
    SearchWeek::SetWord(kDepthWord, 2);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    model::SetCondition(model::kWordGapMoveAttempts, 255);
    generator::Run().firstPending = model::Working().units + 1;
    generator::BuildTeacherWindows();
    services::SeedRandomWith(5);
    runs::UsePanelSurface(&runs::NullPanelSurface());
    EXPECT_EQ(runs::GapMove(week.teacher1, Cell(0, 1), 0, flags), 1) << flags;
    runs::UsePanelSurface(nullptr);
    EXPECT_NE(model::GetCellOccupant(model::kTeachers, week.teacher1, Cell(0, 1), 1), 0) << flags;
    EXPECT_NE(CellOf(blocker), 254) << flags;
    EXPECT_NE(CellOf(blocker), Cell(0, 1)) << flags;
  }
}

}  // namespace
