// The scan of every cell for a meeting unit without a cell, as the user
// meets it: the grid's colours under the ignore options, the fictitious
// subject put on the dark grey cells and cleared again, a unit too long for
// it, and a scan the user stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "meeting_school.h"
#include "model/lists/recess_units.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/progress_box.h"
#include "services/shell_state.h"
#include "tutorships/meeting_cells.h"
#include "tutorships/meeting_state.h"
#include "tutorships/tutorships.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using meetingtest::Placed;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
namespace tut = tutorships;

constexpr int kCellsRowList = 200;
constexpr int kCellsSearch = 130;
constexpr int kCellsIgnoreNo = 153;
constexpr int kCellsIgnoreFixed = 154;
constexpr int kCellsAccept = 110;
constexpr int kCellsGrid = 621;
constexpr int kCellsMarkGrey = 109;
constexpr int kCellsAllGroups = 150;
constexpr int kCellsUnitBytesLimit = 8000;
constexpr platform::ColourRef kCellsGreen = platform::Rgb(0, 255, 0);
constexpr platform::ColourRef kCellsDarkGrey = platform::Rgb(164, 164, 164);
constexpr platform::ColourRef kCellsLightGrey = platform::Rgb(214, 214, 214);

class MeetingCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    school = meetingtest::NewMeetingSchool();
    model::AllocateUndoBuffers();
    services::ShellState().preferences[399] = 0;
    services::ShellState().stopFlag = 0;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
    const auto& g = school.groups;
    const auto& t = school.teachers;
    // Unit 1, the meeting of T1 and T2; 1A has a class of T3, 1B one of T4;
    // unit 4, a class of T2 for 2A, is fixed on Monday's third period.
    units = {UnitSpec(model::kNotPlaced, {EntryWords{0, school.meeting, t[0], {}}, EntryWords{0, school.meeting, t[1], {}}}),
             UnitSpec(model::kNotPlaced, {EntryWords{0, school.maths, t[2], {g[0]}}}),
             UnitSpec(model::kNotPlaced, {EntryWords{0, school.maths, t[3], {g[1]}}}),
             UnitSpec(Placed(0, 2), {EntryWords{0, school.maths, t[1], {g[2]}}}, meetingtest::kFixedUpperF)};
    SetTeacherMark(0, 0, 0);  // T1 cannot meet on Monday's first period
    SetTeacherMark(2, 0, 1);  // T3 cannot stay with 1A on Monday's second
    SetTeacherMark(3, 1, 5);  // T4 cannot stay with 1B on Tuesday's sixth,
    model::SetNonSimultaneousEntry(4, 16, 5);  // which runs with the fifth
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    model::FreeUndoBuffers();
  }

  void SetTeacherMark(int teacher, int day, int period) {
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(school.teachers[teacher])), day, period, model::kMarkNo);
  }
  // Writes the units and runs the finder for the meeting unit without a
  // cell, every group chosen.
  int Run() {
    fixtures::SetUnits(units);
    OnDialog("HazSelImpresion", [](DialogDriver& d) {
      d.Click(kCellsAllGroups);
      d.Click(1);
    });
    return tut::RunMeetingFinder(platform::kNoWindow, tut::kMeetingUnits, tut::kNoMeetingCell, 1);
  }
  // "Buscar posibilidad" over the rows of 1A and 1B.
  static void Scan(DialogDriver& d) {
    OnDialog("ElijaGruposEtcp", [](DialogDriver& rows) {
      rows.ClickRow(kCellsRowList, 2);
      rows.ClickRow(kCellsRowList, 3);
      rows.Click(1);
    });
    d.Click(kCellsSearch);
  }
  // The fill of each cell of the grid, day by day within each period.
  static std::vector<platform::ColourRef> CellFills(const DialogDriver& d) {
    platform::driver::RecordingCanvas recording(1600, 1600);
    d.DrawRow(kCellsGrid, 0, platform::ClientRect(platform::DialogItem(d.Handle(), kCellsGrid)), recording.canvas());
    std::vector<platform::ColourRef> fills;
    for (std::size_t i = 1; i < recording.Fills().size(); ++i) fills.push_back(recording.Fills()[i].brush.colour);
    return fills;
  }
  static platform::ColourRef Fill(const std::vector<platform::ColourRef>& fills, int day, int period) {
    const std::size_t at = static_cast<std::size_t>(period * model::DayCount() + day);
    return at < fills.size() ? fills[at] : 0xFFFFFFFF;
  }
  // The cells of the fills other than green.
  static std::vector<std::pair<int, int>> CellsNotGreen(const std::vector<platform::ColourRef>& fills) {
    std::vector<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < fills.size(); ++i) {
      if (fills[i] != kCellsGreen) cells.push_back({static_cast<int>(i) % model::DayCount(), static_cast<int>(i) / model::DayCount()});
    }
    return cells;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  meetingtest::MeetingSchool school;
  std::vector<UnitSpec> units;
};

TEST_F(MeetingCellsTest, GridColoursEachCellByWhatFitsUnderTheOptions) {
  using Cells = std::vector<std::pair<int, int>>;
  std::vector<std::vector<platform::ColourRef>> grids;
  std::vector<bool> markEnabled;
  for (int round = 0; round < 3; ++round) {
    OnDialog("CasillasEtcp", [&](DialogDriver& cells) {
      EXPECT_EQ(cells.Caption(), "Casillas reunión: válidas verdes");
      grids.push_back(CellFills(cells));
      markEnabled.push_back(cells.Enabled(kCellsMarkGrey));
      cells.Click(2);
    });
  }
  OnDialog("ProfEtcp", [&](DialogDriver& d) {
    Scan(d);
    d.Click(kCellsIgnoreNo);
    Scan(d);
    d.Click(kCellsIgnoreFixed);
    Scan(d);
    const auto& s = tut::MeetingFinder();
    EXPECT_EQ(s.cell, tut::kNoMeetingCell) << "the finder is back without a cell";
    EXPECT_TRUE(std::all_of(s.rowChoice.begin(), s.rowChoice.end(), [](int c) { return c < 0; }));
    d.Click(kCellsAccept);
  });
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(grids.size(), 3u);
  ASSERT_EQ(grids[0].size(), 30u);
  // A meeting teacher's "N" and a fixed unit of a meeting teacher keep the
  // unit out (light grey); a group without a class to stay with it fails
  // the cover (dark grey), also at the period that runs with its own.
  EXPECT_EQ(Fill(grids[0], 0, 0), kCellsLightGrey);
  EXPECT_EQ(Fill(grids[0], 0, 2), kCellsLightGrey);
  EXPECT_EQ(Fill(grids[0], 0, 1), kCellsDarkGrey);
  EXPECT_EQ(Fill(grids[0], 1, 4), kCellsDarkGrey);
  EXPECT_EQ(Fill(grids[0], 1, 5), kCellsDarkGrey);
  EXPECT_EQ(CellsNotGreen(grids[0]), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 4}, {1, 5}}));
  EXPECT_TRUE(markEnabled[0]);
  // "N" ticked under "Obviar Prof:": only the fixed unit keeps its cell grey.
  EXPECT_EQ(CellsNotGreen(grids[1]), (Cells{{0, 2}}));
  EXPECT_EQ(Fill(grids[1], 0, 2), kCellsLightGrey);
  // With "fFJI" ticked too every cell is green, and there is nothing to mark.
  EXPECT_TRUE(CellsNotGreen(grids[2]).empty());
  EXPECT_FALSE(markEnabled[2]);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(MeetingCellsTest, EveryCellDarkGreyLeavesNothingToMark) {
  // 1A has no class of its own: the cover fails wherever the meeting fits,
  // and the meeting fits everywhere.
  units.erase(units.begin() + 1);
  units.pop_back();
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(school.teachers[0])), 0, 0, model::kMarkBlank);
  std::vector<platform::ColourRef> fills;
  bool markEnabled = true;
  OnDialog("CasillasEtcp", [&](DialogDriver& cells) {
    fills = CellFills(cells);
    markEnabled = cells.Enabled(kCellsMarkGrey);
    cells.Click(2);
  });
  OnDialog("ProfEtcp", [&](DialogDriver& d) {
    Scan(d);
    d.Click(kCellsAccept);
  });
  Run();
  ASSERT_EQ(fills.size(), 30u);
  EXPECT_TRUE(std::all_of(fills.begin(), fills.end(), [](platform::ColourRef c) { return c == kCellsDarkGrey; }));
  EXPECT_FALSE(markEnabled);
}

TEST_F(MeetingCellsTest, DarkGreyCellsGetTheFictitiousSubjectWhichCanBeClearedOrDeleted) {
  const int subjects = 2;
  std::vector<std::uint8_t> meetingBefore;
  OnDialog("CasillasEtcp", [&](DialogDriver& cells) {
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    cells.Click(kCellsMarkGrey);
    EXPECT_FALSE(cells.Enabled(kCellsMarkGrey));
    cells.Click(2);
  });
  OnDialog("CasillasEtcp", [&](DialogDriver& cells) {
    // The subject's "?" keeps the unit out of the cells it marked.
    const auto fills = CellFills(cells);
    EXPECT_EQ(Fill(fills, 0, 1), kCellsLightGrey);
    EXPECT_EQ(Fill(fills, 3, 3), kCellsDarkGrey);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    cells.Click(kCellsMarkGrey);
    cells.Click(2);
  });
  OnDialog("ProfEtcp", [&](DialogDriver& d) {
    meetingBefore = meetingtest::EntryList(1);
    Scan(d);
    SetTeacherMark(2, 3, 3);
    Scan(d);
    d.Click(kCellsAccept);
  });
  Run();
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), subjects + 1) << "pressed twice, one subject";
  const int made = subjects;
  EXPECT_EQ(tut::FindFictitiousMeetingSubject(1), made);
  const model::ConstRecord record = model::SubjectRecord(made);
  EXPECT_EQ(model::Level(record), model::kFictitiousLevel);
  std::string format;
  for (int lesson = 0; lesson < 16; ++lesson) format += "0123456789ABCDEF"[model::SubjectFormat(record, lesson)];
  EXPECT_EQ(format, "FFFFFFF000000000");
  const model::ConstWords first = model::EntriesOfUnitOrBlock(1, tut::kMeetingUnits);
  EXPECT_EQ(model::EntrySubject(first), made);
  EXPECT_EQ(model::EntryTeacher(first) + model::EntryRoom(first), 0);
  std::vector<std::pair<int, int>> questions;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (model::GetGridMark(model::AvailabilityGrid(record), d, p) == model::kMarkQuestion) questions.push_back({d, p});
    }
  }
  EXPECT_EQ(questions, (std::vector<std::pair<int, int>>{{0, 1}, {1, 4}, {1, 5}, {3, 3}}));
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);

  // "Quitar preferencias" blanks the subject's cells; "Borrar" takes the
  // entry out again.
  std::vector<std::string> buttons;
  OnDialog("PideBorrarAsiProbar", [&](DialogDriver& d) {
    buttons = {d.Text(100), d.Text(101)};
    d.Click(100);
  });
  EXPECT_EQ(tut::RunPideBorrarAsiProbar(platform::kNoWindow, false), 1);
  EXPECT_EQ(buttons, (std::vector<std::string>{"Quitar preferencias selección", "Borrar selección"}));
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(made)), 0, 1), model::kMarkBlank);
  EXPECT_EQ(tut::FindFictitiousMeetingSubject(1), made);
  OnDialog("PideBorrarAsiProbar", [](DialogDriver& d) { d.Click(101); });
  EXPECT_EQ(tut::RunPideBorrarAsiProbar(platform::kNoWindow, false), 1);
  EXPECT_EQ(tut::FindFictitiousMeetingSubject(1), -1);
  EXPECT_EQ(meetingtest::EntryList(1), meetingBefore);
  EXPECT_EQ(tut::RunPideBorrarAsiProbar(platform::kNoWindow, false), -1) << "no unit has one any more";
}

TEST_F(MeetingCellsTest, UnitTooLongForTheSubjectKeepsItsEntries) {
  std::vector<EntryWords> entries;
  while (8 * static_cast<int>(entries.size()) < kCellsUnitBytesLimit - 8) {
    entries.push_back(EntryWords{0, school.meeting, school.teachers[0], {}});
  }
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, entries)});
  ASSERT_GT(model::UnitRecordBytes(1) + 8, kCellsUnitBytesLimit);
  tut::PrepareMeetingFinder(tut::kMeetingUnits, tut::kNoMeetingCell, 1);
  tut::MeetingFinder().cellStatus.assign(30, tut::kCellCovered);
  tut::MeetingFinder().cellStatus[7] = tut::kCellCoverFailed;
  const std::vector<std::uint8_t> before = meetingtest::EntryList(1);
  EXPECT_EQ(tut::MarkMeetingSubjectCells(0), 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unidad demasiado larga"});
  const int made = model::ElementCountOfKind(model::kSubjects) - 1;
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(made)), 1, 1), model::kMarkQuestion);
  EXPECT_EQ(meetingtest::EntryList(1), before);
  tut::ReleaseMeetingFinder();
}

TEST_F(MeetingCellsTest, WholeChainModeMarksTheRelatedUnitsWithTheSameEntries) {
  const auto& t = school.teachers;
  const EntryWords meetingEntry{0, school.meeting, t[0], {}};
  // Units 1 and 2 hold the same meeting; unit 3, related too, another.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {meetingEntry}, 0, -1, {2, 3}),
                      UnitSpec(model::kNotPlaced, {meetingEntry}, 0, -1, {1}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, school.meeting, t[1], {}}}, 0, -1, {1})});
  const std::vector<std::uint8_t> thirdBefore = meetingtest::EntryList(3);
  tut::PrepareMeetingFinder(tut::kMeetingUnits, tut::kNoMeetingCell, 1);
  tut::MeetingFinder().cellStatus.assign(30, tut::kCellCovered);
  tut::MeetingFinder().cellStatus[13] = tut::kCellCoverFailed;
  EXPECT_EQ(tut::MarkMeetingSubjectCells(1), 1);
  const int made = model::ElementCountOfKind(model::kSubjects) - 1;
  const model::ConstRecord record = model::SubjectRecord(made);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record), 5), "1    ") << "named after the meeting unit";
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(record), 2, 1), model::kMarkBang);
  EXPECT_EQ(tut::FindFictitiousMeetingSubject(1), made);
  EXPECT_EQ(tut::FindFictitiousMeetingSubject(2), made);
  EXPECT_EQ(meetingtest::EntryList(3), thirdBefore);
  tut::ReleaseMeetingFinder();
}

TEST_F(MeetingCellsTest, StoppedScanLeavesTheCellsItDidNotReachInTheWindowColour) {
  std::vector<platform::ColourRef> fills;
  OnDialog("CasillasEtcp", [&](DialogDriver& cells) {
    fills = CellFills(cells);
    cells.Click(2);
  });
  OnDialog("ProfEtcp", [&](DialogDriver& d) {
    platform::driver::AtLongWorkPump(12, [] {
      platform::driver::QueueKey(tut::MeetingFinder().progress->Window(), platform::key::kEscape);
    });
    Scan(d);
    d.Click(kCellsAccept);
  });
  Run();
  ASSERT_EQ(fills.size(), 30u);
  const platform::ColourRef window = platform::SystemColour(platform::SysColour::Window);
  EXPECT_NE(Fill(fills, 0, 3), window) << "cells before the stop were analysed";
  EXPECT_EQ(Fill(fills, 4, 5), window);
  const auto analysed = std::count_if(fills.begin(), fills.end(), [&](platform::ColourRef c) { return c != window; });
  EXPECT_GT(analysed, 3);
  EXPECT_LT(analysed, 30);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cancelado por el usuario"});
}

}  // namespace
