// "Poner/Cambiar" on a small week: its restarts, the set for the last
// classes, the question when a unit stays difficult, a difficult unit placed
// by raising the gap limits, the choice of the timetable to keep after a
// stop, the names of its result files and the unmet-preference scores they
// carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/run_parameter_block.h"
#include "files/settings_file.h"
#include "generator/generator.h"
#include "generator/unmet_preferences.h"
#include "model/model.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/panel_surface.h"
#include "runs/place_change_search.h"
#include "runs/place_change_state.h"
#include "runs/run_finished.h"
#include "runs/run_frame.h"
#include "runs/result_files.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/runs.h"
#include "runs/scored_result_file.h"
#include "runs/unplaced_marks.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"
#include "tests/runs/stop_at_text.h"
#include "tests/fixtures/test_paths.h"

using namespace search_test;
using files::RunByte;
using files::RunInt;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kAdvancedAlwaysByte = 74;
constexpr int kLastDifficultButton = 104;
constexpr std::uint32_t kShortRun = 300;
constexpr int kTeacherMarksOffWord = 51;

class PlaceChange : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("vako_place_change_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    savedPath_ = services::ShellState().currentFilePath;
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
    savedPreference_ = services::ShellState().preferences[kAdvancedAlwaysByte];
    services::ShellState().preferences[kAdvancedAlwaysByte] |= 1;
    savedBlock_ = {};
    std::copy_n(files::RunParameterBlock().begin(), savedBlock_.size(), savedBlock_.begin());
    std::fill(files::RunParameterBlock().begin(), files::RunParameterBlock().end(), 0);
  }
  void TearDown() override {
    std::copy(savedBlock_.begin(), savedBlock_.end(), files::RunParameterBlock().begin());
    services::ShellState().preferences[kAdvancedAlwaysByte] = savedPreference_;
    services::ShellState().currentFilePath = savedPath_;
    std::filesystem::remove_all(folder_);
    runs::UsePanelSurface(nullptr);
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  static void AcceptOptions() {
    OnDialog("PideIndefPon", [](DialogDriver& d) { d.Click(kOk); });
  }
  // The search meets the units of ImpossibleWeek as difficult units: with
  // "?" marks not considered (the week has none) the run may relax marks,
  // so it does not look for impossible units before it searches.
  static void SearchWithoutImpossibleUnitCheck() { SearchWeek::SetWord(kTeacherMarksOffWord, 1); }
  // Runs the command; "Cancelar" answers the question on a unit, whose
  // title and unit are returned (nothing when it was not asked).
  static std::vector<std::string> RunCancellingTheUnitQuestion() {
    std::vector<std::string> shown;
    OnDialog("PideConfUnidad", [&shown](DialogDriver& d) {
      shown = {d.Text(101), d.Text(120)};
      d.Click(kCancel);
    });
    runs_test::RecordingPanel panel;
    services::SeedRandomWith(3);
    runs::RunHeadlessFor(kSafetyLimit);
    runs::PlaceChangeCommand();
    runs::EndHeadlessRun();
    return shown;
  }
  // Two units of teacher 1 that can go nowhere, and units of the other
  // teachers that a restart may take out.
  void ImpossibleWeek(SearchWeek& week) {
    blocked_[0] = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    blocked_[1] = week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}});
    for (int i = 0; i < 4; ++i) week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
    SearchWeek::OnlyCells(week.teacher1, {});
    SearchWeek::SetWord(kDepthWord, 3);
    SearchWeek::SetWord(kAttemptsWord, 1);
    auto set = files::RunParameterSet();
    files::SetRunByte(set, RunByte::StopOnDifficult, 1);
    week.Write();
  }

  std::filesystem::path folder_;
  std::string savedPath_;
  std::uint8_t savedPreference_ = 0;
  std::array<std::uint8_t, files::kRunParameterBlockSize> savedBlock_{};
  std::array<int, 2> blocked_{};
};

// The question after a difficult unit comes for each of the two units; a
// restart runs only when "Reiniciar:" is not 0, and shows the search's
// second start; a last-classes threshold of 0 leaves the set as it was.
// The lines a finished run drew from its first line on, each checked to keep
// within the columns it has: 59 beside the "Cancelar" button's place (lines
// 25 to 27), the panel's less one below it; and to stand two lines or more
// below the one before, as the panel's items do (a line's clearing would cut
// the letters of the line just above), the first two lines under "Grabar
// mínimos: " (25) and clearing nothing of the unit line (28), off the lines
// of the last unit, the teacher and the previous run's time (28, 30, 32).
std::vector<std::string> FinishedLines(const runs_test::RecordingPanel& panel) {
  constexpr int kSaveLine = 25;
  constexpr int kUnitLine = 28;
  std::vector<std::string> lines;
  int previous = kSaveLine;
  for (const runs_test::RecordingPanel::Box& box : panel.boxes) {
    if (box.line == runs::kFinishedLine && box.column == 0) {
      EXPECT_LE(2 * box.line + box.halfLines, 2 * kUnitLine) << "the unit line is cut";
    }
  }
  for (const runs_test::DrawnText& t : panel.texts) {
    if (t.line < runs::kFinishedLine || t.column != 0 || t.small) continue;
    const std::size_t columns = t.line <= 27 ? 59 : 99;
    EXPECT_LE(t.text.size(), columns) << t.text;
    EXPECT_GE(t.line, previous + 2) << t.text;
    EXPECT_TRUE(t.line != 28 && t.line != 30 && t.line != 32) << t.line << " " << t.text;
    previous = t.line;
    lines.push_back(t.text);
  }
  return lines;
}

TEST_F(PlaceChange, RestartsOnlyWithUnitsToRestart) {
  for (const int restartUnits : {0, 5}) {
    SCOPED_TRACE(restartUnits);
    SearchWeek week;
    ImpossibleWeek(week);
    files::SetRunInt(files::RunParameterSet(), RunInt::RestartUnits, restartUnits);
    std::array<std::uint8_t, files::kRunParameterSetBytes> before{};
    std::copy_n(files::RunParameterSet().begin(), before.size(), before.begin());
    AcceptOptions();
    SearchWithoutImpossibleUnitCheck();
    int questions = 0;
    for (const int answer : {kContinue, kCancel}) {
      OnDialog("PideConfUnidad", [&questions, answer](DialogDriver& d) {
        ++questions;
        d.Click(answer);
      });
    }
    runs_test::RecordingPanel panel;
    services::SeedRandomWith(3);
    runs::RunHeadlessFor(kSafetyLimit);
    runs::PlaceChangeCommand();
    runs::EndHeadlessRun();
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    const runs_test::DrawnText* start = panel.Find("Empezar: ");
    EXPECT_EQ(start != nullptr, restartUnits != 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), files::RunParameterSet().begin()));
    EXPECT_EQ(PlacedCell(blocked_[0]), model::kNoCell);
    platform::driver::ClearDialogScripts();
  }
}

// A restart that takes out more than 30 units leaves the pending units in
// the order of their weights: the difficult unit, the lightest, is not
// brought to the front.
TEST_F(PlaceChange, ARestartOfManyUnitsLeavesTheDifficultUnitInItsPlace) {
  SearchWeek week;
  for (int i = 0; i < 16; ++i) {
    week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, i});
    week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}, i});
  }
  static int blocked = 0;
  blocked = week.Add({{SearchWeek::Class(week.teacher1, {})}});
  SearchWeek::OnlyCells(week.teacher1, {});
  SearchWeek::SetWord(kDepthWord, 3);
  SearchWeek::SetWord(kAttemptsWord, 1);
  auto set = files::RunParameterSet();
  files::SetRunByte(set, RunByte::StopOnDifficult, 1);
  files::SetRunInt(set, RunInt::RestartUnits, 31);
  files::SetRunShort(set, files::RunShort::RestartAfter, 100);
  files::SetRunByte(set, RunByte::NotConsidered, files::kRemoveUnitsPlacedAtStart);
  week.Write();
  AcceptOptions();
  SearchWithoutImpossibleUnitCheck();
  for (const int answer : {kContinue, kCancel}) {
    OnDialog("PideConfUnidad", [answer](DialogDriver& d) { d.Click(answer); });
  }
  static int firstAfterRestart = 0;
  firstAfterRestart = 0;
  runs_test::RecordingPanel panel;
  services::SeedRandomWith(3);
  runs::RunHeadlessFor(kSafetyLimit, [] {
    if (firstAfterRestart != 0 || runs::PlaceChange().counters[runs::kStartCounter] != 2) return;
    firstAfterRestart = model::Working().base.unitPlacementOrder[generator::Run().firstPending];
  });
  runs::PlaceChangeCommand();
  runs::EndHeadlessRun();
  ASSERT_NE(firstAfterRestart, 0) << "no restart";
  EXPECT_NE(firstAfterRestart, blocked);
  EXPECT_EQ(PlacedCell(blocked), model::kNoCell);
}

// A stop asks which timetable stays; before any restart "última unidad
// difícil" cannot be chosen; "hor_minp" keeps the best, here the start.
TEST_F(PlaceChange, AStopKeepsTheChosenTimetable) {
  SearchWeek week;
  const int placed = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(1, 1)});
  const int open = week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}});
  SearchWeek::SetWord(kDepthWord, 3);
  week.Write();
  AcceptOptions();
  bool lastDifficultOffered = true;
  std::string caption;
  OnDialog("PideTipoHorario1", [&](DialogDriver& d) {
    caption = d.Caption();
    lastDifficultOffered = d.Enabled(kLastDifficultButton);
    d.Click(kOk);
  });
  runs_test::StopAtText surface(1);
  runs::UsePanelSurface(&surface);
  runs::PlaceChangeCommand();
  EXPECT_TRUE(services::RunWasStopped()) << "no finished line after a stop";
  EXPECT_EQ(caption, "Tipo de horario");
  EXPECT_FALSE(lastDifficultOffered);
  EXPECT_EQ(PlacedCell(placed), Cell(1, 1));
  EXPECT_EQ(PlacedCell(open), model::kNoCell);
}

TEST_F(PlaceChange, EveryUnitPlacedLeavesNothingUnplaced) {
  SearchWeek week;
  std::vector<int> units;
  for (int i = 0; i < 6; ++i) units.push_back(week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}}));
  for (int i = 0; i < 6; ++i) units.push_back(week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}}));
  SearchWeek::SetWord(kDepthWord, 3);
  week.Write();
  AcceptOptions();
  runs_test::RecordingPanel panel;
  services::SeedRandomWith(5);
  runs::RunHeadlessFor(kSafetyLimit);
  runs::PlaceChangeCommand();
  runs::EndHeadlessRun();
  for (int u : units) EXPECT_NE(PlacedCell(u), model::kNoCell) << u;
  EXPECT_NE(panel.Find("Poner/Cambiar"), nullptr);
}

// The tag of a kept timetable: total, letter of the minimum, the largest
// gap value and the teachers at it.
TEST(ResultNames, TagOfAMinimum) {
  EXPECT_EQ(runs::ResultTag(37, generator::PackGapScore(3, 2), 1), "37x3_2.tod");
  EXPECT_EQ(runs::ResultTag(0, generator::PackGapScore(0, 0), 3), "0z0_0.tod");
}

// A name already used, in any case of its letters, or naming the open
// timetable takes the first free "-n"; a name the system cannot hold is
// refused; a free name is written as given, capitals and all.
TEST_F(PlaceChange, FreeNamesAvoidTheOpenFileAndExistingNames) {
  services::ShellState().currentFilePath = (folder_ / "hor_minp").string();
  std::ofstream(folder_ / "hor_minp.tod") << "x";
  EXPECT_EQ(runs::FreeResultName(folder_, "hor_minp.tod", false), "hor_minp-0.tod");
  std::ofstream(folder_ / "HOR_MINP-0.TOD") << "x";
  EXPECT_EQ(runs::FreeResultName(folder_, "hor_minp.tod", false), "hor_minp-1.tod");
  services::ShellState().currentFilePath = (folder_ / "colegio").string();
  EXPECT_EQ(runs::FreeResultName(folder_, "hor_minp.tod", false), "hor_minp.tod");
  EXPECT_EQ(runs::FreeResultName(folder_, "hor_minp.tod", true), "hor_minp-1.tod");
  EXPECT_EQ(runs::FreeResultName(folder_, std::string(300, 'a') + ".tod", true), "");
  // The name keeps its own case.
  EXPECT_EQ(runs::FreeResultName(folder_, "IN_3_1_2-DC_0.tod", false), "IN_3_1_2-DC_0.tod");
  std::ofstream(folder_ / "in_3_1_2-dc_0.tod") << "x";
  EXPECT_EQ(runs::FreeResultName(folder_, "IN_3_1_2-DC_0.tod", true), "IN_3_1_2-DC_0-0.tod");
}

// The score codes of the file name: none written when the list starts with
// 0; with one half-day a code of 10 or above ends the list.
TEST_F(PlaceChange, ScoreCodesOfTheResultName) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs::SetResultFolder(folder_);
  auto codes = files::ResultScoreCodes();
  codes[0] = 0;
  codes[1] = 2;
  EXPECT_EQ(runs::ScoredResultName(), "");
  EXPECT_EQ(runs::WriteScoredResultFile(), -1);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  codes[0] = 2;
  codes[1] = 10;
  codes[2] = 4;
  // The classes on "?" cells, the largest count of one teacher and the
  // teachers with it; "DC" and what follows it are left out.
  const std::string name = runs::ScoredResultName();
  EXPECT_EQ(name.rfind("IN_0_0_", 0), 0u) << name;
  EXPECT_EQ(name.find('-'), std::string::npos) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".tod");
}

// Classes on marked cells: a fixed class on a "!" cell counts among the
// classes on "!" cells, not among those of units that are not fixed.
TEST_F(PlaceChange, FixedClassOnABangCell) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(2, 3), 'F'});
  week.Add({{SearchWeek::Class(week.teacher3, {week.groupA})}, Cell(2, 4)});
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(week.teacher2)), 2, 3, model::kMarkBang);
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(week.teacher3)), 2, 4, model::kMarkBang);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  int output = 0;
  EXPECT_EQ(generator::EvaluateUnmetPreferences(3, 2, &output), 2);
  EXPECT_EQ(output, (1 << 16) | 2);
  EXPECT_EQ(generator::EvaluateUnmetPreferences(3, 4, &output), 1);
  EXPECT_EQ(generator::EvaluateUnmetPreferences(3, 1, &output), 0);
}


// With the attempts unlimited no unit ever becomes difficult: no question,
// no "Unidades difíciles: ", however long the search goes on.
TEST_F(PlaceChange, UnlimitedAttemptsMakeNoUnitDifficult) {
  SearchWeek week;
  ImpossibleWeek(week);
  SearchWeek::SetWord(kAttemptsWord, 255);
  AcceptOptions();
  SearchWithoutImpossibleUnitCheck();
  OnDialog("PideTipoHorario1", [](DialogDriver& d) { d.Click(kOk); });
  runs_test::RecordingPanel panel;
  services::SeedRandomWith(3);
  runs::RunHeadlessFor(kShortRun);
  runs::PlaceChangeCommand();
  runs::EndHeadlessRun();
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(panel.Find("Unidades difíciles: "), nullptr);
  EXPECT_EQ(PlacedCell(blocked_[0]), model::kNoCell);
}

// A unit whose teacher has no cell at all: before any search the run names
// it with the title "Probar horario" lists such units under, and "Cancelar"
// ends the run there, the unit in hand and nothing placed.
TEST_F(PlaceChange, AUnitTheDataMakeImpossibleIsNamedAndEndsTheRun) {
  SearchWeek week;
  ImpossibleWeek(week);
  SearchWeek::SetWord(kAttemptsWord, 255);
  AcceptOptions();
  const std::vector<std::string> shown = RunCancellingTheUnitQuestion();
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"Unidades imposibles (intente colocarlas en Ver/Editar para ver el motivo)",
                                             std::to_string(blocked_[0])}));
  EXPECT_EQ(generator::Run().currentUnit, blocked_[0]);
  for (int u = 1; u <= model::UnitCount(); ++u) EXPECT_EQ(PlacedCell(u), model::kNoCell) << u;
}

// Groups A and B each take a class of teacher 1 on every day (five classes
// that may not share a day); teacher 1 has the given number of cells on
// Wednesday and every other cell of the week.
void CrowdedWednesdayWeek(SearchWeek& week, int wednesdayCells) {
  for (const int group : {week.groupA, week.groupB}) {
    const int first = week.NextUnit();
    for (int i = 0; i < kDays; ++i) {
      std::vector<int> others;
      for (int k = 0; k < kDays; ++k) {
        if (k != i) others.push_back(first + k);
      }
      week.Add({{SearchWeek::Class(week.teacher1, {group})}, -1, ' ', -1, others});
    }
  }
  std::vector<int> cells;
  for (int c = 0; c < kCells; ++c) {
    if (c / kPeriods != 2 || c % kPeriods < wednesdayCells) cells.push_back(c);
  }
  SearchWeek::OnlyCells(week.teacher1, cells);
  SearchWeek::SetWord(kDepthWord, 3);
  week.Write();
}

// With one cell of teacher 1 on Wednesday one of the ten classes cannot be
// placed: the run names a unit of theirs before any search and ends there;
// with two cells it places all ten without a question.
TEST_F(PlaceChange, ADayTooCrowdedForTheClassesOfEveryDayIsNamed) {
  for (const int wednesdayCells : {1, 2}) {
    SCOPED_TRACE(wednesdayCells);
    SearchWeek week;
    CrowdedWednesdayWeek(week, wednesdayCells);
    AcceptOptions();
    const std::vector<std::string> shown = RunCancellingTheUnitQuestion();
    if (wednesdayCells == 1) {
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[0], "Unidades imposibles (intente colocarlas en Ver/Editar para ver el motivo)");
      const int named = std::stoi(shown[1]);
      EXPECT_TRUE(named >= 1 && named <= 2 * kDays) << named;
      for (int u = 1; u <= model::UnitCount(); ++u) EXPECT_EQ(PlacedCell(u), model::kNoCell) << u;
    } else {
      EXPECT_TRUE(shown.empty());
      for (int u = 1; u <= model::UnitCount(); ++u) EXPECT_NE(PlacedCell(u), model::kNoCell) << u;
    }
    platform::driver::ClearDialogScripts();
  }
}

// Going on past the named unit sets it aside: the search places every other
// unit and the run ends by itself (no stop, so no question on the timetable
// to keep), the named unit unplaced and in hand. Each unit still impossible
// once the one before is aside is named in turn.
TEST_F(PlaceChange, GoingOnPastAnImpossibleUnitPlacesTheOthersAndEnds) {
  for (const bool crowded : {true, false}) {
    SCOPED_TRACE(crowded);
    SearchWeek week;
    if (crowded) {
      CrowdedWednesdayWeek(week, 1);
    } else {
      ImpossibleWeek(week);
    }
    AcceptOptions();
    std::vector<int> named;
    for (int i = 0; i < (crowded ? 1 : 2); ++i) {
      OnDialog("PideConfUnidad", [&named](DialogDriver& d) {
        named.push_back(std::stoi(d.Text(120)));
        d.Click(kContinue);
      });
    }
    runs_test::RecordingPanel panel;
    services::SeedRandomWith(3);
    runs::RunHeadlessFor(kSafetyLimit);
    runs::PlaceChangeCommand();
    runs::EndHeadlessRun();
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    if (!crowded) {
      EXPECT_EQ(named, (std::vector<int>{blocked_[0], blocked_[1]}));
    }
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(generator::Run().currentUnit, named[0]);
    for (int u = 1; u <= model::UnitCount(); ++u) {
      const bool aside = std::find(named.begin(), named.end(), u) != named.end();
      EXPECT_EQ(PlacedCell(u) == model::kNoCell, aside) << u;
    }
    platform::driver::ClearDialogScripts();
  }
}

// Guard duties of a teacher alone are left to "Poner unidades simples sin
// grupo...": a finished run counts them apart from the units it was to place,
// and with nothing of its own left to place the command says where they go.
TEST_F(PlaceChange, UnitsLeftToTheSimpleUnitsCommandAreCountedApartAndNamed) {
  SearchWeek week;
  const int guard = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  const int duty = week.Add({{fixtures::EntryWords{0, guard, week.teacher2, {}}}});
  week.Write();
  SearchWeek::SetWord(48, 1);  // lone units of one teacher are the simple units' command's
  SearchWeek::SetWord(kDepthWord, 3);
  AcceptOptions();
  {
    runs_test::RecordingPanel panel;
    runs::PlaceChangeCommand();
    const std::vector<std::string> finished = FinishedLines(panel);
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[0], "Terminado - Unidades puestas: 1 - Sin poner: 0");
    EXPECT_EQ(finished[1].rfind("Tiempo: ", 0), 0u) << finished[1];
    EXPECT_EQ(finished[2],
              "No seleccionadas sin poner: 1 - Se ponen con \"Horarios\" > \"Poner unidades simples sin grupo...\": 1");
  }
  EXPECT_EQ(model::GetUnitPlacementWord(duty), model::kNotPlaced);

  platform::driver::ClearShownMessageBoxes();
  AcceptOptions();
  runs::PlaceChangeCommand();
  platform::driver::ClearDialogScripts();
  const auto& boxes = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Están puestas todas las clases seleccionadas a poner\n\n"
            "Quedan sin poner unidades no seleccionadas a poner: 1.\n"
            "Se ponen con \"Horarios\" > \"Poner unidades simples sin grupo...\" las unidades simples sin grupo "
            "(guardias, reuniones): 1.");
}

// A run that ends by itself says so with its counts and the time it worked:
// the minute the question on the impossible unit waited is not counted.
TEST_F(PlaceChange, AFinishedRunSaysSoAndCountsOnlyItsWork) {
  SearchWeek week;
  CrowdedWednesdayWeek(week, 1);
  AcceptOptions();
  struct Clock {
    Clock() { platform::driver::SetFixedClock(platform::LocalTime{}, 1000); }
    ~Clock() { platform::driver::ReleaseFixedClock(); }
  } clock;
  OnDialog("PideConfUnidad", [](DialogDriver& d) {
    platform::driver::AdvanceFixedClock(60000);
    d.Click(kContinue);
  });
  runs_test::RecordingPanel panel;
  services::SeedRandomWith(3);
  runs::PlaceChangeCommand();
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  // Two lines rather than one squeezed beside the "Cancelar" button's place.
  EXPECT_EQ(FinishedLines(panel), (std::vector<std::string>{"Terminado - Unidades puestas: 9 - Sin poner: 1",
                                                             "Tiempo: 0 h 0 min 0 s"}));
  // The panel's time line, drawn again at the end, agrees.
  std::string minutes;
  for (const runs_test::DrawnText& t : panel.texts) {
    if (t.line == runs::kTimeLine && t.column == 17) minutes = t.text;
  }
  EXPECT_EQ(minutes, "0");
}

// Poner/Cambiar on a full week of two-unit chains, stopped at many points of
// its search, keeps "hor_minp": the units it leaves hold every chain whole;
// not stopped (0), it places them all.
TEST_F(PlaceChange, AStoppedPlaceChangeKeepsEveryChainWhole) {
  for (const int stopAt : {0, 2, 5, 9, 14, 20, 30, 45, 70, 100}) {
    SCOPED_TRACE(stopAt);
    SearchWeek week;
    std::vector<TwoUnitChain> chains;
    for (int i = 0; i < 7; ++i) chains.push_back(AddChain(week, week.teacher1, week.groupA));
    for (int i = 0; i < 7; ++i) chains.push_back(AddChain(week, week.teacher2, week.groupB));
    for (int i = 0; i < 6; ++i) chains.push_back(AddChain(week, i % 2 == 0 ? week.teacher3 : week.teacher4, week.groupA));
    SearchWeek::SetWord(kDepthWord, 3);
    week.Write();
    AcceptOptions();
    OnDialog("PideTipoHorario1", [](DialogDriver& d) { d.Click(kOk); });
    runs_test::StopAtText surface(stopAt);
    runs::UsePanelSurface(&surface);
    runs::RunHeadlessFor(kSafetyLimit);
    runs::PlaceChangeCommand();
    runs::EndHeadlessRun();
    runs::UsePanelSurface(nullptr);
    platform::driver::ClearDialogScripts();
    ExpectChainsWhole(chains);
    if (stopAt == 0) {
      for (const TwoUnitChain& c : chains) EXPECT_NE(PlacedCell(c.first), model::kNoCell) << c.first;
    }
  }
}

// Of two timetables with the same unplaced units and the same gaps, the
// later becomes the best.
TEST_F(PlaceChange, AnEqualTimetableReplacesTheBest) {
  SearchWeek week;
  const int unit = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0)});
  SearchWeek::SetWord(kDepthWord, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
  runs_test::RecordingPanel panel;
  runs::PlaceChange() = runs::PlaceChangeState{};
  EXPECT_EQ(runs::RecordBestTimetable(), 0);
  int moved = unit;
  generator::RemoveUnit(moved);
  generator::PlaceUnit(unit, Cell(3, 0));
  ASSERT_EQ(CellOf(unit), Cell(3, 0));
  EXPECT_EQ(runs::RecordBestTimetable(), 0);
  EXPECT_EQ(model::GetTimetableSnapshot(0)[unit], Cell(3, 0));
  runs::FreeRunTables();
}

// Inside a search the best marks of an equal timetable still follow every
// unplaced mark written since the last record, and only then change.
TEST_F(PlaceChange, TheBestMarksFollowTheMarksWrittenInASearch) {
  constexpr std::uint8_t kBestMark = 0x01;
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0)});
  const int open = week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  generator::RunState& run = generator::Run();
  run.phases[runs::kPlaceChangeSwitch] = 1;
  run.unitResultMarks.assign(static_cast<std::size_t>(model::Working().units) + 1, 0);
  run.unplacedCount = 1;
  runs_test::RecordingPanel panel;
  runs::PlaceChange() = runs::PlaceChangeState{};
  const runs::SearchRecordScope scope;
  const struct {
    const char* name;
    void (*write)(int unit);
    std::uint8_t best;
  } steps[] = {
      {"no mark yet", [](int) {}, 0},
      {"marked", runs::SetUnplacedMark, kBestMark},
      {"nothing written since", [](int) {}, kBestMark},
      {"mark cleared", runs::ClearUnplacedMark, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.write(open);
    EXPECT_EQ(runs::RecordBestTimetable(), 1);
    EXPECT_EQ(run.unitResultMarks[static_cast<std::size_t>(open)] & kBestMark, step.best);
  }
  runs::FreeRunTables();
}


// Two shifts, at most two morning classes, and the morning maximum reached
// on Monday, Tuesday and Wednesday: one day more than "MrMC" 2 allows, though
// no morning exceeds the maximum. Ticked in "No considerar para profesores",
// the output says so and the total stays.
TEST_F(PlaceChange, MorningsAtTheMaximumBeyondTheAllowedRepeats) {
  const struct {
    int repeats;
    int unmet;
  } cases[] = {{2, 1}, {3, 0}};
  for (const auto& c : cases) {
    SearchWeek week(4);
    for (int day = 0; day < 3; ++day) {
      for (int period : {0, 1}) week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(day, period)});
    }
    std::uint8_t* record = model::TeacherRecord(week.teacher2);
    record[151] = 2;                                       // MxCM
    record[145] = static_cast<std::uint8_t>(c.repeats << 5);  // MrMC
    record[157] = 20;                                      // MxCD
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    int output = 0;
    EXPECT_EQ(generator::EvaluateUnmetPreferences(3, 92, &output), c.unmet) << c.repeats;
    EXPECT_EQ(output >> 16, c.unmet) << c.repeats;
    model::SetParameterWord(102, 0x08);
    for (int bit = 0; bit < model::kIgnoredTeacherConditionBits; ++bit) model::SetIgnoredTeacherConditionBit(bit, true);
    ASSERT_NE(model::IsTeacherConditionIgnored(92), 0u);
    EXPECT_EQ(generator::EvaluateUnmetPreferences(3, 92, &output), c.unmet) << c.repeats;
    EXPECT_EQ(output, generator::kConditionNotConsidered) << c.repeats;
    for (int bit = 0; bit < model::kIgnoredTeacherConditionBits; ++bit) model::SetIgnoredTeacherConditionBit(bit, false);
  }
}


// Teacher 1 may teach on Monday at periods 0 to 2 only; period 0 holds its
// fixed class and period 1 a fixed class of the other group: the class of
// that group would leave a gap at period 1, which a maximum of 0 refuses. The class becomes difficult; one raise step of the gap limits
// places it, without raise steps it never stands.
TEST_F(PlaceChange, ADifficultUnitIsPlacedByRaisingTheGapLimits) {
  for (const int steps : {0, 1}) {
    SCOPED_TRACE(steps);
    SearchWeek week;
    SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0), Cell(0, 1), Cell(0, 2)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0), 'F'});
    week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}, Cell(0, 1), 'F'});
    const int gapped = week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}});
    std::uint8_t* record = model::TeacherRecord(week.teacher1);
    record[158] = 0;   // maximum gaps
    record[165] = 20;  // maximum classes plus gaps
    SearchWeek::SetWord(kDepthWord, 3);
    SearchWeek::SetWord(kAttemptsWord, 1);
    SearchWeek::SetWord(kRespectMaxGapsWord, 3);
    files::SetRunByte(files::RunParameterSet(), RunByte::GapRaiseSteps, steps);
    week.Write();
    AcceptOptions();
    OnDialog("PideTipoHorario1", [](DialogDriver& d) { d.Click(kOk); });
    services::SeedRandomWith(3);
    // Without raise steps the run goes on until its time is up; with one it
    // ends as soon as the class stands, however loaded the machine is.
    runs::RunHeadlessFor(steps == 0 ? kShortRun : kSafetyLimit);
    runs::PlaceChangeCommand();
    runs::EndHeadlessRun();
    EXPECT_EQ(PlacedCell(gapped), steps == 0 ? model::kNoCell : Cell(0, 2));
    platform::driver::ClearDialogScripts();
  }
}


// Notes each change of the set's retry count while the search draws, with
// the unplaced count at that moment; stops the run once the set changed
// twice.
class SetWatcher final : public runs::PanelSurface {
 public:
  int Text(int column, int, std::string_view, int, bool) override {
    if (generator::Run().runMode == 0) return column;
    const int retries = files::RunInt32(RunInt::RetryCount);
    if (!retries_.empty() && retries_.back() == retries) return column;
    retries_.push_back(retries);
    unplaced_.push_back(generator::Run().unplacedCount);
    if (retries_.size() == 3) throw services::RunStopped{};
    return column;
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }
  std::vector<int> retries_;
  std::vector<int> unplaced_;
};

// "Cargar valores anteriores de últimas clases" at 5: with two units left
// the custom set 3 of the settings file takes over, and the restart that
// takes the four placed units out again (six unplaced) brings the run's own
// set back.
TEST_F(PlaceChange, TheLastClassesSetRulesBelowItsThreshold) {
  const std::filesystem::path settings = folder_ / files::kSettingsFileName;
  std::filesystem::copy_file(test_paths::DefaultSettings(), settings);
  ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
  SearchWeek week;
  for (const int group : {week.groupA, week.groupB}) week.Add({{SearchWeek::Class(week.teacher1, {group})}});
  for (int day = 0; day < 4; ++day) week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(day, 0)});
  SearchWeek::OnlyCells(week.teacher1, {});
  SearchWeek::SetWord(kDepthWord, 3);
  SearchWeek::SetWord(kAttemptsWord, 1);
  week.Write();
  auto set = files::RunParameterSet();
  files::SetRunByte(set, RunByte::StopOnDifficult, 0);
  files::SetRunByte(set, RunByte::NotConsidered, files::kRemoveUnitsPlacedAtStart);
  files::SetRunInt(set, RunInt::RestartUnits, 5);
  files::SetRunShort(set, files::RunShort::LastClassesThreshold, 5);
  std::array<std::uint8_t, files::kRunParameterSetBytes> last{};
  std::copy_n(set.begin(), last.size(), last.begin());
  files::SetRunInt(last, RunInt::RetryCount, 2);
  ASSERT_TRUE(files::WriteSettings(files::kCustomRunParametersOffset + 2 * files::kRunParameterSetSize, last));
  AcceptOptions();
  SearchWithoutImpossibleUnitCheck();
  OnDialog("PideTipoHorario1", [](DialogDriver& d) { d.Click(kOk); });
  SetWatcher watcher;
  runs::UsePanelSurface(&watcher);
  services::SeedRandomWith(3);
  runs::RunHeadlessFor(kSafetyLimit);
  runs::PlaceChangeCommand();
  runs::EndHeadlessRun();
  files::CloseSettingsFile();
  EXPECT_EQ(watcher.retries_, (std::vector<int>{0, 2, 0}));
  ASSERT_EQ(watcher.unplaced_.size(), 3u);
  EXPECT_EQ(watcher.unplaced_[1], 2);
  EXPECT_GE(watcher.unplaced_[2], 5);
}


// A subject asking for alternate days, taught to one group on consecutive
// days by related classes: four days count once, as a group of four days;
// five days are not counted. The flag bits of the entries stay.
TEST_F(PlaceChange, DaySpreadCountsConsecutiveDaysOfAnAlternateSubject) {
  const struct {
    int days;
    int counted;
  } cases[] = {{4, 1}, {5, 0}};
  for (const auto& c : cases) {
    SearchWeek week;
    model::SubjectRecord(week.subject)[145] = 1;  // alternate days
    for (int d = 0; d < c.days; ++d) {
      std::vector<int> others;
      for (int o = 0; o < c.days; ++o) {
        if (o != d) others.push_back(o + 1);
      }
      week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(d, 1), ' ', -1, others});
    }
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    std::uint16_t score = 0x8000;
    std::array<std::uint16_t, 3> counters{0, 0, 0x8000};
    generator::ScoreDaySpread(score, counters.data(), 0);
    EXPECT_EQ(score, 0x8000 + c.counted) << c.days;
    EXPECT_EQ(counters[0], 0) << c.days;
    EXPECT_EQ(counters[2], 0x8000 + c.counted) << c.days;
  }
}

// The day spread of a class counts for the teachers whose own subject in the
// class asks for it: the teacher of a second subject without the rule adds
// nothing.
TEST_F(PlaceChange, DaySpreadCountsForTheTeachersOfTheSubjectWithTheRule) {
  SearchWeek week;
  model::SubjectRecord(week.subject)[145] = 1;  // alternate days
  const int other = fixtures::AddElement(model::kSubjects, "OT", "Otra");
  for (int d = 0; d < 4; ++d) {
    std::vector<int> others;
    for (int o = 0; o < 4; ++o) {
      if (o != d) others.push_back(o + 1);
    }
    week.Add({{SearchWeek::Class(week.teacher2, {week.groupA}), fixtures::EntryWords{0, other, week.teacher3, {week.groupB}}},
              Cell(d, 1), ' ', -1, others});
  }
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  std::uint16_t score = 0;
  std::array<std::uint16_t, 3> counters{};
  generator::ScoreDaySpread(score, counters.data(), 0);
  EXPECT_EQ(score, 1);
  EXPECT_EQ(counters[2], 1);
}

}  // namespace
