// The change passes of a difficult unit: a unit blocked by a movable unit of
// its group is placed once that unit is taken out and placed elsewhere; with
// every other unit fixed no pass takes anything out, and a pass allowed one
// try re-places its list once; the related-units pass without a limit of
// tries sweeps the units once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "runs/change_passes.h"
#include "runs/run_frame.h"
#include "services/random.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using files::RunInt;

namespace {

class ChangePasses : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    std::copy_n(files::RunParameterBlock().begin(), saved_.size(), saved_.begin());
    std::fill(files::RunParameterBlock().begin(), files::RunParameterBlock().end(), 0);
  }
  void TearDown() override {
    runs::FreeRunTables();
    std::copy(saved_.begin(), saved_.end(), files::RunParameterBlock().begin());
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  // The state a pass starts from: the run's tables, the Poner/Cambiar phase
  // and snapshot 2 saved when the unit ran out of attempts.
  static void StartRun() {
    ASSERT_TRUE(runs::PrepareRunTables());
    generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
    runs::ResetStepCounters(1);
    runs::SaveStepSnapshot();
    generator::SaveTimetableSnapshot(2);
  }
  static void SetAllTries(int tries) {
    for (RunInt f : {RunInt::PossibleCellUnitsTries, RunInt::ImplicatedUnitsTries, RunInt::RelatedGroupsTries,
                     RunInt::RelatedUnitsTries, RunInt::DayHourUnitsTries}) {
      files::SetRunInt(files::RunParameterSet(), f, tries);
    }
  }

  std::array<std::uint8_t, files::kRunParameterBlockSize> saved_{};
};

// The unit's teacher can only teach where a movable class of its group
// stands: the possible-cells pass takes that class out through the group's
// row and both end in a cell.
TEST_F(ChangePasses, BlockedUnitIsPlacedByThePossibleCellsPass) {
  SearchWeek week;
  const int blocker = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0)});
  const int difficult = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
  SearchWeek::SetWord(kDepthWord, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  StartRun();
  SetAllTries(1);
  runs_test::RecordingPanel panel;
  services::SeedRandomWith(2);
  EXPECT_EQ(runs::RunChangePass(runs::kPassPossibleCells, difficult, 20), 1);
  EXPECT_EQ(CellOf(difficult), Cell(0, 0));
  EXPECT_NE(CellOf(blocker), model::kNoCell);
  EXPECT_NE(CellOf(blocker), Cell(0, 0));
}

// The unit and the class in its way share nothing but a multiple group of
// one row, which no element row of the list lists: the possible-cells list
// gets the class as the unit blocking the one cell the unit's teacher may
// teach, and takes it out.
TEST_F(ChangePasses, ThePossibleCellsListTakesOutTheBlockerOfACell) {
  SearchWeek week;
  SearchWeek::MultipleAtEveryCell(week.groupA, 1);
  const int blocker = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0)});
  const int difficult = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
  SearchWeek::SetWord(kDepthWord, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  StartRun();
  std::vector<std::uint8_t> listed(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  runs::ReplaceList list;
  list.listed = &listed;
  list.Append(difficult);
  services::SeedRandomWith(2);
  EXPECT_EQ(runs::RelistBlockersOfPossibleCells(list), 2);
  EXPECT_EQ(list.units, (std::vector<int>{difficult, blocker}));
  EXPECT_EQ(list.taken, 1);
  EXPECT_EQ(CellOf(blocker), model::kNoCell);
}

// With the blocking class fixed, no pass takes anything out: each makes its
// one try, the timetable goes back to snapshot 2, the unit stays unplaced.
TEST_F(ChangePasses, WithEveryOtherUnitFixedNothingIsTakenOut) {
  for (const int code : {runs::kPassPossibleCells, runs::kPassImplicatedUnits, runs::kPassRelatedGroups,
                         runs::kPassRelatedUnits, runs::kPassDayHourUnits}) {
    SCOPED_TRACE(code);
    SearchWeek week;
    const int fixed = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0), 'F'});
    const int other = week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}, Cell(1, 2), 'F'});
    const int difficult = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
    SearchWeek::SetWord(kDepthWord, 3);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    StartRun();
    SetAllTries(1);
    runs_test::RecordingPanel panel;
    EXPECT_LE(runs::RunChangePass(code, difficult, 20), 0);
    EXPECT_EQ(CellOf(fixed), Cell(0, 0));
    EXPECT_EQ(CellOf(other), Cell(1, 2));
    EXPECT_EQ(CellOf(difficult), model::kNoCell);
    const long passLines = std::count_if(panel.texts.begin(), panel.texts.end(),
                                         [](const runs_test::DrawnText& t) { return t.text == "Unidades:"; });
    EXPECT_LE(passLines, 2);
    runs::FreeRunTables();
  }
}

// The tries a pass drew on its line, in order, each once.
std::vector<std::string> PassTries(const runs_test::RecordingPanel& panel, const std::string& name) {
  std::vector<std::string> tries;
  for (std::size_t i = 0; i + 1 < panel.texts.size(); ++i) {
    const std::string& t = panel.texts[i + 1].text;
    if (panel.texts[i].text == name && (tries.empty() || tries.back() != t)) tries.push_back(t);
  }
  return tries;
}

// The difficult unit can only go where a fixed class of its group stands;
// three movable classes of its group with another teacher are swapped with
// it in turn and go back to some cell. "Unid. afines:" at -1 sweeps them
// once; a number of tries ends the pass after that many swaps.
TEST_F(ChangePasses, TheRelatedUnitsPassSweepsOnceWhenUnlimited) {
  const struct {
    int tries;
    std::vector<std::string> drawn;
  } cases[] = {{-1, {"1 ", "2 ", "3 "}}, {2, {"1 ", "2 "}}, {1, {"1 "}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tries);
    SearchWeek week;
    week.Add({{SearchWeek::Class(week.teacher3, {week.groupA})}, Cell(0, 0), 'F'});
    const int difficult = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    for (int day : {1, 2, 3}) week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(day, 2)});
    SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
    SearchWeek::SetWord(kDepthWord, 3);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    StartRun();
    files::SetRunInt(files::RunParameterSet(), RunInt::RelatedUnitsTries, c.tries);
    runs_test::RecordingPanel panel;
    services::SeedRandomWith(4);
    EXPECT_LE(runs::RunChangePass(runs::kPassRelatedUnits, difficult, 20), 0);
    EXPECT_EQ(PassTries(panel, "Unid. afines: "), c.drawn);
    EXPECT_EQ(CellOf(difficult), model::kNoCell);
    runs::FreeRunTables();
  }
}

// The first count drawn after "Unidades:": the length of the list and its
// units still unplaced.
std::string FirstListCount(const runs_test::RecordingPanel& panel) {
  for (std::size_t i = 0; i + 1 < panel.texts.size(); ++i) {
    if (panel.texts[i].text == "Unidades:") return panel.texts[i + 1].text;
  }
  return "";
}

// A difficult unit of a group whose free cells are to be filled: its
// classmate is implicated and taken out; the two classes that share only the
// classmate's teacher are not.
TEST_F(ChangePasses, ImplicatedUnitsShareAnElementWithTheDifficultUnit) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, Cell(2, 1)});
  week.Add({{SearchWeek::Class(week.teacher3, {week.groupA})}, Cell(2, 1), 'F'});
  const int classmate = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(1, 1)});
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, Cell(3, 1)});
  week.Add({{SearchWeek::Class(week.teacher4, {week.groupA})}, Cell(3, 1), 'F'});
  const int difficult = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  SearchWeek::SetWord(kDepthWord, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  StartRun();
  SetAllTries(1);
  model::Working().base.groupFullMarks[static_cast<std::size_t>(week.groupA)] = 1;
  model::Working().base.unitTraitFlags[static_cast<std::size_t>(difficult)] |= 0x40;
  // The classmate last in the placed part of the order: the list meets it first.
  model::WordTable& order = model::Working().base.unitPlacementOrder;
  const auto last = order.begin() + generator::Run().firstPending - 1;
  std::iter_swap(std::find(order.begin(), last + 1, classmate), last);
  runs_test::RecordingPanel panel;
  runs::RunChangePass(runs::kPassImplicatedUnits, difficult, 20);
  EXPECT_EQ(FirstListCount(panel).substr(0, 4), " 2-2");
}

}  // namespace
