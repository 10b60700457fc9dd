// "Totales de aulas por departamentos..." as the user meets it: the
// teachers grouped into departments by their grouping values, the
// department rows' labels, moving rows between departments, the choice of
// room columns, the detail list of the selected cell and the room changes
// from it or from the whole cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/help.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace apptest {
namespace {

using fixtures::BlockSpec;
using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kBlocksSource = 100;
constexpr int kUnitsSource = 101;
constexpr int kRoomSelectionList = 200;
constexpr int kChooserList = 200;
constexpr int kMonday1 = 0;       // unit header: Monday, first period
constexpr int kMonday2 = 1;
constexpr int kMonday3 = 2;
constexpr int kFixedRoom = 0x2000;
constexpr int kRoomMaxClassesByte = 150;  // a multiple room takes that many classes at once

// Five days of six periods; MAT of four weekly sessions, LEN of two; the
// ordinary groups 1A and 1B, a fictitious group and a multiple group; room
// 0 (no room), A1, A2 and A3; teacher T0 outside every department, T1 and
// T2 of value 1, T3 of value 4 and T4 of value 9: three departments.
struct DepartmentSchool {
  int mat, len;
  int g1A, g1B, fictitious, multiple;
  int a1, a2, a3;
  int t0, t1, t2, t3, t4;
};

DepartmentSchool NewDepartmentSchool() {
  fixtures::NewSchool(5, 6, 7);
  DepartmentSchool s{};
  s.mat = fixtures::AddSubject("MAT", {1, 1, 1, 1});
  s.len = fixtures::AddSubject("LEN", {1, 1});
  s.g1A = fixtures::AddGroup("1A");
  s.g1B = fixtures::AddGroup("1B");
  s.fictitious = fixtures::AddGroup("FIC");
  model::SetLevel(model::GroupRecord(s.fictitious), model::kFictitiousLevel);
  s.multiple = fixtures::AddGroup("MUL");
  fixtures::MakeMultipleGroup(s.multiple, 2);
  if (model::ElementCountOfKind(model::kRooms) == 0) fixtures::AddElement(model::kRooms, "-", "Sin aula");
  s.a1 = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  s.a2 = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  s.a3 = fixtures::AddElement(model::kRooms, "A3", "Aula 3");
  s.t0 = fixtures::AddElement(model::kTeachers, "T0", "Profesor 0");
  s.t1 = fixtures::AddElement(model::kTeachers, "T1", "Profesor 1");
  s.t2 = fixtures::AddElement(model::kTeachers, "T2", "Profesor 2");
  s.t3 = fixtures::AddElement(model::kTeachers, "T3", "Profesor 3");
  s.t4 = fixtures::AddElement(model::kTeachers, "T4", "Profesor 4");
  for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) model::SetTeacherGroupingValue(model::TeacherRecord(t), 0);
  for (const auto& [teacher, value] : {std::pair{s.t1, 1}, std::pair{s.t2, 1}, std::pair{s.t3, 4}, std::pair{s.t4, 9}}) {
    model::SetTeacherGroupingValue(model::TeacherRecord(teacher), value);
  }
  return s;
}

class DepartmentRoomsTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    platform::driver::ClearShownMessageBoxes();
    s_ = NewDepartmentSchool();
  }
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // The classes of the standard school's units: T1 in A1, T2 in no room
  // with 1A, T3 in A1 with 1B and in no room with the fictitious group, T3
  // in no room with the multiple group only, T4 in A2, T0 in A1.
  void StandardUnits() {
    fixtures::SetUnits({
        UnitSpec(kMonday1, {EntryWords{s_.a1, s_.mat, s_.t1, {s_.g1A}}}),
        UnitSpec(kMonday2, {EntryWords{0, s_.mat, s_.t2, {s_.g1A}}}),
        UnitSpec(kMonday1, {EntryWords{s_.a1, s_.len, s_.t3, {s_.g1B}}, EntryWords{0, s_.len, s_.t3, {s_.fictitious}}}),
        UnitSpec(kMonday2, {EntryWords{0, s_.len, s_.t3, {s_.g1B}}, EntryWords{0, s_.len, s_.t3, {s_.multiple}}}),
        UnitSpec(kMonday2, {EntryWords{s_.a2, s_.mat, s_.t4, {s_.g1B}}}),
        UnitSpec(kMonday1, {EntryWords{s_.a1, s_.mat, s_.t0, {s_.g1A}}}),
    });
  }
  // Opens the window over the units (or the blocks); every question
  // accepted as offered, the rooms chosen by `rooms` (all when empty).
  void Open(int source = kUnitsSource, const std::vector<int>& rooms = {}) {
    app::UpdateMainMenuState();
    OnDialog("TomarDatosBloUni", [source](DialogDriver& d) { d.Click(source); });
    OnDialog("ElijaFormaAsign1", [](DialogDriver& d) { d.Click(1); });
    OnDialog("OrdenGruposPoner", [](DialogDriver& d) { d.Click(1); });
    ScriptSelections({{}, rooms});
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kRoomTotalsByDepartmentCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::RepaintNow(Work());
    platform::RepaintNow(Pane());
  }
  // The selection dialogs in turn (whichever layout each opens in): the
  // rows given clicked out (an empty list accepts the dialog as offered).
  void ScriptSelections(const std::vector<std::vector<int>>& answers) {
    auto queue = std::make_shared<std::vector<std::vector<int>>>(answers);
    for (std::size_t n = 0; n < answers.size(); ++n) {
      for (const char* name : {"HazSelImpresion", "HazSelImpresion1"}) {
        OnDialog(name, [queue](DialogDriver& d) {
          if (!queue->empty()) {
            for (const int row : queue->front()) d.ClickRow(kRoomSelectionList, row);
            queue->erase(queue->begin());
          }
          d.Click(1);
        });
      }
    }
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static platform::WindowHandle Pane() { return platform::ChildById(Work(), reports::kGridPaneId); }
  static platform::WindowHandle List() { return platform::ChildById(Work(), reports::kDepartmentRoomsListId); }
  static const std::vector<std::int16_t>& Rows() { return reports::CurrentReportGrid().rowKeys; }
  static int Teachers() { return model::ElementCountOfKind(model::kTeachers); }
  static int Grouping(int teacher) { return model::TeacherGroupingValue(model::TeacherRecord(teacher)); }
  static int Count(int rowKey, int room) { return reports::CrossCellValue(rowKey, room); }
  // The rows as teacher abbreviations and department labels.
  static std::vector<std::string> RowTexts() {
    std::vector<std::string> texts;
    for (const std::int16_t key : Rows()) {
      texts.push_back(key >= Teachers() ? reports::FormatDepartmentRowLabel(key)
                                        : std::string(reinterpret_cast<const char*>(model::TeacherRecord(key)), 2));
    }
    return texts;
  }
  // Selects the cell of a row (absolute) and a room, then repaints.
  static void Select(int row, int room) {
    reports::ReportGrid& g = reports::CurrentReportGrid();
    const auto column = std::find(g.columnKeys.begin(), g.columnKeys.end(), room) - g.columnKeys.begin();
    g.firstRow = 0;
    g.firstColumn = 0;
    reports::MoveCrossGridSelection(Pane(), static_cast<int>(column), row);
    platform::RepaintNow(Pane());
  }
  static int RowOf(int key) { return static_cast<int>(std::find(Rows().begin(), Rows().end(), key) - Rows().begin()); }
  static void Command(int id) {
    platform::SendMsg(Work(), platform::CommandMessage(id));
    platform::DispatchPending();
    platform::RepaintNow(Pane());
  }
  static std::vector<std::string> Listed() {
    std::vector<std::string> items;
    for (int i = 0; i < platform::ListCount(List()); ++i) items.push_back(platform::ListItemText(List(), i));
    return items;
  }
  static int EntryRoomWord(int unit, int entry) {
    const std::vector<EntryWords> entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6));
    return entries[static_cast<std::size_t>(entry)].room;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // The whole selected cell's classes to a room, from the grid.
  void ChangeCellTo(int room) {
    OnDialog("ElijaDato", [room](DialogDriver& d) {
      d.ClickRow(kChooserList, model::OrderPositionOf(model::kRooms, room));
      d.Click(1);
    });
    platform::GiveFocus(Work());
    Command(reports::kRoomChangeCommand);
  }

  DepartmentSchool s_{};
};

// The opening ends with the save dialog of the timetable, over the window
// itself, so that the keys go back to it; its help is the window's, though
// the main window forgot the topic at the end of the opening command.
TEST_F(DepartmentRoomsTest, TheOpeningSaveDialogStandsOverTheWindowAndHelpIsTheWindows) {
  StandardUnits();
  platform::driver::ClearShownChoosers();
  Open();
  const auto& shown = platform::driver::ShownChoosers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, platform::ChooserKind::SaveFile);
  EXPECT_EQ(shown[0].owner, Work());
  platform::driver::ClearShownChoosers();

  const std::filesystem::path help = test_paths::HelpFolder();
  services::ShellState().helpFilePath = (help / services::kHelpStartPage).string();
  services::ShellState().helpContextId = 0;
  platform::driver::ClearBrowserRequests();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Work(), services::kHelpCommand));
  platform::DispatchPending();
  EXPECT_EQ(platform::driver::BrowserRequests(), std::vector<std::string>{(help / "2593.html").string()});
  platform::driver::ClearBrowserRequests();
}

// Departments follow the grouping values, renumbered 1, 2, 3; T0 (value 0)
// is never listed; a room-0 class counts only with a real group after it.
TEST_F(DepartmentRoomsTest, TeachersAreGroupedByValueAndRenumberedWithTheDataMarkedChanged) {
  StandardUnits();
  model::Model().modifiedFlags = 0;
  Open();
  EXPECT_EQ(platform::WindowTitle(Work()), "Totales de aulas (Unidades)");
  const int t = Teachers();
  EXPECT_EQ(Rows(), (std::vector<std::int16_t>{static_cast<std::int16_t>(s_.t1), static_cast<std::int16_t>(s_.t2),
                                               static_cast<std::int16_t>(t), static_cast<std::int16_t>(s_.t3),
                                               static_cast<std::int16_t>(t + 1), static_cast<std::int16_t>(s_.t4),
                                               static_cast<std::int16_t>(t + 2)}));
  EXPECT_EQ(Grouping(s_.t3), 2);
  EXPECT_EQ(Grouping(s_.t4), 3);
  EXPECT_EQ(Grouping(s_.t0), 0);
  EXPECT_NE(model::Model().modifiedFlags & model::kModifiedData, 0) << "the renumbering is a change of the data";
  EXPECT_EQ(Count(s_.t2, 0), 1) << "room 0 with an ordinary group";
  EXPECT_EQ(Count(s_.t3, 0), 1) << "the fictitious and the multiple group's classes add nothing";
  EXPECT_EQ(Count(s_.t3, s_.a1), 1);
  EXPECT_EQ(Count(t, s_.a1), 1) << "the department row sums T1 and T2";
  EXPECT_EQ(Count(t, 0), 1);
  EXPECT_EQ(reports::CrossTables().columnTotals[static_cast<std::size_t>(s_.a1)], 2) << "T0's class is not listed";

  Command(1511);
  model::Model().modifiedFlags = 0;
  Open();
  EXPECT_EQ(model::Model().modifiedFlags & model::kModifiedData, 0) << "values already in row order change nothing";
}

// Usable cells: the cells where nothing of the room-less class is marked.
TEST_F(DepartmentRoomsTest, DepartmentLabelsTellUsableCellsRoomsNeededAndClassesPerRoom) {
  StandardUnits();
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(s_.t2));
  model::SetGridMark(grid, 0, 0, model::kMarkNo);
  model::SetGridMark(grid, 1, 3, model::kMarkQuestion);
  Open();
  const int cells = model::CellsPerWeek();
  EXPECT_EQ(RowTexts()[2], "T:" + std::to_string(cells - 2) + "-1-1") << "one class in 28 cells: one room of one class";
  EXPECT_EQ(RowTexts()[4], "T:" + std::to_string(cells) + "-1-1") << "T3's class in no room with 1B";
  EXPECT_EQ(RowTexts()[6], "T:0") << "T4 needs no room";
}

// Without the no-room column the department's room-less classes are not
// counted: its cells stay, "-0" follows. Choosing no room keeps the columns.
TEST_F(DepartmentRoomsTest, ChoosingRoomColumnsShowsOnlyThemAndChoosingNoneKeepsThem) {
  StandardUnits();
  const int a1Row = model::OrderPositionOf(model::kRooms, s_.a1);
  const int a2Row = model::OrderPositionOf(model::kRooms, s_.a2);
  const int a3Row = model::OrderPositionOf(model::kRooms, s_.a3);
  Open(kUnitsSource, {0, a3Row});  // "-" and A3 clicked out
  EXPECT_EQ(reports::CurrentReportGrid().columnKeys, (std::vector<std::int16_t>{static_cast<std::int16_t>(s_.a1), static_cast<std::int16_t>(s_.a2)}));
  EXPECT_EQ(RowTexts()[2], "T:" + std::to_string(model::CellsPerWeek()) + "-0");
  for (const char* name : {"HazSelImpresion", "HazSelImpresion1"}) {
    OnDialog(name, [a1Row, a2Row](DialogDriver& d) {
      for (const int row : {a1Row, a2Row}) d.ClickRow(kRoomSelectionList, row);  // none chosen
      EXPECT_FALSE(d.Enabled(1));
      d.Click(2);
    });
  }
  Command(1621);
  EXPECT_EQ(reports::CurrentReportGrid().columnKeys.size(), 2u);
}

TEST_F(DepartmentRoomsTest, BlocksCountTheirSubjectsWeeklySessions) {
  fixtures::SetBlocks({BlockSpec{0, {EntryWords{s_.a1, s_.mat, s_.t1, {s_.g1A}}, EntryWords{s_.a2, s_.len, s_.t3, {s_.g1B}}}}});
  Open(kBlocksSource);
  EXPECT_EQ(platform::WindowTitle(Work()), "Totales de aulas (Bloques)");
  EXPECT_EQ(Count(s_.t1, s_.a1), 4);
  EXPECT_EQ(Count(s_.t3, s_.a2), 2);
}

// F9 on T3's row, F9 on the first department row: T3 joins T1 and T2, its
// emptied department goes and T4's becomes the second. Moving a teacher
// below the last department row opens a new last department.
TEST_F(DepartmentRoomsTest, MovingRowsRenumbersDepartmentsAndDropsEmptyOnes) {
  StandardUnits();
  Open();
  const int t = Teachers();
  model::Model().modifiedFlags = 0;
  Select(RowOf(s_.t3), s_.a1);
  Command(reports::kMoveRowCommand);
  EXPECT_EQ(reports::DepartmentRooms().pendingRow, 3);
  Select(2, s_.a1);
  Command(reports::kMoveRowCommand);
  EXPECT_EQ(Rows(), (std::vector<std::int16_t>{static_cast<std::int16_t>(s_.t1), static_cast<std::int16_t>(s_.t2),
                                               static_cast<std::int16_t>(s_.t3), static_cast<std::int16_t>(t),
                                               static_cast<std::int16_t>(s_.t4), static_cast<std::int16_t>(t + 1)}));
  EXPECT_EQ(Grouping(s_.t3), 1);
  EXPECT_EQ(Grouping(s_.t4), 2);
  EXPECT_NE(model::Model().modifiedFlags & model::kModifiedData, 0);
  EXPECT_EQ(Count(t, s_.a1), 2) << "T3's class now counts for the first department";

  Select(0, s_.a1);
  Command(reports::kMoveRowCommand);
  Select(static_cast<int>(Rows().size()) - 1, s_.a1);
  Command(reports::kMoveRowCommand);
  EXPECT_EQ(Rows().back(), t + 2);
  EXPECT_EQ(Rows()[Rows().size() - 2], s_.t1);
  EXPECT_EQ(Grouping(s_.t1), 3);
  EXPECT_EQ(reports::DepartmentRooms().pendingRow, reports::kNoPendingRow);
}

// T4's row header dragged onto T3's department row joins T3's department
// (T4's own, emptied, goes); a drag dropped on a cell leaves the move
// pending until F9 on the row chosen.
TEST_F(DepartmentRoomsTest, DraggingARowHeaderMovesTheRow) {
  StandardUnits();
  Open();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const auto header = [&g](int row) { return platform::Point{g.leftMargin / 2, g.topMargin + row * g.cellHeight + g.cellHeight / 2}; };
  platform::driver::MouseDown(Pane(), header(RowOf(s_.t4)));
  platform::driver::MoveMouse(Pane(), header(4), platform::mod::kLeftButton);
  EXPECT_TRUE(reports::DepartmentRooms().draggingRow);
  platform::driver::MouseUp(Pane(), header(4));
  EXPECT_FALSE(reports::DepartmentRooms().draggingRow);
  EXPECT_EQ(Rows()[4], s_.t4);
  EXPECT_EQ(Rows().size(), 6u);
  EXPECT_EQ(Grouping(s_.t4), 2);

  platform::driver::MouseDown(Pane(), header(RowOf(s_.t3)));
  platform::driver::MoveMouse(Pane(), header(1), platform::mod::kLeftButton);
  platform::driver::MouseUp(Pane(), {g.leftMargin + g.cellWidth, header(1).y});
  EXPECT_EQ(reports::DepartmentRooms().pendingRow, 3) << "dropped on a cell";
  Select(2, s_.a1);
  Command(reports::kMoveRowCommand);
  EXPECT_EQ(Rows()[2], s_.t3);
  EXPECT_EQ(Grouping(s_.t3), 1);
  EXPECT_EQ(reports::DepartmentRooms().pendingRow, reports::kNoPendingRow);
}

// The list of T1's department row in A1 holds the unit of T1 (not T0's);
// a narrow list ends its rows with "»".
TEST_F(DepartmentRoomsTest, TheDetailListHoldsTheUnitsBehindTheCellAndMarksRowsThatDoNotFit) {
  StandardUnits();
  fixtures::SetUnits({
      UnitSpec(kMonday1, {EntryWords{s_.a1, s_.mat, s_.t1, {s_.g1A}}, EntryWords{s_.a1, s_.len, s_.t2, {s_.g1B}}}),
      UnitSpec(kMonday1, {EntryWords{s_.a1, s_.mat, s_.t0, {s_.g1A}}}),
  });
  Open();
  Select(2, s_.a1);
  EXPECT_EQ(Listed(), std::vector<std::string>{"1"});
  EXPECT_EQ(reports::DepartmentRooms().teacherMarks[static_cast<std::size_t>(s_.t2)], 1) << "T2 shares the unit";
  const auto row = [](int columns) {
    reports::DepartmentRooms().listColumns = columns;
    platform::driver::RecordingCanvas recording(600, 40);
    platform::DrawItemInfo item;
    item.canvas = &recording.canvas();
    item.control = List();
    item.controlId = reports::kDepartmentRoomsListId;
    item.item = 0;
    item.rect = {0, 0, 600, 20};
    reports::DrawRoomTotalsListItem(item);
    std::vector<std::string> texts;
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    return texts;
  };
  const std::vector<std::string> narrow = row(4);
  ASSERT_FALSE(narrow.empty());
  EXPECT_EQ(narrow.back(), "»");
  const std::vector<std::string> wide = row(20);
  EXPECT_EQ(std::count(wide.begin(), wide.end(), "»"), 0);
  EXPECT_EQ(std::count(wide.begin(), wide.end(), "T2"), 1);
  ASSERT_GE(wide.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(wide.begin(), wide.begin() + 2), (std::vector<std::string>{"1", "1"}))
      << "Monday's first period counted from 1, as the units list shows it (0 0 is a unit not placed)";
}

// One entry from the list: the cursor on the room field (header, subject,
// teacher, room); a double click opens the chooser. To room 0 the fixed
// mark goes; between real rooms it stays; a multiple room chosen again
// loses it too.
TEST_F(DepartmentRoomsTest, OneEntryChangeClearsTheFixedRoomOnlyForNoRoomOrMultipleRooms) {
  struct Case {
    std::string what;
    int from;
    int to;
    bool fixedAfter;
  };
  model::ElementRecordAt(model::kRooms, s_.a2)[kRoomMaxClassesByte] = 3;
  for (const Case& c : {Case{"to a real room", s_.a1, s_.a3, true}, Case{"to room 0", s_.a1, 0, false},
                        Case{"the same multiple room again", s_.a2, s_.a2, false}}) {
    SCOPED_TRACE(c.what);
    fixtures::SetUnits({UnitSpec(kMonday1, {EntryWords{c.from, s_.mat | kFixedRoom, s_.t1, {s_.g1A}}})});
    Open();
    Select(0, c.from);
    ASSERT_EQ(Listed(), std::vector<std::string>{"1"});
    platform::SetListCurrent(List(), 0);
    platform::GiveFocus(List());
    reports::DepartmentRooms().listCursor = 1;  // the subject
    Command(reports::kRoomChangeCommand);
    EXPECT_EQ(Boxes().back(), "El cursor debe estar en un aula");
    reports::DepartmentRooms().listCursor = 3;
    const int to = c.to;
    OnDialog("ElijaDato", [to](DialogDriver& d) {
      d.ClickRow(kChooserList, model::OrderPositionOf(model::kRooms, to));
      d.Click(1);
    });
    platform::SendMsg(Work(), platform::CommandMessage(0, platform::notify::kListDoubleClick, List()));
    platform::DispatchPending();
    EXPECT_EQ(EntryRoomWord(1, 0), c.to);
    const int word1 = model::WordAt(model::EntriesOfUnitOrBlock(1, 6), 1);
    EXPECT_EQ((word1 & kFixedRoom) != 0, c.fixedAfter);
    EXPECT_EQ(Count(s_.t1, c.to), 1) << "counted again";
    platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
  }
}

// Both room choosers open on the rooms list's current room (A2 here), not
// on the class's own room A1; the choice cancelled changes nothing.
TEST_F(DepartmentRoomsTest, RoomChoosersOpenOnTheRoomsListsCurrentRoom) {
  fixtures::SetUnits({UnitSpec(kMonday1, {EntryWords{s_.a1, s_.mat, s_.t1, {s_.g1A}}})});
  model::SetListCursorOf(model::kRooms, model::OrderPositionOf(model::kRooms, s_.a2));
  Open();
  Select(0, s_.a1);
  auto opened = std::make_shared<std::vector<std::vector<int>>>();
  const auto cancel = [opened](DialogDriver& d) {
    opened->push_back(d.SelectedRows(kChooserList));
    d.Click(2);
  };
  OnDialog("ElijaDato", cancel);
  platform::GiveFocus(Work());
  Command(reports::kRoomChangeCommand);
  platform::SetListCurrent(List(), 0);
  platform::GiveFocus(List());
  reports::DepartmentRooms().listCursor = 3;
  OnDialog("ElijaDato", cancel);
  Command(reports::kRoomChangeCommand);
  const std::vector<int> atA2{model::OrderPositionOf(model::kRooms, s_.a2)};
  EXPECT_EQ(*opened, (std::vector<std::vector<int>>{atA2, atA2})) << "the whole cell's chooser, then the one entry's";
  EXPECT_EQ(EntryRoomWord(1, 0), s_.a1);
}

// The whole cell to A3: the unit whose room is marked at its cell stays
// and is no failure; one undo step brings every changed room back.
TEST_F(DepartmentRoomsTest, WholeCellChangeSkipsMarkedCellsAndIsOneUndoStep) {
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, s_.a3)), 0, 1, model::kMarkBang);
  fixtures::SetUnits({
      UnitSpec(kMonday1, {EntryWords{s_.a1, s_.mat, s_.t1, {s_.g1A}}}),
      UnitSpec(kMonday2, {EntryWords{s_.a1, s_.len, s_.t1, {s_.g1B}}}),
      UnitSpec(kMonday3, {EntryWords{s_.a1, s_.len, s_.t1, {s_.g1A}}}),
  });
  Open();
  Select(0, s_.a1);
  ASSERT_EQ(Listed(), (std::vector<std::string>{"1", "2", "3"}));
  const std::size_t shown = Boxes().size();
  ChangeCellTo(s_.a3);
  EXPECT_EQ(EntryRoomWord(1, 0), s_.a3);
  EXPECT_EQ(EntryRoomWord(2, 0), s_.a1) << "A3 carries '!' on Monday 2";
  EXPECT_EQ(EntryRoomWord(3, 0), s_.a3);
  EXPECT_EQ(Boxes().size(), shown) << "a marked cell is no failure";
  EXPECT_EQ(Count(s_.t1, s_.a3), 2);
  ASSERT_EQ(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(EntryRoomWord(1, 0), s_.a1);
  EXPECT_EQ(EntryRoomWord(3, 0), s_.a1);
}

// A3 is busy at Monday 1: the class keeps its room and the user is told.
TEST_F(DepartmentRoomsTest, AWholeCellChangeThatCannotBeMadeIsReported) {
  fixtures::SetUnits({
      UnitSpec(kMonday1, {EntryWords{s_.a1, s_.mat, s_.t1, {s_.g1A}}}),
      UnitSpec(kMonday1, {EntryWords{s_.a3, s_.len, s_.t4, {s_.g1B}}}),
  });
  Open();
  Select(0, s_.a1);
  ChangeCellTo(s_.a3);
  EXPECT_EQ(EntryRoomWord(1, 0), s_.a1);
  EXPECT_EQ(Boxes().back(),
            "No han podido asignarse todas por sobrepasarse aulas múltiples o estar el aula en en el bloque o unidad.");
}

// The first block (four common days) has A3 already at the same sessions:
// its rules forbid a second class there, so it keeps its room without a
// message; the second block takes A3.
TEST_F(DepartmentRoomsTest, BlocksKeepTheirRoomWhereTheirRulesForbidTheNewOne) {
  fixtures::SetBlocks({
      BlockSpec{4, {EntryWords{s_.a1, s_.mat, s_.t1, {s_.g1A}}, EntryWords{s_.a3, s_.len, s_.t2, {s_.g1B}}}},
      BlockSpec{0, {EntryWords{s_.a1, s_.len, s_.t1, {s_.g1B}}}},
  });
  Open(kBlocksSource);
  Select(0, s_.a1);
  const std::size_t shown = Boxes().size();
  ChangeCellTo(s_.a3);
  EXPECT_EQ(fixtures::ReadEntries(model::EntriesOfUnitOrBlock(1, 4))[0].room, s_.a1);
  EXPECT_EQ(fixtures::ReadEntries(model::EntriesOfUnitOrBlock(2, 4))[0].room, s_.a3);
  EXPECT_EQ(Boxes().size(), shown);
}

TEST_F(DepartmentRoomsTest, WholeCellChangeNeedsACellWithClasses) {
  StandardUnits();
  Open();
  Select(0, s_.a2);
  platform::GiveFocus(Work());
  Command(reports::kRoomChangeCommand);
  EXPECT_EQ(Boxes().back(), "El cursor debe estar en una casilla no vacía");
}

}  // namespace
}  // namespace apptest
