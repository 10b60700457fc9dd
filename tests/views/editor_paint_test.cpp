// The painting of the editor's grids on a recording canvas: cell colours by
// unit cluster and by the colour mode, marks, the days over a group's
// maximum of difficult classes, the double line before the afternoon, the
// split marker, the gap time of a teacher and the second timetable that
// follows the cursor unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/recording_canvas.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "ui/colour_schemes.h"
#include "views/editor_grid_paint.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/search_dialogs.h"

using namespace fixtures;
using platform::driver::DrawnText;
using platform::driver::RecordingCanvas;

namespace {

constexpr int kLabel = 9;
constexpr int kHeader = 48;
constexpr int kCellW = 40;
constexpr int kCellH = 18;

// Five days of six periods, the afternoon from the fourth. ANA teaches MAT
// to 1A on Monday at period 0 and Thursday at period 2 (two units of one
// cluster, tied by a relation word) and LEN to 1B on Tuesday at period 1, a unit split with an
// unplaced fourth unit; LUI teaches LEN to 1B on Wednesday at period 3 in
// room A1.
struct EditorSchool {
  int math, language, groupA, groupB, room, ana, luis;
};

EditorSchool BuildEditorSchool() {
  NewSchool(5, 6, 4);
  EditorSchool s{};
  s.math = AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.language = AddElement(model::kSubjects, "LEN", "Lengua");
  s.groupA = AddGroup("1A");
  s.groupB = AddGroup("1B");
  s.room = AddElement(model::kRooms, "A1", "Aula 1");
  s.ana = AddElement(model::kTeachers, "ANA", "Ana");
  s.luis = AddElement(model::kTeachers, "LUI", "Luis");
  SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, s.math, s.ana, {s.groupA}}}, 0, -1, {2}),
            UnitSpec(model::MakePlacement(3, 2), {{0, s.math, s.ana, {s.groupA}}}, 0, -1, {1}),
            UnitSpec(model::MakePlacement(1, 1), {{0, s.language, s.ana, {s.groupB}}}, 0, -1, {0x8000 | 4}),
            UnitSpec(model::kNotPlaced, {{0, s.language, s.ana, {s.groupB}}}, 0, -1, {0x8000 | 3}),
            UnitSpec(model::MakePlacement(2, 3), {{s.room, s.language, s.luis, {s.groupB}}})});
  return s;
}

class EditorPaint : public KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    preferences_ = services::ShellState().preferences;
    tables_ = services::ShellState().colourTables;
    school_ = BuildEditorSchool();
    for (int i = 0; i < ui::kColourTableEntries; ++i) {
      services::WriteU32(&services::ShellState().colourTables[4 * i], 0x00102030u + 0x00010101u * static_cast<unsigned>(i));
    }
    ui::SelectColourTable(0);
    for (int byte : {views::kPrefCellColourMode, views::kPrefEditorView, views::kPrefRoomsByTeacher,
                     views::kPrefHighlightSameGroups, views::kPrefTableTextColours}) {
      services::pref::SetByte(byte, 0);
    }
    views::EditorState& e = views::Editor();
    e = views::EditorState{};
    e.geometry = {kLabel, kHeader, kCellW, kCellH, kLabel, kHeader, kCellW, kCellH, 8};
    e.visibleDays = 5;
    e.visibleRows = 6;
    e.hitRowLimit = 6;
  }
  void TearDown() override {
    views::Editor() = views::EditorState{};
    services::ShellState().preferences = preferences_;
    services::ShellState().colourTables = tables_;
    KeptModelTest::TearDown();
  }

  // The cursor on (day, period) of the element, as the active grid.
  void Cursor(int kind, int element, int day, int period) {
    views::EditorState& e = views::Editor();
    e.currentKind = kind;
    e.currentElement = element;
    e.cursorColumn = day;
    e.cursorRow = period;
    e.cursorDay = day;
    e.cursorPeriod = period;
  }

  void Paint(int kind, int element, int reference, int role) {
    canvas_ = std::make_unique<RecordingCanvas>(kLabel + 5 * kCellW + 40, kHeader + 7 * kCellH + 20);
    views::PaintElementGrid(element, kind, canvas_->canvas(), reference, role, platform::kNoWindow);
  }

  // The background of a cell, read next to its top left corner.
  platform::ColourRef CellColour(int day, int period) const {
    return canvas_->Image().PixelAt(kLabel + kCellW * day + 3, kHeader + kCellH * period + 3);
  }
  static platform::ColourRef Entry(int i) { return ui::ColourTableEntry(0, i); }

  std::vector<std::string> TextsIn(int day, int period) const {
    const platform::Rect cell{kLabel + kCellW * day, kHeader + kCellH * period, kLabel + kCellW * (day + 1),
                              kHeader + kCellH * (period + 1)};
    std::vector<std::string> texts;
    for (const DrawnText& t : canvas_->Texts()) {
      const int x = (t.rect.left + t.rect.right) / 2;
      const int y = (t.rect.top + t.rect.bottom) / 2;
      if (x > cell.left && x < cell.right && y > cell.top && y < cell.bottom) texts.push_back(t.text);
    }
    return texts;
  }

  EditorSchool school_{};
  std::unique_ptr<RecordingCanvas> canvas_;
  decltype(services::ShellStateData::preferences) preferences_{};
  decltype(services::ShellStateData::colourTables) tables_{};
};

TEST_F(EditorPaint, UnitsOfOneClusterShareTheirBackgroundAndTheCursorClusterTakesColourZero) {
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  model::NumberUnitClusters();
  Cursor(model::kTeachers, school_.ana, 1, 1);
  Paint(model::kTeachers, school_.ana, 3, views::kRoleActive);
  EXPECT_EQ(CellColour(0, 0), CellColour(3, 2));
  EXPECT_NE(CellColour(0, 0), Entry(0));
  EXPECT_NE(CellColour(0, 0), CellColour(2, 2));  // a free cell has colour 6
  EXPECT_EQ(CellColour(2, 2), Entry(6));
  EXPECT_EQ(CellColour(1, 1), Entry(0));
  EXPECT_EQ(TextsIn(0, 0), std::vector<std::string>{"1A"});

  // On the first unit the whole cluster takes the cursor's colour, unless
  // "No cambiar fondo cursor".
  Cursor(model::kTeachers, school_.ana, 0, 0);
  Paint(model::kTeachers, school_.ana, 1, views::kRoleActive);
  EXPECT_EQ(CellColour(3, 2), Entry(0));
  services::pref::SetByte(views::kPrefCellColourMode, views::kColourModeKeepCursor);
  Paint(model::kTeachers, school_.ana, 1, views::kRoleActive);
  EXPECT_NE(CellColour(0, 0), Entry(0));
  EXPECT_EQ(CellColour(0, 0), CellColour(3, 2));
}

// The other classes of the cursor unit's cluster stand on the cursor's
// background: they are written in the cursor's text colour, as the cursor
// cell is, so that they read as classes and not as free cells.
TEST_F(EditorPaint, TheCursorClustersOtherClassesAreWrittenInTheCursorsTextColour) {
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  model::NumberUnitClusters();
  const auto kept = services::ShellState().cursorTextColours;
  services::ShellState().cursorTextColours.fill(platform::Rgb(255, 255, 255));
  Cursor(model::kTeachers, school_.ana, 0, 0);
  Paint(model::kTeachers, school_.ana, 1, views::kRoleActive);
  services::ShellState().cursorTextColours = kept;
  ASSERT_EQ(CellColour(3, 2), Entry(0));
  for (const DrawnText& t : canvas_->Texts()) {
    const int x = (t.rect.left + t.rect.right) / 2;
    const int y = (t.rect.top + t.rect.bottom) / 2;
    const bool sibling = x > kLabel + 3 * kCellW && x < kLabel + 4 * kCellW && y > kHeader + 2 * kCellH && y < kHeader + 3 * kCellH;
    const bool other = x > kLabel + kCellW && x < kLabel + 2 * kCellW && y > kHeader + kCellH && y < kHeader + 2 * kCellH;
    if (sibling) {
      EXPECT_EQ(t.textColour, platform::Rgb(255, 255, 255)) << t.text;
    }
    if (other) {
      EXPECT_EQ(t.textColour, 0u) << t.text;
    }
  }
  EXPECT_EQ(TextsIn(3, 2), std::vector<std::string>{"1A"});
  EXPECT_EQ(TextsIn(1, 1), std::vector<std::string>{"1B"});
}

TEST_F(EditorPaint, WithoutColoursCellsTakeWindowColoursAndTheCursorHighlight) {
  services::pref::SetByte(views::kPrefCellColourMode, 4);
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  Cursor(model::kGroups, school_.groupA, 0, 0);
  Paint(model::kGroups, school_.groupA, 1, views::kRoleActive);
  EXPECT_EQ(CellColour(0, 1), platform::SystemColour(platform::SysColour::Window));
  EXPECT_EQ(CellColour(3, 3), platform::SystemColour(platform::SysColour::Window));
  EXPECT_EQ(CellColour(0, 0), platform::SystemColour(platform::SysColour::Highlight));
  EXPECT_EQ(TextsIn(0, 0), std::vector<std::string>{"MAT"});
}

TEST_F(EditorPaint, PeriodsWithoutClassesMarksAndTheDifficultDays) {
  model::Parameters()[model::kPeriodLabel2Offset + 5] = '-';
  std::uint8_t* record = model::ElementRecordAt(model::kGroups, school_.groupB);
  std::uint8_t* grid = model::AvailabilityGrid(record);
  model::SetGridMark(grid, 4, 0, model::kMarkQuestion);
  model::SetGridMark(grid, 4, 1, model::kMarkBang);
  model::SetGridMark(grid, 4, 2, model::kMarkNo);
  record[147] = 1;  // at most one difficult class a day
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  model::Working().base.groupDayCounts[8 * static_cast<std::size_t>(school_.groupB) + 3] = 2;
  Cursor(model::kGroups, school_.groupB, 0, 0);
  Paint(model::kGroups, school_.groupB, 0, views::kRoleActive);
  EXPECT_EQ(CellColour(3, 5), Entry(7));
  EXPECT_EQ(CellColour(0, 5), Entry(7));
  EXPECT_EQ(TextsIn(4, 0), std::vector<std::string>{"?"});
  EXPECT_EQ(TextsIn(4, 1), std::vector<std::string>{"!"});
  EXPECT_EQ(TextsIn(4, 2), std::vector<std::string>{"N"});
  std::vector<int> lColumns;
  for (const DrawnText& t : canvas_->Texts()) {
    if (t.text == "L") lColumns.push_back((t.rect.left - kLabel) / kCellW);
  }
  EXPECT_EQ(lColumns, std::vector<int>{3});
}

TEST_F(EditorPaint, TheDoubleLineStandsBeforeTheFirstAfternoonPeriod) {
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  struct Case {
    int firstRow;
    int rows;
    int answer;
  };
  // The afternoon starts at period 3 (the fourth); from that row on nothing
  // is drawn twice.
  for (const Case c : {Case{0, 6, 2}, Case{1, 5, 2}, Case{3, 3, -1}, Case{0, 3, -1}}) {
    RecordingCanvas recording(400, 300);
    EXPECT_EQ(views::DrawGridLines(recording.canvas(), kLabel, kHeader, kCellW, kCellH, 5, c.rows, 0, c.firstRow, -1, false),
              c.answer)
        << c.firstRow << " " << c.rows;
    if (c.answer >= 0) {
      const int y = kHeader + kCellH * (c.answer + 1 - c.firstRow);
      EXPECT_EQ(recording.Image().PixelAt(kLabel + 5, y), recording.Image().PixelAt(kLabel + 5, y - 1));
      EXPECT_NE(recording.Image().PixelAt(kLabel + 5, y), recording.Image().PixelAt(kLabel + 5, y + 1));
    }
  }
}

TEST_F(EditorPaint, SplitUnitsEndInTheMarkerOfTheModelHeader) {
  services::pref::SetByte(views::kPrefEditorView, views::kMarkSplitUnits);
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  Cursor(model::kGroups, school_.groupB, 0, 0);
  struct Case {
    std::uint8_t header668;
    std::string text;
  };
  for (const Case& c : {Case{0, "LEN*"}, Case{0x0B, "LEN!"}}) {
    model::Model().header[668] = c.header668;
    Paint(model::kGroups, school_.groupB, 0, views::kRoleActive);
    EXPECT_EQ(TextsIn(1, 1), std::vector<std::string>{c.text});
    EXPECT_EQ(TextsIn(2, 3), std::vector<std::string>{"LEN"});  // not split
  }
}

TEST_F(EditorPaint, TeacherGapTimeStopsAt99Hours59Minutes) {
  // Periods of nearly a day: a teacher with classes at periods 0 and 2 of
  // every day has a gap of 23 hours 58 minutes a day.
  for (int p = 0; p < 6; ++p) {
    const int start = p == 0 ? 0 : p == 1 ? 1 : 1439;
    const int end = p == 0 ? 1 : p == 1 ? 1439 : 1440;
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, start);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, end);
  }
  std::vector<UnitSpec> units;
  for (int d = 0; d < 5; ++d) {
    for (int p : {0, 2}) units.push_back(UnitSpec(model::MakePlacement(d, p), {{0, school_.math, school_.luis, {school_.groupA}}}));
  }
  SetUnits(units);
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  views::Editor().gapMinutes = 1;
  views::Editor().gapMinutesBox = {100, 200, 160, 218};
  Cursor(model::kTeachers, school_.luis, 0, 0);
  Paint(model::kTeachers, school_.luis, 0, views::kRoleActive);
  EXPECT_EQ(canvas_->Containing(":").size(), 1u);
  ASSERT_FALSE(canvas_->Containing("99:59").empty());
}

TEST_F(EditorPaint, TheOtherGridFollowsTheCursorUnit) {
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  struct Case {
    int kind;
    int element;
    int unit;
    std::uint8_t roomsByTeacher;
    int secondKind;
    int second;
  };
  // A teacher shows the unit's group; a room its group with "Horario aulas
  // grupos" (byte 0), else its teacher; a group the teacher of the class.
  for (const Case& c : {Case{model::kTeachers, school_.ana, 1, 0, model::kGroups, school_.groupA},
                        Case{model::kRooms, school_.room, 5, 0, model::kGroups, school_.groupB},
                        Case{model::kRooms, school_.room, 5, 1, model::kTeachers, school_.luis},
                        Case{model::kGroups, school_.groupB, 5, 0, model::kTeachers, school_.luis}}) {
    services::pref::SetByte(views::kPrefRoomsByTeacher, c.roomsByTeacher);
    int kind = -1;
    int element = 0;
    EXPECT_TRUE(views::ChooseSecondTimetable(c.unit, c.kind, c.element, kind, element));
    EXPECT_EQ(kind, c.secondKind) << c.kind << " " << c.unit;
    EXPECT_EQ(element, c.second) << c.kind << " " << c.unit;
    EXPECT_FALSE(views::ChooseSecondTimetable(c.unit, c.kind, c.element, kind, element));
  }
  // Pinned, the other grid keeps the pinned timetable.
  views::Editor().pinned = true;
  EXPECT_NE(views::SecondGridBusy(), 0);
}

TEST_F(EditorPaint, ChainCellsCoverTheLineBetweenThemWhenAsked) {
  // A chain of two LUI units on Friday, periods 0 and 1.
  SetUnits({UnitSpec(model::MakePlacement(4, 0), {{0, school_.math, school_.luis, {school_.groupA}}}, 0, 2),
            UnitSpec(model::MakePlacement(4, 1), {{0, school_.math, school_.luis, {school_.groupA}}}, 0, 1)});
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  model::NumberUnitClusters();
  Cursor(model::kTeachers, school_.luis, 0, 3);
  const int x = kLabel + kCellW * 4 + 3;
  const int line = kHeader + kCellH;  // between periods 0 and 1
  Paint(model::kTeachers, school_.luis, 0, views::kRoleActive);
  EXPECT_NE(canvas_->Image().PixelAt(x, line), CellColour(4, 0));
  services::pref::SetByte(views::kPrefEditorView, views::kJoinChainCells);
  Paint(model::kTeachers, school_.luis, 0, views::kRoleActive);
  EXPECT_EQ(canvas_->Image().PixelAt(x, line), CellColour(4, 0));
  EXPECT_EQ(CellColour(4, 1), CellColour(4, 0));
  // The line below the chain stays.
  EXPECT_NE(canvas_->Image().PixelAt(x, line + kCellH), CellColour(4, 1));
}

TEST_F(EditorPaint, AMultipleGroupsCountOutsideItsLimitsIsHighlighted) {
  const int extra = MakeMultipleGroup(school_.groupA, 2);
  model::GroupRecord(school_.groupA)[151] = 30;  // no first free count
  model::SetGridCount(model::GroupRecord(extra), 0, 0, 2);  // at least two classes on Monday at period 0
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  ASSERT_EQ(model::MultipleGroupFirstFreeCount(school_.groupA), -1);
  ASSERT_EQ(views::ElementCellValue(model::kGroups, school_.groupA, 0, 0), 1);
  ASSERT_EQ(views::ElementCellValue(model::kGroups, school_.groupA, 3, 2), 1);
  EXPECT_TRUE(views::CountOutOfLimits(model::kGroups, school_.groupA, 1, 0, 0));
  EXPECT_FALSE(views::CountOutOfLimits(model::kGroups, school_.groupA, 2, 0, 0));
  EXPECT_TRUE(views::CountOutOfLimits(model::kGroups, school_.groupA, 3, 3, 2));  // above its two parts
  EXPECT_FALSE(views::CountOutOfLimits(model::kGroups, school_.groupB, 0, 0, 0));  // an ordinary group
  Cursor(model::kGroups, school_.groupA, 4, 5);
  Paint(model::kGroups, school_.groupA, 0, views::kRoleActive);
  EXPECT_EQ(CellColour(0, 0), platform::SystemColour(platform::SysColour::Highlight));
  EXPECT_NE(CellColour(3, 2), platform::SystemColour(platform::SysColour::Highlight));
}

TEST_F(EditorPaint, AMultipleGroupsCellListsItsClassesByTheGroupView) {
  const int extra = MakeMultipleGroup(school_.groupA, 2);
  SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, school_.math, school_.ana, {school_.groupA}}}),
            UnitSpec(model::MakePlacement(0, 0), {{0, school_.language, 0, {school_.groupA}}})});
  model::SetGridCount(model::GroupRecord(extra), 0, 0, 1);  // at least one class there
  Loaded loaded(true, 2);
  ASSERT_EQ(loaded.result, 0);
  ASSERT_EQ(views::ElementCellValue(model::kGroups, school_.groupA, 0, 0), 2);
  ASSERT_EQ(model::GetGroupExtraCell(school_.groupA, 0), 1);
  using Lines = std::vector<std::string>;
  struct Case {
    int view;
    int maxLines;
    Lines lines;
  };
  const Case cases[] = {
      {views::kGroupViewFirstSubject | views::kGroupViewNumber, 3, {"2", "MAT", "LEN"}},
      {views::kGroupViewFirstTeacher, 3, {"ANA", "S.PR."}},
      {views::kGroupViewFirstSubject | views::kGroupViewNumber | views::kGroupViewMinimum, 2, {"1-2", "MAT+"}},
      {views::kGroupViewFirstTeacher, 1, {"ANA+"}},
      {views::kGroupViewMinimum | views::kGroupViewNumber, 3, {"1-2"}},
      {views::kGroupViewNumber, 3, {"2"}},
  };
  for (const Case& c : cases) {
    services::pref::SetByte(views::kPrefGroupView, c.view);
    EXPECT_EQ(views::MultipleGroupCellLines(school_.groupA, 0, 0, 2, c.maxLines), c.lines) << c.view << " " << c.maxLines;
  }
  // A free cell without a minimum shows nothing.
  EXPECT_TRUE(views::MultipleGroupCellLines(school_.groupA, 1, 0, 0, 3).empty());
  // The grid writes the lines into the cell.
  services::pref::SetByte(views::kPrefGroupView, views::kGroupViewFirstSubject);
  Cursor(model::kGroups, school_.groupA, 4, 5);
  Paint(model::kGroups, school_.groupA, 0, views::kRoleActive);
  EXPECT_EQ(TextsIn(0, 0), Lines{"MAT+"});  // one line fits the cell
}

}  // namespace
