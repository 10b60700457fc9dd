// The week grid of an element painted into an image: cell colours by mark,
// the colours switched off, the run of marked periods and the cell lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/testing/recording_canvas.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/colour_schemes.h"
#include "ui/element_week_grid.h"
#include "ui/element_week_grid_lines.h"
#include "ui/field_value_painter.h"

using namespace fixtures;

namespace {

constexpr int kCell = 30;

// Entry n of the selected colour table: a distinct grey-blue per entry.
platform::ColourRef SlotColour(int slot) { return 0x100000u * static_cast<unsigned>(slot + 1) + 0x40; }

class WeekGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NewSchool(5, 6, 4);
    // The colour set holds other colours: the cells take the table's.
    services::ShellState().activeColourSet.fill(0);
    ui::SelectColourTable(2);
    auto& tables = services::ShellState().colourTables;
    for (int slot = 0; slot < 8; ++slot) {
      const platform::ColourRef c = SlotColour(slot);
      for (int i = 0; i < 4; ++i) tables[4 * (2 * 64 + slot) + i] = static_cast<std::uint8_t>(c >> (8 * i));
    }
    teacher_ = AddElement(model::kTeachers, "ANA", "Ana");
    ui::WeekGridView& v = ui::WeekGrid();
    v = ui::WeekGridView{};
    v.left = 20;
    v.top = 4;
    v.cellWidth = kCell;
    v.cellHeight = kCell;
    v.days = 5;
    v.rows = 6;
    v.kind = model::kTeachers;
    v.element = teacher_;
  }
  void TearDown() override {
    services::pref::SetByte(services::pref::kColourAssociation + model::kTeachers, 0);
    ui::SelectColourTable(0);
  }

  // Paints into a fresh image; the colour of a cell near its top left corner.
  platform::ColourRef Painted(int mode, const void* data, int day, int period) {
    image_ = platform::Bitmap(20 + 6 * kCell, 10 + 7 * kCell);
    platform::Canvas canvas = platform::CanvasOnBitmap(image_);
    ui::PaintElementWeekGrid(canvas, mode, data);
    return image_.PixelAt(20 + day * kCell + 3, 4 + period * kCell + 3);
  }
  std::uint8_t* Grid() { return model::AvailabilityGrid(model::TeacherRecord(teacher_)); }

  int teacher_ = 0;
  platform::Bitmap image_;
};

TEST_F(WeekGridTest, CellsTakeTheColourOfTheirMark) {
  model::SetGridMark(Grid(), 1, 0, model::kMarkQuestion);
  model::SetGridMark(Grid(), 2, 0, model::kMarkBang);
  model::SetGridMark(Grid(), 3, 0, model::kMarkNo);
  model::SetCellTableEntry(4, 0, -1);
  const struct {
    int day;
    int slot;
  } cases[] = {{0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(Painted(ui::kGridElementMarks, nullptr, c.day, 0), SlotColour(c.slot)) << c.day;
    EXPECT_EQ(ui::CellColourIndex(c.day, 0, ui::kGridElementMarks, nullptr), c.slot);
  }
  const std::filesystem::path dir = ::testing::TempDir();
  EXPECT_TRUE(image_.SavePng(dir / "week_grid.png"));
  // The colours switched off for the kind: every cell in the window colours.
  services::pref::SetByte(services::pref::kColourAssociation + model::kTeachers, 0x40);
  const platform::ColourRef window = platform::SystemColour(platform::SysColour::Window);
  for (const auto& c : cases) EXPECT_EQ(Painted(ui::kGridElementMarks, nullptr, c.day, 0), window) << c.day;
}

TEST_F(WeekGridTest, ARunBackwardsFromTheFirstAfternoonPeriodStaysInTheAfternoon) {
  for (int p = 0; p < 6; ++p) model::SetGridMark(Grid(), 0, p, model::kMarkQuestion);
  ui::WeekGridView& v = ui::WeekGrid();
  v.paneGrid = Grid();
  v.runIndicator = -(0 * 6 + 3 + 1);  // Monday's fourth period, towards earlier periods
  image_ = platform::Bitmap(20 + 6 * kCell, 10 + 7 * kCell);
  platform::Canvas canvas = platform::CanvasOnBitmap(image_);
  ui::PaintPreferenceRun(canvas);
  EXPECT_EQ(image_.PixelAt(20 + 3, 4 + 3 * kCell + 3), 0x0000FFu);     // the indicated cell red
  EXPECT_EQ(image_.PixelAt(20 + 3, 4 + 2 * kCell + 3), SlotColour(5));  // the morning's "?" as it is
  v.runIndicator = 1 + 4;  // Monday's fifth period onwards: the sixth is green
  ui::PaintPreferenceRun(canvas);
  EXPECT_EQ(image_.PixelAt(20 + 3, 4 + 5 * kCell + 3), 0x00FF00u);
}

TEST(WeekGridLines, AListLongerThanTheCellEndsInPlus) {
  EXPECT_EQ(ui::FitCellLines({"ANA", "LUI", "PEP"}, 2), (std::vector<std::string>{"ANA", "LUI+"}));
  EXPECT_EQ(ui::FitCellLines({"ANA", "LUI"}, 2), (std::vector<std::string>{"ANA", "LUI"}));
  EXPECT_TRUE(ui::FitCellLines({"ANA"}, 0).empty());
}

// A two-line grid of five days and six periods on the element, its cells
// 60 pixels wide and `cellHeight` high, lines of 16 pixels.
void ShowTwoLineGrid(int kind, int element, int cellHeight) {
  ui::WeekGridView& v = ui::WeekGrid();
  v = ui::WeekGridView{};
  v.cellWidth = 60;
  v.cellHeight = cellHeight;
  v.lineHeight = 16;
  v.days = 5;
  v.rows = 6;
  v.twoLines = true;
  v.kind = kind;
  v.element = element;
}

// A multiple room's cell in the two-line preference pane lists the
// teachers of its classes; with the rooms' count option the cell's count of
// classes comes first, on a line of its own.
TEST(WeekGridLists, AMultipleRoomCountsItsClassesAboveTheListWhenAsked) {
  const MultipleRoomSchool r = NewMultipleRoomSchool();
  SetTwoLinkedClassesInMultipleRoom(r);
  constexpr int kRoomDisplayOptions = 0x98;
  ShowTwoLineGrid(model::kRooms, r.multiple, 64);
  const struct {
    int options;
    std::vector<std::string> lines;
  } cases[] = {{0x02, {"ABC"}}, {0x03, {"1", "ABC"}}};
  for (const auto& c : cases) {
    services::pref::SetByte(kRoomDisplayOptions, static_cast<std::uint8_t>(c.options));
    platform::driver::RecordingCanvas recording(400, 450);
    ui::PaintElementWeekGrid(recording.canvas(), ui::kGridPreferencePane, nullptr);
    // Monday's second period: the cell's text lines above its mark line.
    const int top = 64 + 1;
    const int markLine = 2 * 64 - 16;
    std::vector<std::string> lines;
    for (const auto& t : recording.Texts()) {
      if (t.rect.left == 1 && t.rect.top >= top && t.rect.top < markLine) lines.push_back(t.text);
    }
    EXPECT_EQ(lines, c.lines) << c.options;
  }
  services::pref::SetByte(kRoomDisplayOptions, 0);
}

// The text lines of Monday's second period above its mark line, in a
// two-line preference pane of cells 64 pixels high on the element.
std::vector<std::string> ListedLines(int kind, int element) {
  ShowTwoLineGrid(kind, element, 64);
  platform::driver::RecordingCanvas recording(400, 450);
  ui::PaintElementWeekGrid(recording.canvas(), ui::kGridPreferencePane, nullptr);
  std::vector<std::string> lines;
  for (const auto& t : recording.Texts()) {
    if (t.rect.left == 1 && t.rect.top >= 64 + 1 && t.rect.top < 2 * 64 - 16) lines.push_back(t.text);
  }
  return lines;
}

// A class is the run of entries up to the one with the group list: a
// group's cell lists the subjects of the whole class, and a multiple room
// lists the class's group for an entry before the group list.
TEST(WeekGridLists, CellListsTakeTheWholeClass) {
  constexpr int kGroupDisplayOptions = 0x71;
  constexpr int kRoomDisplayOptions = 0x98;
  MultipleRoomSchool r = NewMultipleRoomSchool();
  const int language = AddElement(model::kSubjects, "LEN", "Lengua");
  SetUnits({UnitSpec(model::MakePlacement(0, 1), {{0, r.s.subject, r.teacher, {}}, {0, language, r.teacher, {r.s.groupA}}}),
            UnitSpec(model::MakePlacement(0, 1), {{r.multiple, r.s.subject, r.teacher, {}}, {0, language, r.teacher, {r.s.groupB}}})});
  services::pref::SetByte(kGroupDisplayOptions, 0x02);  // the subjects of a group's classes
  EXPECT_EQ(ListedLines(model::kGroups, r.s.groupA), (std::vector<std::string>{"MAT", "LEN"}));
  services::pref::SetByte(kGroupDisplayOptions, 0);
  services::pref::SetByte(kRoomDisplayOptions, 0x04);  // the groups of a multiple room's classes
  EXPECT_EQ(ListedLines(model::kRooms, r.multiple), (std::vector<std::string>{"1B"}));
  services::pref::SetByte(kRoomDisplayOptions, 0);
}

// The days-and-hours grid listing the classes names its element at the top
// left; the other grids do not.
TEST(WeekGridLists, TheDaysAndHoursGridInTwoLinesNamesItsElement) {
  const MultipleRoomSchool r = NewMultipleRoomSchool();
  ShowTwoLineGrid(model::kTeachers, r.teacher, 40);
  ui::WeekGrid().top = 20;
  for (const int mode : {ui::kGridDaysHours, ui::kGridPreferencePane}) {
    platform::driver::RecordingCanvas recording(400, 300);
    ui::PaintElementWeekGrid(recording.canvas(), mode, nullptr);
    const auto titles = recording.Containing("Horario de ");
    if (mode != ui::kGridDaysHours) {
      EXPECT_TRUE(titles.empty());
      continue;
    }
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].rect.top, 2);
    EXPECT_EQ(titles[0].rect.left, 15 * services::ShellState().fonts.fixedCharWidth);
    EXPECT_NE(titles[0].text.find("Horario de "), std::string::npos);
    EXPECT_GT(titles[0].text.size(), std::string("Horario de ").size());
  }
}

// The grid of a unit's chain: each of two linked classes on Monday's second
// and third periods marks the side where the other lies.
TEST(WeekGridLists, LinkedClassesMarkTheSideOfTheirChain) {
  const MultipleRoomSchool r = NewMultipleRoomSchool();
  SetTwoLinkedClassesInMultipleRoom(r);
  ShowTwoLineGrid(model::kTeachers, r.teacher, 40);
  const ui::UnitChainCells chain{0, nullptr, 0, 1};
  platform::driver::RecordingCanvas recording(400, 300);
  ui::PaintElementWeekGrid(recording.canvas(), ui::kGridUnitChain, &chain);
  std::vector<int> rows;  // the heights of the horizontal lines inside cells
  for (const auto& line : recording.Lines()) {
    if (line.from.y == line.to.y && line.from.x == 1 && line.from.y % 40 != 0) rows.push_back(line.from.y);
  }
  EXPECT_EQ(rows, (std::vector<int>{2 * 40 - 1, 2 * 40 + 1}));  // the bottom of period 1, the top of period 2
}

}  // namespace

namespace {

TEST(FieldControls, TextsAndColoursOfTheFieldControls) {
  NewSchool(5, 6, 4);
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  model::GroupRecord(a)[148] = 5;
  model::GroupRecord(a)[151] = 252;
  const ui::FieldControlText multiple = ui::FieldControlTextOf(model::kGroups, a, 43);
  EXPECT_EQ(multiple.text, "S\xED:  5-252");
  EXPECT_EQ(multiple.colour, ui::FieldColour::kSet);
  EXPECT_EQ(ui::FieldControlTextOf(model::kGroups, b, 43).text, "No");
  EXPECT_EQ(ui::FieldControlTextOf(model::kGroups, b, 43).colour, ui::FieldColour::kNone);
  const ui::FieldControlText tutor = ui::FieldControlTextOf(model::kGroups, b, 40);
  EXPECT_EQ(tutor.text, "No");
  EXPECT_EQ(tutor.companionId, 202);
  EXPECT_EQ(tutor.companion, "0-0");
}

}  // namespace
