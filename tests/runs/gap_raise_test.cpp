// The raise of the teachers' gap limits while Poner/Cambiar places a unit:
// each teacher's step within its maximum classes plus gaps, a raise that
// places nothing leaving limits and timetable as before, "Totales" raising
// only the teachers allowed one gap more, and the limits brought back at
// once without lowering seconds; the gap-limit line of the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/clock.h"
#include "runs/gap_raise.h"
#include "runs/panel_lines.h"
#include "runs/panel_surface.h"
#include "runs/run_controls.h"
#include "runs/place_change_state.h"
#include "runs/run_frame.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using files::RunByte;

namespace {

class GapRaising : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    std::copy_n(files::RunParameterBlock().begin(), savedBlock_.size(), savedBlock_.begin());
    std::fill(files::RunParameterBlock().begin(), files::RunParameterBlock().end(), 0);
    runs::GapRaise() = runs::GapRaiseState{};
  }
  void TearDown() override {
    std::copy(savedBlock_.begin(), savedBlock_.end(), files::RunParameterBlock().begin());
    runs::GapRaise() = runs::GapRaiseState{};
    runs::PlaceChange() = runs::PlaceChangeState{};
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  std::array<std::uint8_t, files::kRunParameterBlockSize> savedBlock_{};
};

std::uint8_t& ClassesPlusGaps(int t) { return model::Working().base.teacherClassGapLimit[static_cast<std::size_t>(t)]; }

std::vector<std::uint8_t> Maxima() {
  const model::ByteTable& m = model::Working().base.teacherWeekGapLimit[1];
  return {m.begin(), m.end()};
}

// Two classes for each of teachers 1 to 3.
void TwoClassesEach(SearchWeek& week) {
  for (int t : {week.teacher1, week.teacher2, week.teacher3}) {
    week.Add({{SearchWeek::Class(t, {week.groupA})}, Cell(t, 0)});
    week.Add({{SearchWeek::Class(t, {week.groupA})}, Cell(t, 1)});
  }
}

// The position of the unit in the placing order.
int PositionOf(int unit) {
  const model::WordTable& order = model::Working().base.unitPlacementOrder;
  return static_cast<int>(std::find(order.begin(), order.end(), unit) - order.begin());
}

// A raise of 3 from a maximum of 2 with two classes placed: no limit of
// classes plus gaps (1) keeps the maximum, 10 lets it rise to 5, 4 holds it
// at 4 - 2 classes.
TEST_F(GapRaising, EachTeacherRisesWithinItsClassesPlusGaps) {
  SearchWeek week;
  TwoClassesEach(week);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const struct {
    int teacher;
    int classesPlusGaps;
    int raised;
  } cases[] = {{week.teacher1, 1, 2}, {week.teacher2, 10, 5}, {week.teacher3, 4, 2}};
  for (const auto& c : cases) {
    model::TeacherRecord(c.teacher)[165] = static_cast<std::uint8_t>(c.classesPlusGaps);
    ClassesPlusGaps(c.teacher) = static_cast<std::uint8_t>(c.classesPlusGaps);
    MaximumGaps(c.teacher) = 2;
  }
  MaximumGaps(week.teacher3) = 0;
  EXPECT_EQ(runs::RaiseTeacherGapLimits(3), 1);
  for (const auto& c : cases) EXPECT_EQ(MaximumGaps(c.teacher), c.raised) << c.teacher;
}

// While the refill runs, the working copy of byte 165 says whether the
// refill may change a teacher's maximum (2); the raise of the kept maxima is
// still bounded by the teacher's own maximum of classes plus gaps.
TEST_F(GapRaising, TheRefillRaisesWithinTheTeachersOwnClassesPlusGaps) {
  SearchWeek week;
  TwoClassesEach(week);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().phases[runs::kRefillSwitch] = 1;
  model::TeacherRecord(week.teacher1)[165] = 10;
  ClassesPlusGaps(week.teacher1) = 2;  // changeable by the refill
  model::ByteTable& kept = model::Working().base.teacherWeekGapLimit[0];
  kept[static_cast<std::size_t>(week.teacher1)] = 2;
  EXPECT_EQ(runs::RaiseTeacherGapLimits(3), 1);
  EXPECT_EQ(kept[static_cast<std::size_t>(week.teacher1)], 5);
}

// The teachers whose limits may rise are those of the unit being placed and
// of the placed units that share a group or a room with it, a room standing
// for the larger rooms of its multiple room.
TEST_F(GapRaising, TheRaisableTeachersShareARoomOfTheMultipleRoom) {
  SearchWeek week;
  const int larger = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  model::RoomRecord(week.room)[150] = 2;  // multiple rooms of two classes and one
  model::RoomRecord(larger)[150] = 1;
  model::SetRoomNextLarger(model::RoomRecord(week.room), larger);
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB}, larger)}, Cell(1, 1)});
  week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}, Cell(2, 1)});
  const int unit = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA}, week.room)}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().currentUnit = unit;
  runs::MarkRaisableTeachers();
  const std::vector<std::uint8_t>& raisable = runs::GapRaise().raisable;
  EXPECT_EQ(raisable[static_cast<std::size_t>(week.teacher1)], 1);
  EXPECT_EQ(raisable[static_cast<std::size_t>(week.teacher2)], 1);
  EXPECT_EQ(raisable[static_cast<std::size_t>(week.teacher3)], 0);
}

// The refill's gap limits grow by one gap where the teacher's own maximum
// of classes plus gaps leaves room: 4 with two classes placed leaves two,
// whatever take-part state (2, changeable) the working copy holds.
TEST_F(GapRaising, TheRefillsGapLimitsAreBoundByTheTeachersOwnClassesPlusGaps) {
  SearchWeek week;
  TwoClassesEach(week);
  model::SetCondition(model::kWordTeacherGapLimitsRespect, 1);
  model::SetCondition(model::kWordTeachersWithOneMoreGap, 1);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  generator::Run().phases[runs::kRefillSwitch] = 1;
  model::TeacherRecord(week.teacher1)[165] = 4;
  ClassesPlusGaps(week.teacher1) = 2;
  model::Working().base.teacherWeekGapLimit[0][static_cast<std::size_t>(week.teacher1)] = 0;
  runs::ComputeTeacherGapLimits();
  EXPECT_EQ(generator::Run().teacherGapCap[static_cast<std::size_t>(week.teacher1)], 1);
}

// A unit that can go nowhere: three raise steps place nothing, and the
// maxima and every cell are as before the first step. With "Totales" only
// the number of teachers allowed one gap more is raised, on its panel line.
TEST_F(GapRaising, ARaiseThatPlacesNothingLeavesEverythingAsBefore) {
  for (const int mode : {0, runs::kRaiseTotals}) {
    SearchWeek week;
    TwoClassesEach(week);
    const int impossible = week.Add({{SearchWeek::Class(week.teacher4, {week.groupB})}});
    SearchWeek::SetWord(kDepthWord, 3);
    SearchWeek::SetWord(kRespectMaxGapsWord, 3);
    SearchWeek::OnlyCells(week.teacher4, {});
    files::SetRunByte(files::RunParameterSet(), RunByte::GapRaiseSteps, 3);
    files::SetRunByte(files::RunParameterSet(), RunByte::GapLimitMode, mode);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    for (int t : {week.teacher1, week.teacher2, week.teacher3}) model::TeacherRecord(t)[165] = ClassesPlusGaps(t) = 20;
    ASSERT_TRUE(runs::PrepareRunTables());
    generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
    ASSERT_TRUE(runs::GapRaiseOn());
    const std::vector<std::uint8_t> maxima = Maxima();
    const int budget = generator::Run().weakEssentialBudget;
    runs_test::RecordingPanel panel;
    EXPECT_EQ(runs::RetryWithGapRaise(PositionOf(impossible), impossible, 0), 0) << mode;
    EXPECT_EQ(Maxima(), maxima) << mode;
    // The attempt before the first step may move other units; the steps
    // leave the timetable as that step found it.
    const std::uint8_t* beforeSteps = model::GetTimetableSnapshot(3 + 5);
    EXPECT_EQ(Cells(), std::vector<std::uint8_t>(beforeSteps, beforeSteps + Cells().size())) << mode;
    EXPECT_EQ(generator::Run().weakEssentialBudget, budget) << mode;
    EXPECT_EQ(runs::GapRaise().counter, 0) << mode;
    EXPECT_EQ(panel.Find("F5 Prof.1 hueco más: ") != nullptr, mode == runs::kRaiseTotals) << mode;
  }
}

// Without seconds to move the timetable, the lowering brings the kept
// maxima back at once.
TEST_F(GapRaising, NoLoweringSecondsBringTheLimitsBackAtOnce) {
  SearchWeek week;
  TwoClassesEach(week);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs::GapRaiseState& r = runs::GapRaise();
  r.kept.assign(model::Working().base.teacherWeekGapLimit[1].size(), 1);
  r.counter = 2;
  for (int t : {week.teacher1, week.teacher2, week.teacher3}) MaximumGaps(t) = 3;
  EXPECT_EQ(runs::LowerGapLimitsStep(12345), 0u);
  for (int t : {week.teacher1, week.teacher2, week.teacher3}) EXPECT_EQ(MaximumGaps(t), 1) << t;
}

// A panel on which every drawing takes a second: the lowering's time runs
// out as it draws.
class TimedPanel final : public runs::PanelSurface {
 public:
  TimedPanel() {
    platform::driver::SetFixedClock({}, 1000);
    runs::UsePanelSurface(this);
  }
  ~TimedPanel() override {
    runs::UsePanelSurface(nullptr);
    platform::driver::ReleaseFixedClock();
  }
  TimedPanel(const TimedPanel&) = delete;
  TimedPanel& operator=(const TimedPanel&) = delete;
  int Text(int column, int line, std::string_view, int, bool) override {
    drawn.push_back({column, line});
    platform::driver::AdvanceFixedClock(1000);
    return column;
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 120; }
  std::vector<std::pair<int, int>> drawn;
};

// While the raised limits come down, the routine box shows the gap score of
// the moving, labels and values from column 47.
TEST_F(GapRaising, LoweringTheLimitsShowsTheMovingGapScore) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0), 'F'});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 2), 'F'});
  SearchWeek::SetWord(kRespectMaxGapsWord, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().gapMode = 3;
  files::SetRunInt(files::RunParameterSet(), files::RunInt::GapLoweringMoveSeconds, 1);
  runs::GapRaiseState& r = runs::GapRaise();
  r.kept.assign(model::Working().base.teacherWeekGapLimit[1].size(), 0);
  r.counter = 1;
  MaximumGaps(week.teacher1) = 0;  // one gap over its maximum
  generator::TotalTeacherGaps();
  TimedPanel panel;
  runs::LowerGapsAfterRaise();
  const std::pair<int, int> labels{47, runs::PlaceChange().routineLine};
  EXPECT_NE(std::find(panel.drawn.begin(), panel.drawn.end(), labels), panel.drawn.end());
}

// "Reconstruir" puts the unit the raise let in back into its cell and shows
// the gap statistics of the rebuilt timetable beside the routine box.
TEST_F(GapRaising, TheRebuildShowsTheGapStatisticsOfItsTimetable) {
  SearchWeek week;
  TwoClassesEach(week);
  const int placed = week.Add({{SearchWeek::Class(week.teacher4, {week.groupB})}, Cell(0, 3)});
  SearchWeek::SetWord(kDepthWord, 3);
  SearchWeek::SetWord(kRespectMaxGapsWord, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  generator::SaveTimetableSnapshot(3 + 5);
  runs::GapRaiseState& r = runs::GapRaise();
  r.mode = runs::kRaiseRebuild;
  r.counter = 1;
  r.kept = Maxima();
  runs_test::RecordingPanel panel;
  runs::RebuildAfterGapRaise(placed);
  EXPECT_EQ(CellOf(placed), Cell(0, 3));
  const int line = runs::PlaceChange().routineLine;
  EXPECT_TRUE(std::any_of(panel.texts.begin(), panel.texts.end(),
                          [&](const runs_test::DrawnText& t) { return t.column == 47 && t.line == line; }));
  runs::FreeRunTables();
}

// The gap-limit line: the gap mode by name, the average and the largest of
// the teachers' maxima (a teacher without one does not count), grey while a
// raise step is in force; "F7 Grabar actual" only while the gap remover's
// "Mover horario" runs every cycle.
TEST_F(GapRaising, TheGapLimitLineShowsModeAverageAndLargestMaximum) {
  SearchWeek week;
  TwoClassesEach(week);
  SearchWeek::SetWord(kRespectMaxGapsWord, 2);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  MaximumGaps(week.teacher1) = 2;
  MaximumGaps(week.teacher2) = 5;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (t != week.teacher1 && t != week.teacher2) MaximumGaps(t) = runs::kNoMaximumGaps;
  }
  const struct {
    int counter;
    int style;
  } cases[] = {{0, runs::kStyleNormal}, {1, runs::kStyleGrey}};
  for (const auto& c : cases) {
    runs::GapRaise().counter = c.counter;
    runs_test::RecordingPanel panel;
    runs::DrawMaxGapsLine();
    ASSERT_NE(panel.Find("F6 Resp. MxHu: Impresc."), nullptr);
    const runs_test::DrawnText* limits = panel.Find("± MxHu(3.5) May-5");
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->style, c.style);
    EXPECT_EQ(panel.Find("F7 Grabar actual"), nullptr);
  }
  generator::Run().saveMode = 1;
  runs::Controls().moveTimetableSwitch = true;
  SearchWeek::SetWord(83, 0);
  runs_test::RecordingPanel panel;
  runs::DrawMaxGapsLine();
  runs::Controls() = runs::RunControls{};
  const runs_test::DrawnText* save = panel.Find("F7 Grabar actual(");
  ASSERT_NE(save, nullptr);
  EXPECT_NE(save->text.find("): No"), std::string::npos);
}

}  // namespace
