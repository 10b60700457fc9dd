// The teaching teams: the teams from the grouping values, the classes in
// their cells, the window as the head of studies opens and paints it, the
// teacher changes from the grid, the searches, the print and the way back
// to the units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tutorships/teaching_teams.h"
#include "tutorships/teaching_teams_window.h"
#include "tutorships/tutorships.h"
#include "ui/colour_schemes.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_tips.h"
#include "units/units.h"

namespace apptest {
namespace {

namespace tut = tutorships;
using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;

constexpr int kUnitChangedMark = 0x0200;  // relation record word 0 bit 9

// Subjects MAT, ING, REL; groups 1A, 1B, 2A; teachers ANA, LUI, EVA. The
// units: MAT to 1A by ANA and by LUI, to 1B by ANA; REL by EVA in a unit
// whose next entry, ING by LUI, is for 1A and 1B; ING by ANA to 2A with 2A
// listed twice; MAT by EVA to 2A followed by ING by EVA without groups;
// and ING by LUI to 2A in two units of one chain.
struct TeamsSchool {
  int mat = 0, ing = 0, rel = 0;
  int g1A = 0, g1B = 0, g2A = 0;
  int ana = 0, lui = 0, eva = 0;
};

TeamsSchool NewTeamsSchool() {
  fixtures::NewSchool(5, 6, 7);
  TeamsSchool s;
  s.mat = fixtures::AddSubject("MAT", {1});
  s.ing = fixtures::AddSubject("ING", {1});
  s.rel = fixtures::AddSubject("REL", {1});
  s.g1A = fixtures::AddGroup("1A");
  s.g1B = fixtures::AddGroup("1B");
  s.g2A = fixtures::AddGroup("2A");
  fixtures::AddElement(model::kRooms, "", "");
  fixtures::AddElement(model::kTeachers, "", "");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  s.eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  const auto one = [](int subject, int teacher, std::vector<int> groups) {
    return UnitSpec(model::kNotPlaced, {EntryWords{0, subject, teacher, std::move(groups)}});
  };
  fixtures::SetUnits({one(s.mat, s.ana, {s.g1A}), one(s.mat, s.lui, {s.g1A}), one(s.mat, s.ana, {s.g1B}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.rel, s.eva, {}}, EntryWords{0, s.ing, s.lui, {s.g1A, s.g1B}}}),
                      one(s.ing, s.ana, {s.g2A, s.g2A}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.mat, s.eva, {s.g2A}}, EntryWords{0, s.ing, s.eva, {}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.ing, s.lui, {s.g2A}}}, 0, 8),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.ing, s.lui, {s.g2A}}}, 0, 7)});
  return s;
}

int Groups() { return model::ElementCountOfKind(model::kGroups); }

// The tables of a view as the opening builds them, for the values given
// (the last one "Sin grupo"'s).
void BuildTeams(int view, int source, const std::vector<std::pair<int, int>>& values, int noGroupValue = 0) {
  tut::FreeTeamTables();
  tut::TeachingTeamsState& s = tut::Teams();
  s.view = view;
  s.source = source;
  s.groupingValues.assign(static_cast<std::size_t>(Groups()) + 1, 0);
  for (const auto& [group, value] : values) s.groupingValues[static_cast<std::size_t>(group)] = static_cast<std::uint8_t>(value);
  s.groupingValues[static_cast<std::size_t>(Groups())] = static_cast<std::uint8_t>(noGroupValue);
  ASSERT_GT(tut::BuildTeamColumns(), 0);
  if (source == tut::kTeamsFromUnits) {
    ASSERT_NE(model::RebuildUnitIndex(), nullptr);
    s.clusters = model::ComputeUnitClusters();
  } else {
    ASSERT_NE(model::BuildBlockOffsets(), nullptr);
  }
  const int rows = model::ElementCountOfKind(tut::TeamsRowKind());
  s.shownRowElements.assign(static_cast<std::size_t>(rows), tut::kShownRow);
  s.rowsPerElement.assign(static_cast<std::size_t>(rows), 0);
  ASSERT_GT(tut::BuildTeamEntries(), 0);
  ASSERT_TRUE(tut::BuildTeamRows());
}

class TeachingTeamsTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    platform::driver::ClearShownMessageBoxes();
    services::pref::SetByte(services::pref::kTeamsViewOptions, services::pref::Byte(services::pref::kTeamsViewOptions) &
                                                                   ~(services::pref::kTeamsSkipEmptyCells | services::pref::kTeamsTeacherNames));
    s_ = NewTeamsSchool();
  }
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    tut::FreeTeamTables();
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  // "Orden y grupos diferenciados" giving each group its value ("Sin grupo"
  // as the group count).
  static void ScriptValues(const std::vector<std::pair<int, int>>& values) {
    platform::driver::OnDialog("OrdenGruposPoner", [values](DialogDriver& d) {
      for (const auto& [group, value] : values) {
        d.SetText(31, std::to_string(value));
        d.ClickRow(200, group < Groups() ? model::OrderPositionOf(model::kGroups, group) : Groups(), true);
      }
      d.Click(1);
    });
  }
  void Open(int view, int source, const std::vector<std::pair<int, int>>& values, int returnCommand = 0) {
    ScriptValues(values);
    tut::OpenTeachingTeams(view, source, returnCommand);
    platform::DispatchPending();
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  }
  void Standard(int view = tut::kTeamsBySubjects, int source = tut::kTeamsFromUnits) {
    Open(view, source, {{s_.g1A, 4}, {s_.g1B, 4}, {s_.g2A, 9}});
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  static void Command(int id) {
    platform::SendMsg(Work(), platform::CommandMessage(id));
    platform::DispatchPending();
  }
  static int CursorRow() { return tut::TeamsCursorRow(); }
  static int CursorColumn() { return tut::TeamsCursorColumn(); }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : platform::driver::ShownMessageBoxes()) texts.push_back(b.text);
    return texts;
  }
  TeamsSchool s_;
};

// Groups with values 4, 4 and 9: two teams, the value-4 team first with its
// groups in display order; no value at all: no team.
TEST_F(TeachingTeamsTest, TeamsFollowTheValuesWithTheirGroupsInDisplayOrder) {
  model::SetOrderWord(model::ElementRecordAt(model::kGroups, 0), s_.g1B);
  model::SetOrderWord(model::ElementRecordAt(model::kGroups, 1), s_.g1A);
  BuildTeams(tut::kTeamsBySubjects, tut::kTeamsFromUnits, {{s_.g1A, 4}, {s_.g2A, 9}, {s_.g1B, 4}});
  EXPECT_EQ(tut::Teams().teamCount, 2);
  EXPECT_EQ(tut::Teams().columnKeys, (std::vector<std::int16_t>{-1, static_cast<std::int16_t>(s_.g1B), static_cast<std::int16_t>(s_.g1A), -2,
                                                                  static_cast<std::int16_t>(s_.g2A)}));
  tut::Teams().groupingValues.assign(static_cast<std::size_t>(Groups()) + 1, 0);
  EXPECT_EQ(tut::BuildTeamColumns(), 0);
}

// Each cell: the class shown at a row of a team's group, its unit count,
// the row's element and its repeat. Team 0 holds 1A and 1B (columns 1, 2),
// team 1 holds 2A (column 4): rows MAT MAT ING REL and MAT ING ING.
TEST_F(TeachingTeamsTest, CellsHoldTheClassesOfEachGroup) {
  BuildTeams(tut::kTeamsBySubjects, tut::kTeamsFromUnits, {{s_.g1A, 4}, {s_.g1B, 4}, {s_.g2A, 9}});
  EXPECT_EQ(tut::Teams().rowCount, 4);
  struct Case {
    int row, column, element, units, rowElement, repeat;
    const char* what;
  };
  const Case cases[] = {
      {0, 1, s_.ana, 1, s_.mat, 0, "two teachers of MAT to 1A: the first row"},
      {1, 1, s_.lui, 1, s_.mat, 1, "and the second"},
      {0, 2, s_.ana, 1, s_.mat, 0, "1B has one class of MAT"},
      {1, 2, -1, 0, s_.mat, 1, "so its second MAT row is empty"},
      {3, 1, s_.eva, 1, s_.rel, 0, "REL without groups counts under the next entry's 1A"},
      {3, 2, s_.eva, 1, s_.rel, 0, "and 1B"},
      {1, 4, s_.ana, 1, s_.ing, 0, "2A listed twice gives one class"},
      {2, 4, s_.lui, 2, s_.ing, 1, "two units of one chain: one class of two units"},
      {0, 0, -1, 0, s_.mat, 0, "a header column has the row element and no class"},
      {3, 4, -1, 0, -1, 0, "below the last row of team 1"},
  };
  for (const Case& c : cases) {
    const tut::TeamCell cell = tut::GetTeamCell(c.row, c.column);
    EXPECT_EQ(cell.element, c.element) << c.what;
    EXPECT_EQ(cell.unitCount, c.units) << c.what;
    EXPECT_EQ(cell.rowElement, c.rowElement) << c.what;
    EXPECT_EQ(cell.repeat, c.repeat) << c.what;
  }
  // By teachers: 2A's rows are its teachers in display order, the cells
  // their subjects.
  BuildTeams(tut::kTeamsByTeachers, tut::kTeamsFromUnits, {{s_.g2A, 9}});
  ASSERT_EQ(tut::Teams().rowCount, 3);
  EXPECT_EQ(tut::GetTeamCell(0, 1).rowElement, s_.ana);
  EXPECT_EQ(tut::GetTeamCell(1, 1).element, s_.ing);
  EXPECT_EQ(tut::GetTeamCell(1, 1).unitCount, 2);
  EXPECT_EQ(tut::GetTeamCell(2, 1).element, s_.mat) << "EVA's MAT; her ING has no group";
}

// The last entries of a unit without groups (ING by EVA) count under "Sin
// grupo" only when "Sin grupo" has a value: then it is the team's last column.
TEST_F(TeachingTeamsTest, SinGrupoTakesTheEntriesWithoutGroupsOnlyWithAValue) {
  BuildTeams(tut::kTeamsBySubjects, tut::kTeamsFromUnits, {{s_.g2A, 9}});
  EXPECT_EQ(tut::Teams().columnKeys.size(), 2u);
  BuildTeams(tut::kTeamsBySubjects, tut::kTeamsFromUnits, {{s_.g2A, 9}}, 9);
  ASSERT_EQ(tut::Teams().columnKeys.back(), Groups());
  EXPECT_EQ(tut::GetTeamCell(1, 2).element, s_.eva) << "ING of 2A's team, in the Sin grupo column";
  EXPECT_EQ(tut::GetTeamCell(1, 2).rowElement, s_.ing);
}

TEST_F(TeachingTeamsTest, NoTeamOpensNoWindowAndSaysNothing) {
  Open(tut::kTeamsBySubjects, tut::kTeamsFromUnits, {});
  EXPECT_EQ(Work(), platform::kNoWindow);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(services::WorkWindowKind(), -1);
}

// "Elegir asignaturas mostrados" offers the subjects of the teams chosen;
// leaving MAT out takes its rows out of every team.
TEST_F(TeachingTeamsTest, ChoosingTheShownRowsLeavesAnElementOutOfEveryTeam) {
  Standard();
  std::vector<int> chosen;
  platform::driver::OnDialog("HazSelImpresion", [&](DialogDriver& d) {
    chosen = d.SelectedRows(200);
    d.ClickRow(200, model::OrderPositionOf(model::kSubjects, s_.mat), true);
    d.Click(1);
  });
  Command(1620);
  EXPECT_EQ(chosen.size(), 3u) << "MAT, ING and REL are in the teams";
  EXPECT_EQ(tut::Teams().rowCount, 2);
  EXPECT_EQ(tut::GetTeamCell(0, 1).rowElement, s_.ing);
  EXPECT_EQ(tut::GetTeamCell(0, 4).rowElement, s_.ing);
}

// The grid as painted: MAT's label once for its two rows, an empty cell in
// button face, the other group of a joint class lit with the cursor and
// back to its colour when the cursor leaves, teacher names when asked for.
TEST_F(TeachingTeamsTest, PaintingShowsLabelsOnceGreyEmptyCellsAndTheJointClass) {
  Standard();
  reports::ReportGrid& g = reports::CurrentReportGrid();
  ASSERT_GE(g.visibleColumns, 5);
  ASSERT_GE(g.visibleRows, 4);
  const auto paint = [] {
    auto canvas = std::make_shared<platform::driver::RecordingCanvas>(1600, 800);
    tut::PaintTeamPane(canvas->canvas());
    return canvas;
  };
  tut::GoToTeamCell(0, 1);
  auto first = paint();
  const auto labelledAt = [&g](const platform::driver::RecordingCanvas& c, int row) {
    const auto texts = c.Containing("MAT");
    return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.rect.top == (row + 1) * g.cellHeight + 1 && t.rect.left <= 1; });
  };
  EXPECT_TRUE(labelledAt(*first, 0));
  EXPECT_FALSE(labelledAt(*first, 1)) << "MAT labelled on its first row only";
  const platform::Rect empty{2 * g.cellWidth + 1, 2 * g.cellHeight + 1, 3 * g.cellWidth, 3 * g.cellHeight};  // MAT's second row in 1B
  const platform::ColourRef face = platform::SystemColour(platform::SysColour::ButtonFace);
  const auto filled = [](const platform::driver::RecordingCanvas& c, const platform::Rect& r) {
    platform::ColourRef last = 0xFFFFFFFF;
    for (const auto& f : c.Fills()) {
      if (f.rect.left == r.left && f.rect.top == r.top) last = f.brush.colour;
    }
    return last;
  };
  EXPECT_EQ(filled(*first, empty), face);

  // The cursor on REL in 1A, a class given jointly to 1A and 1B.
  tut::GoToTeamCell(3, 1);
  auto lit = paint();
  const platform::Rect other{2 * g.cellWidth + 1, 4 * g.cellHeight + 1, 3 * g.cellWidth, 5 * g.cellHeight};
  EXPECT_EQ(filled(*lit, other), ui::ColourTableEntry(0, 0));
  tut::GoToTeamCell(0, 1);
  auto left = paint();
  EXPECT_NE(filled(*left, other), ui::ColourTableEntry(0, 0));

  services::pref::ToggleBits(services::pref::kTeamsViewOptions, services::pref::kTeamsTeacherNames);
  auto names = paint();
  EXPECT_FALSE(names->Containing("Eva").empty()) << "the 35-character name instead of EVA";
  services::pref::ToggleBits(services::pref::kTeamsViewOptions, services::pref::kTeamsTeacherNames);
}

// Dropping on the same teacher does nothing; dropping the no-teacher on a
// block's class clears the teacher and its flags.
TEST_F(TeachingTeamsTest, BlockDropsLeaveTheSameTeacherAndClearFlagsWithNoTeacher) {
  fixtures::SetBlocks({{0, {EntryWords{0, s_.mat | 0xF000, s_.ana | 0x3000 | 0x0400, {s_.g1A}}}}});
  Open(tut::kTeamsBySubjects, tut::kTeamsFromBlocks, {{s_.g1A, 1}});
  ASSERT_NE(Work(), platform::kNoWindow);
  const model::ConstWords entry = model::EntriesOfUnitOrBlock(1, tut::kTeamsFromBlocks);
  const int before = model::WordAt(entry, 2);
  tut::Teams().pick = s_.ana;
  EXPECT_FALSE(tut::DropPickedTeacher(0, 1));
  EXPECT_EQ(model::WordAt(entry, 2), before);
  tut::Teams().pick = 0;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  EXPECT_TRUE(tut::DropPickedTeacher(0, 1));
  EXPECT_EQ(Boxes().size(), 2u) << "the fixed teacher and the tutor class, each asked";
  EXPECT_EQ(model::WordAt(entry, 1), s_.mat) << "subject flags 12-15 cleared";
  EXPECT_EQ(model::WordAt(entry, 2), 0x0400) << "teacher 0, bits 12 and 13 cleared";
}

// A class of three units of one chain changes in all three, which leave the
// timetable; only the last is marked changed, and the teacher's flag bits
// 9-15 stay. Cancel at the question goes on and asks no more in the window.
TEST_F(TeachingTeamsTest, AUnitsClassChangesEveryUnitKeepsTheTeacherFlagsAndCancelAsksNoMore) {
  const int placed = model::MakePlacement(0, 1);
  const int flags = 0x0600;
  fixtures::SetUnits({UnitSpec(placed, {EntryWords{0, s_.mat, s_.ana | flags, {s_.g1A}}}, 0, 2),
                      UnitSpec(placed + 1, {EntryWords{0, s_.mat, s_.ana | flags, {s_.g1A}}}, 0, 3),
                      UnitSpec(placed + 2, {EntryWords{0, s_.mat, s_.ana | flags, {s_.g1A}}}, 0, 1),
                      UnitSpec(placed + 3, {EntryWords{0, s_.ing, s_.ana, {s_.g1A}}})});
  Open(tut::kTeamsBySubjects, tut::kTeamsFromUnits, {{s_.g1A, 1}});
  ASSERT_NE(Work(), platform::kNoWindow);
  ASSERT_EQ(tut::GetTeamCell(0, 1).unitCount, 3);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  tut::Teams().pick = s_.lui;
  EXPECT_TRUE(tut::DropPickedTeacher(0, 1));
  EXPECT_EQ(Boxes().size(), 1u);
  for (int unit = 1; unit <= 3; ++unit) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(model::WordAt(model::EntriesOfUnitOrBlock(unit, tut::kTeamsFromUnits), 2), s_.lui | flags);
    EXPECT_EQ(model::GetUnitPlacementWord(unit) & 0x7FF, model::kNotPlaced);
    EXPECT_EQ((model::WordAt(model::UnitRelationRecordAt(unit), 0) & kUnitChangedMark) != 0, unit == 3);
  }
  platform::driver::ClearShownMessageBoxes();
  tut::Teams().pick = s_.eva;
  EXPECT_TRUE(tut::DropPickedTeacher(1, 1)) << "ING, still placed";
  EXPECT_TRUE(Boxes().empty()) << "no question after Cancel";
  EXPECT_EQ(model::GetUnitPlacementWord(4) & 0x7FF, model::kNotPlaced);
}

// Tab and Shift+Tab move the keyboard between the grid and the list of the
// cursor cell's classes.
TEST_F(TeachingTeamsTest, TabMovesTheKeyboardBetweenTheGridAndTheListOfClasses) {
  Standard();
  platform::ActivateWindow(Work());
  platform::GiveFocus(Work());
  platform::DispatchPending();
  ASSERT_EQ(platform::FocusedWindow(), Work());
  const platform::WindowHandle list = platform::ChildById(Work(), tut::kTeamsListId);
  PressWorkWindowKey(platform::key::kTab);
  EXPECT_EQ(platform::FocusedWindow(), list);
  PressWorkWindowKey(platform::key::kTab);
  EXPECT_EQ(platform::FocusedWindow(), Work());
  PressWorkWindowKey(platform::key::kTab, platform::mod::kShift);
  EXPECT_EQ(platform::FocusedWindow(), list) << "backwards round the two";
}

// Return on a units class chooses its teacher in the units' teacher dialog.
TEST_F(TeachingTeamsTest, ReturnChangesTheTeacherOfAUnitsClassThroughItsDialog) {
  Standard();
  tut::GoToTeamCell(0, 4);  // MAT of 2A, by EVA
  bool asked = false;
  platform::driver::OnDialog("ElijaProfUn", [&](DialogDriver& d) {
    asked = true;
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, s_.lui));
    d.Click(1);
  });
  Command(1310);
  EXPECT_TRUE(asked);
  EXPECT_EQ(model::EntryTeacher(model::EntriesOfUnitOrBlock(6, tut::kTeamsFromUnits)), s_.lui);
  EXPECT_EQ(tut::GetTeamCell(0, 4).element, s_.lui) << "the grid shows the data";
}

// Exchanging the teachers of two classes in the units' teacher dialog marks
// the unit of the cell changed.
TEST_F(TeachingTeamsTest, ExchangingTeachersThroughTheDialogMarksTheCellsUnitChanged) {
  Standard();
  tut::GoToTeamCell(0, 2);  // MAT of 1B, by ANA: unit 3
  platform::driver::OnDialog("ElijaProfUn", [&](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, s_.lui));
    d.ClickRow(210, 0);  // LUI's MAT of 1A, unit 2
    d.Click(998);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerYes});
  Command(1310);
  ASSERT_EQ(model::EntryTeacher(model::EntriesOfUnitOrBlock(3, tut::kTeamsFromUnits)), s_.lui) << "the teachers changed places";
  EXPECT_NE(model::WordAt(model::UnitRelationRecordAt(3), 0) & kUnitChangedMark, 0);
}

// Return on a blocks class chooses its teacher in the blocks' teacher
// dialog, with the classes of each teacher; Ctrl+Return chooses its room
// among the rooms the block can take.
TEST_F(TeachingTeamsTest, ReturnChangesTheTeacherOfABlocksClassThroughItsDialog) {
  const int aula = fixtures::AddElement(model::kRooms, "AU1", "Aula 1");
  fixtures::SetBlocks({{0, {EntryWords{0, s_.mat, s_.ana, {s_.g1A}}}}});
  Open(tut::kTeamsBySubjects, tut::kTeamsFromBlocks, {{s_.g1A, 1}});
  ASSERT_NE(Work(), platform::kNoWindow);
  tut::GoToTeamCell(0, 1);
  std::vector<std::string> anaClasses;
  platform::driver::OnDialog("ElijaProfBl", [&](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, s_.ana));
    anaClasses = d.Rows(210);
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, s_.lui));
    d.Click(1);
  });
  Command(1310);
  const model::ConstWords entry = model::EntriesOfUnitOrBlock(1, tut::kTeamsFromBlocks);
  EXPECT_EQ(anaClasses, (std::vector<std::string>{"MAT"}));
  EXPECT_EQ(model::EntryTeacher(entry), s_.lui);
  EXPECT_EQ(model::WordAt(entry, 1), s_.mat | model::kEntryRoomFixed);
  EXPECT_EQ(tut::GetTeamCell(0, 1).element, s_.lui);

  platform::driver::OnDialog("ElijaDato", [&](DialogDriver& d) { d.DoubleClickRow(200, model::OrderPositionOf(model::kRooms, aula)); });
  Command(1311);
  EXPECT_EQ(model::EntryRoom(entry), aula);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// A teacher dragged from a cell onto another changes that class; released
// off the cells it drops nothing and the cursor stays.
TEST_F(TeachingTeamsTest, DraggingATeacherDropsItOnTheCellReleasedOver) {
  Standard();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const platform::WindowHandle pane = tut::TeamsPane();
  const auto mouse = [pane](platform::Msg id, int x, int y, bool held) {
    platform::Message m;
    m.id = id;
    m.point = {x, y};
    m.modifiers = held ? platform::mod::kLeftButton : 0;
    platform::SendMsg(pane, m);
  };
  const auto centre = [&g](int column, int row) { return std::make_pair(column * g.cellWidth + g.cellWidth / 2, (row + 1) * g.cellHeight + g.cellHeight / 2); };
  const auto drag = [&](std::pair<int, int> from, std::pair<int, int> to) {
    mouse(platform::Msg::LeftButtonDown, from.first, from.second, true);
    mouse(platform::Msg::MouseMove, from.first, from.second, true);
    mouse(platform::Msg::MouseMove, (from.first + to.first) / 2 + 20, (from.second + to.second) / 2 + 20, true);
    mouse(platform::Msg::MouseMove, to.first, to.second, true);
    mouse(platform::Msg::LeftButtonUp, to.first, to.second, false);
  };
  const model::ConstWords ingOf1B = model::NextEntry(model::EntriesOfUnitOrBlock(4, tut::kTeamsFromUnits));
  const auto [fromX, fromY] = centre(1, 0);
  drag({fromX, fromY}, {g.cellWidth * 40, fromY});
  EXPECT_EQ(model::EntryTeacher(ingOf1B), s_.lui);
  EXPECT_EQ(std::make_pair(CursorRow(), CursorColumn()), std::make_pair(0, 1)) << "where the press put it";
  EXPECT_EQ(tut::Teams().pick, -1);
  drag(centre(1, 0), centre(2, 2));
  EXPECT_EQ(model::EntryTeacher(ingOf1B), s_.ana) << "ANA onto ING of 1B";
  EXPECT_EQ(std::make_pair(CursorRow(), CursorColumn()), std::make_pair(2, 2));
}

// The right button on a group's heading shows the group with the totals of
// its classes in the teams' source, within the tip's room.
TEST_F(TeachingTeamsTest, ARightClickOnAGroupHeadingShowsItsTotalsInTheUnits) {
  Standard();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  platform::Message m;
  m.id = platform::Msg::RightButtonDown;
  m.point = {g.cellWidth + g.cellWidth / 2, g.cellHeight / 2};  // column 1: 1A
  ui::HideHoverTip();
  platform::SendMsg(tut::TeamsPane(), m);
  const std::string tip = ui::HoverTipShown();
  const std::string usage = ui::FormatElementUsageText(tut::kTeamsFromUnits, model::kGroups, s_.g1A, 0, ui::kElementTipLimit);
  ASSERT_FALSE(usage.empty());
  EXPECT_EQ(tip, ui::ElementDescription(model::kGroups, s_.g1A) + platform::Utf8From1252(usage));
  ui::HideHoverTip();
}

// Type-ahead skips the repeated and empty rows and wraps to the first team;
// a group no team holds is not found; the search down a column without
// classes stays silent, the one that tells says so. Team 0 holds 1A, 1B
// and 3C (no classes), team 1 holds 2A (columns 1-3 and 5).
TEST_F(TeachingTeamsTest, SearchesSkipRepeatsWrapAndReportWhatIsNotFound) {
  const int empty = fixtures::AddGroup("3C");
  const int lonely = fixtures::AddGroup("4D");
  Open(tut::kTeamsBySubjects, tut::kTeamsFromUnits, {{s_.g1A, 4}, {s_.g1B, 4}, {empty, 4}, {s_.g2A, 9}});
  ASSERT_NE(Work(), platform::kNoWindow);
  ASSERT_EQ(tut::Teams().columnKeys[4], -2);
  const auto at = [] { return std::make_pair(CursorRow(), CursorColumn()); };
  tut::GoToTeamCell(1, 4);  // team 1's ING
  tut::TypeAheadTeamRow('M');
  EXPECT_EQ(at(), std::make_pair(0, 0)) << "past team 1's end, team 0's MAT";
  tut::TypeAheadTeamRow('M');
  EXPECT_EQ(at(), std::make_pair(0, 4)) << "not MAT's repeat: team 1's MAT";
  tut::TypeAheadTeamRow('R');
  EXPECT_EQ(at(), std::make_pair(3, 0));
  EXPECT_TRUE(Boxes().empty());
  tut::TypeAheadTeamRow('R');
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No se encuentra"}) << "the only R row is the cursor's own";
  EXPECT_EQ(at(), std::make_pair(3, 0));

  platform::driver::ClearShownMessageBoxes();
  platform::driver::OnDialog("ElijaDato", [lonely](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kGroups, lonely));
    d.Click(1);
  });
  Command(1538);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No se encuentra"});

  platform::driver::ClearShownMessageBoxes();
  tut::GoToTeamCell(0, 5);
  Command(1539);
  EXPECT_EQ(at(), std::make_pair(1, 5)) << "the next class down 2A";
  tut::GoToTeamCell(3, 2);
  Command(1541);
  EXPECT_EQ(at(), std::make_pair(3, 1)) << "past 3C, the header and 2A's empty row, back to 1A's REL";
  tut::GoToTeamCell(0, 3);
  Command(1539);
  EXPECT_EQ(at(), std::make_pair(0, 3));
  EXPECT_TRUE(Boxes().empty()) << "the silent search";
  Command(1540);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No se encuentra"});
}

// Go-to commands on "Sin grupo" do nothing; the window opened from the
// units window brings it back when it closes.
TEST_F(TeachingTeamsTest, GoToOnSinGrupoDoesNothingAndClosingRepostsTheUnitsWindow) {
  Open(tut::kTeamsBySubjects, tut::kTeamsFromUnits, {{s_.g2A, 9}, {Groups(), 9}}, 1109);
  ASSERT_NE(Work(), platform::kNoWindow);
  tut::GoToTeamCell(1, 2);
  ASSERT_EQ(tut::Teams().columnKeys[2], Groups());
  const platform::WindowHandle teams = Work();
  Command(1601);
  EXPECT_EQ(Work(), teams) << "no group to go to: the teams stay";
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(teams, close);
  platform::DispatchPending();
  EXPECT_NE(units::UnitsWindowHandle(), platform::kNoWindow) << "the units window opened again";
}

// "Varios" > "Equipos docentes" of the units window: the units window
// gives way to the teams over the units, and comes back when they close.
TEST_F(TeachingTeamsTest, TheUnitsWindowGivesWayToTheTeamsAndComesBack) {
  fixtures::SetBlocks({{0, {EntryWords{0, s_.mat, s_.ana, {s_.g1A}}}}});
  ASSERT_EQ(units::OpenUnitsWindow(false), 1);
  ScriptValues({{s_.g1A, 1}});
  platform::SendMsg(units::UnitsWindowHandle(), platform::CommandMessage(tut::kTeamsByTeachersCommand));
  platform::DispatchPending();
  EXPECT_EQ(services::WorkWindowKind(), tut::kTeamsTeachersKind);
  EXPECT_EQ(tut::Teams().source, tut::kTeamsFromUnits);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no question about the data source";
  EXPECT_EQ(units::UnitsWindowHandle(), platform::kNoWindow);
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(Work(), close);
  platform::DispatchPending();
  EXPECT_NE(units::UnitsWindowHandle(), platform::kNoWindow);
}

class TeachingTeamsPrintTest : public TeachingTeamsTest {
 protected:
  void SetUp() override {
    TeachingTeamsTest::SetUp();
    platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_equipos.pdf");
    services::PrintEngine().toPdf = false;
  }
  void TearDown() override {
    platform::driver::RemoveTestPrinter();
    TeachingTeamsTest::TearDown();
  }
  // The print of the open window at the font size; the pages printed.
  std::vector<platform::driver::DrawingRecord> Print(int points) {
    platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(points)});
    const std::size_t before = platform::driver::PrintedPages().size();
    tut::PrintTeachingTeams(Work());
    const auto& pages = platform::driver::PrintedPages();
    return {pages.begin() + static_cast<std::ptrdiff_t>(before), pages.end()};
  }
  static bool Has(const platform::driver::DrawingRecord& page, const std::string& piece) {
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text.find(piece) != std::string::npos; });
  }
};

// One team of three groups fits: no question, a margin of at most 2 cm,
// every cell with its unit count ("1" from blocks too).
TEST_F(TeachingTeamsPrintTest, ANarrowTeamPrintsCentredWithUnitCountsAndNoQuestion) {
  fixtures::SetBlocks({{0, {EntryWords{0, s_.mat, s_.ana, {s_.g1A, s_.g1B, s_.g2A}}}}});
  Open(tut::kTeamsBySubjects, tut::kTeamsFromBlocks, {{s_.g1A, 1}, {s_.g1B, 1}, {s_.g2A, 1}});
  ASSERT_NE(Work(), platform::kNoWindow);
  const auto pages = Print(10);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_LE(services::PrintEngine().leftMargin, services::PrintEngine().pageWidth * 20 / services::PrintEngine().pageWidthMm);
  EXPECT_TRUE(Has(pages[0], "Equipos docentes"));
  int counted = 0;
  for (const auto& t : pages[0].texts) counted += t.text.rfind("ANA") == 0 && t.text.back() == '1' ? 1 : 0;
  EXPECT_EQ(counted, 3) << "ANA with its count in each group";
}

// A team of 12 groups at 8 columns a page: pages of groups 1-8 and 9-12
// for the same rows, the title only on the left ones.
TEST_F(TeachingTeamsPrintTest, AWideTeamAlternatesColumnBandsWithTheTitleOnTheLeftPages) {
  std::vector<int> groups = {s_.g1A, s_.g1B, s_.g2A};
  for (int k = 4; k <= 12; ++k) groups.push_back(fixtures::AddGroup("G" + std::to_string(k)));
  std::vector<fixtures::BlockSpec> blocks;
  for (const int g : groups) blocks.push_back({0, {EntryWords{0, s_.mat, s_.ana, {g}}}});
  fixtures::SetBlocks(blocks);
  std::vector<std::pair<int, int>> values;
  for (const int g : groups) values.emplace_back(g, 1);
  Open(tut::kTeamsBySubjects, tut::kTeamsFromBlocks, values);
  ASSERT_NE(Work(), platform::kNoWindow);
  for (int k = 0; k < 100; ++k) Command(1532);  // the widest cells
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const auto pages = Print(12);
  ASSERT_GE(pages.size(), 2u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("más ancho"), std::string::npos);
  EXPECT_TRUE(Has(pages.front(), "Equipos docentes") && Has(pages.front(), "1A") && !Has(pages.front(), "G12"));
  EXPECT_TRUE(Has(pages.back(), "G12") && !Has(pages.back(), "1A"));
  for (std::size_t k = 0; k < pages.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Has(pages[k], "Equipos docentes"), k == 0) << "the title only on the left-hand page";
    EXPECT_TRUE(Has(pages[k], "MAT")) << "the same rows on every page";
  }
}

}  // namespace
}  // namespace apptest
