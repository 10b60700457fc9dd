// The mixed-classes window as the user works with it: opened from
// "Resultados" on the groups chosen, the sums and teachers of its cells and
// the categories of the current cell's units, a change of the chosen groups,
// the green and blue cells chosen in the days-and-hours window and their
// running totals, the summary by cells and the print.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "editor_fixture.h"
#include "editors/days_hours.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/group_value.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::WindowHandle;
using platform::driver::DialogDriver;
using apptest::At;

constexpr int kSelectionGroupList = 200;  // of the element selection dialog
constexpr platform::ColourRef kGreenCellColour = platform::Rgb(0, 255, 0);

// Five days: groups 1A and 1B of value 0.5, 2A of value 1.0
// and 2B; teachers ANA, LUI and PEP after the "no teacher" element.
struct MixedSchool {
  int mat;
  int g1a, g1b, g2a, g2b;
  int ana, lui, pep;
};

MixedSchool NewMixedSchool(int periods) {
  fixtures::NewSchool(5, periods, periods + 1);
  MixedSchool s{};
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.g1a = fixtures::AddGroup("1A");
  s.g1b = fixtures::AddGroup("1B");
  s.g2a = fixtures::AddGroup("2A");
  s.g2b = fixtures::AddGroup("2B");
  fixtures::AddElement(model::kTeachers, "---", "Sin profesor");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  s.pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
  model::SetGroupValue(s.g1a, 0.5f);
  model::SetGroupValue(s.g1b, 0.5f);
  model::SetGroupValue(s.g2a, 1.0f);
  return s;
}

class MixedClassesTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    NewWeek(6);
  }
  void NewWeek(int periods) {
    s_ = NewMixedSchool(periods);
    // Monday 1: one entry of 1A and 1B with ANA (S 1.0, T 1). Monday 2: 2A
    // twice with its own teacher each (S 1.0, T 2). Tuesday 1: 2B alone
    // with PEP; Wednesday 3: a class without group.
    fixtures::SetUnits({
        UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.g1a, s_.g1b}}}),
        UnitSpec(At(0, 1), {EntryWords{0, s_.mat, s_.ana, {s_.g2a}}, EntryWords{0, s_.mat, s_.lui, {s_.g2a}}}),
        UnitSpec(At(1, 0), {EntryWords{0, s_.mat, s_.pep, {s_.g2b}}}),
        UnitSpec(At(2, 2), {EntryWords{0, s_.mat, s_.lui, {}}}),
    });
  }
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }

  // Opens the window with the groups at those rows of the selection dialog
  // chosen (the row after the groups is "Sin grupo").
  void Open(std::vector<int> rows) {
    platform::driver::OnDialog("HazSelImpresion", [rows](DialogDriver& d) {
      for (int row : rows) d.ClickRow(kSelectionGroupList, row, true);
      d.Click(1);
    });
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kMixedClassesCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::MoveWindowTo(Work(), {0, 0, 1000, 700});
    platform::DispatchPending();
  }
  static WindowHandle Work() { return services::ShellState().workWindow; }
  static reports::MixedClassesWindow& W() { return reports::MixedClasses(); }
  static void Key(int key, unsigned modifiers) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.modifiers = modifiers;
    down.window = Work();
    if (!platform::ApplyAccelerator(Work(), services::ShellState().workAccelerators, down)) platform::SendMsg(Work(), down);
    platform::DispatchPending();
  }
  // The days-and-hours window that a command opened: the cells chosen, then "Aceptar" or "Cancelar".
  static void ChooseCells(const std::vector<std::pair<int, int>>& cells, int button) {
    const WindowHandle window = editors::DaysHours().window;
    ASSERT_NE(window, platform::kNoWindow);
    editors::DaysHours().cells.fill(0);
    for (const auto& [day, period] : cells) editors::SetDaysHoursCell(day, period, 3);
    platform::SendMsg(window, platform::CommandMessage(button));
    platform::DispatchPending();
  }
  static reports::MixedCellValue Cell(int day, int period) {
    return reports::EvaluateMixedCell(W().figures, day, period, nullptr);
  }
  static platform::Point CellCentre(int day, int period) {
    return {W().labelWidth + day * W().cellWidth + W().cellWidth / 4, W().rowHeight * (period + 1) + W().rowHeight / 2};
  }

  MixedSchool s_{};
};

TEST_F(MixedClassesTest, SumsTheChosenGroupsAgainstTheirTeachersAndSortsTheCurrentCellsUnits) {
  Open({0, 1, 2, 3});
  EXPECT_EQ(platform::WindowTitle(Work()), "Número de grupos - número de profesores");
  EXPECT_FLOAT_EQ(Cell(0, 0).sum, 1.0f);
  EXPECT_EQ(Cell(0, 0).teachers, 1);
  EXPECT_FLOAT_EQ(Cell(0, 1).sum, 1.0f);
  EXPECT_EQ(Cell(0, 1).teachers, 2);
  EXPECT_EQ(Cell(2, 2).teachers, 0) << "the class without group was not chosen";
  EXPECT_EQ(W().figures.dayTotals[5].teachers, 4);
  EXPECT_EQ(W().figures.largestTeachers, 2);

  // The current cell lists its units by category; the lines under the grid count them.
  EXPECT_EQ(reports::MixedCategoryLine(), "NO mixtas: 1 - Mixtas: 0 - Mixtas poner: 0 - Sin grupo no múltiple: 0");
  Key(platform::key::kDown, 0);
  EXPECT_EQ(W().currentRow, 1);
  EXPECT_EQ(reports::MixedCategoryLine(), "NO mixtas: 0 - Mixtas: 1 - Mixtas poner: 0 - Sin grupo no múltiple: 0");
  const WindowHandle units = platform::ChildById(Work(), reports::kMixedUnitList);
  std::vector<std::intptr_t> items;
  for (int i = 0; i < platform::ListCount(units); ++i) items.push_back(platform::ListItemData(units, i));
  EXPECT_EQ(items, (std::vector<std::intptr_t>{-3, -2, 2, -1, 0}));

  // The totals row and column are never current.
  for (int i = 0; i < 8; ++i) Key(platform::key::kDown, 0);
  EXPECT_EQ(W().currentRow, 5);
  for (int i = 0; i < 8; ++i) Key(platform::key::kRight, 0);
  EXPECT_EQ(W().currentColumn, 4);

  // Unchoosing 2A in the window's group list takes its classes out, teachers included.
  const WindowHandle groups = platform::ChildById(Work(), reports::kMixedGroupList);
  platform::SetListSelected(groups, 2, false);
  platform::SendMsg(Work(), platform::CommandMessage(reports::kMixedGroupList, platform::notify::kListSelChange, groups));
  EXPECT_EQ(Cell(0, 1).teachers, 0);
  EXPECT_EQ(W().figures.dayTotals[5].teachers, 2);
  // Choosing "Sin grupo" brings the class without group.
  platform::SetListSelected(groups, 4, true);
  platform::SendMsg(Work(), platform::CommandMessage(reports::kMixedGroupList, platform::notify::kListSelChange, groups));
  EXPECT_EQ(Cell(2, 2).teachers, 1);
}

// In a window too small for the week, the wheel (across with Shift) and
// Page Up and Page Down scroll the grid; the current cell stays.
TEST_F(MixedClassesTest, TheWheelAndThePageKeysScrollTheGridNotTheCurrentCell) {
  Open({0, 1, 2, 3});
  platform::MoveWindowTo(Work(), {0, 0, 300, 240});
  platform::DispatchPending();
  ASSERT_LT(W().visibleRows, 4);
  ASSERT_LT(W().visibleColumns, 4);
  const auto wheel = [](int delta, unsigned modifiers) {
    platform::Message m;
    m.id = platform::Msg::MouseWheel;
    m.wheelDelta = delta;
    m.modifiers = modifiers;
    m.window = Work();
    platform::SendMsg(Work(), m);
  };
  wheel(-120, 0);
  EXPECT_GT(W().firstRow, 0);
  wheel(-120, platform::mod::kShift);
  EXPECT_GT(W().firstColumn, 0);
  EXPECT_EQ(W().currentRow, 0);
  EXPECT_EQ(W().currentColumn, 0);
  wheel(360, 0);
  Key(platform::key::kPageDown, 0);
  EXPECT_EQ(W().firstRow, W().visibleRows);
  Key(platform::key::kPageUp, 0);
  EXPECT_EQ(W().firstRow, 0);
  EXPECT_EQ(W().currentRow, 0);
}

// The grid keeps room for its header, the seven lines under it and its
// scroll bars; with an afternoon from period 4, the row of period 3 stops a
// pixel short so that the double line above the afternoon shows even
// under the current cell.
TEST_F(MixedClassesTest, TheGridLeavesRoomForTheLinesUnderItAndShowsTheAfternoonLine) {
  model::SetParameterWord(model::kFirstAfternoonOffset, 4);
  Open({0});
  const WindowHandle grid = platform::ChildById(Work(), reports::kMixedGrid);
  platform::driver::Click(grid, CellCentre(0, 2));
  ASSERT_EQ(W().currentRow, 2);
  platform::RepaintNow(grid);
  const int x = W().labelWidth + W().cellWidth / 2;
  const int lineY = 4 * W().rowHeight - 1;
  const platform::ColourRef highlight = platform::SystemColour(platform::SysColour::Highlight);
  EXPECT_EQ(platform::driver::WindowPixel(grid, {x, lineY - 1}), highlight);
  EXPECT_NE(platform::driver::WindowPixel(grid, {x, lineY}), highlight) << "the double line above the afternoon";
  platform::driver::Click(grid, CellCentre(0, 1));
  platform::RepaintNow(grid);
  EXPECT_EQ(platform::driver::WindowPixel(grid, {x, 3 * W().rowHeight - 1}), highlight) << "other rows are whole";

  const int bar = platform::ScrollBarThickness();
  for (const int height : {300, 360, 420}) {
    SCOPED_TRACE(height);
    platform::MoveWindowTo(Work(), {0, 0, 600, height});
    platform::DispatchPending();
    const platform::Rect client = platform::ClientRect(grid);
    const int rows = (client.Height() - W().rowHeight - 7 * W().fontHeight - bar) / W().rowHeight;
    const int columns = (client.Width() - W().labelWidth - 2 * W().charWidth - bar) / W().cellWidth;
    EXPECT_EQ(W().visibleRows, std::clamp(rows, 1, 7));
    EXPECT_EQ(W().visibleColumns, std::clamp(columns, 1, 6));
  }
}

TEST_F(MixedClassesTest, GreenAndBlueCellsComeFromTheDaysAndHoursWindowAndAddUpTheirTeachers) {
  Open({0, 1, 2, 3});
  Key('M', platform::mod::kControl);  // "Marcar verdes..."
  EXPECT_EQ(editors::DaysHours().mode, editors::kDaysHoursMixedSummary + 1);
  ChooseCells({{0, 0}, {0, 1}, {2, 2}}, 1);
  EXPECT_EQ(W().figures.greenTeachers, 3);
  const WindowHandle grid = platform::ChildById(Work(), reports::kMixedGrid);
  platform::RepaintNow(grid);
  EXPECT_EQ(platform::driver::WindowPixel(grid, CellCentre(0, 1)), kGreenCellColour);
  EXPECT_EQ(platform::driver::WindowPixel(grid, CellCentre(2, 2)), kGreenCellColour);
  EXPECT_NE(platform::driver::WindowPixel(grid, CellCentre(1, 0)), kGreenCellColour);
  EXPECT_EQ(reports::MixedMarkedCellsLine(), "Casillas verdes: 3\tCasillas azules: 0");

  Key('S', platform::mod::kControl);  // "Sumar verdes"
  Key('S', platform::mod::kControl);
  EXPECT_EQ(W().figures.greenTotal, 6);
  EXPECT_EQ(reports::MixedRunningTotalsLine(), "Total verdes: 6\tTotal azules: 0");

  // "Cancelar" changes nothing.
  Key('M', platform::mod::kControl | platform::mod::kShift);  // "Marcar azules..."
  ChooseCells({{1, 0}}, 2);
  EXPECT_EQ(W().figures.blueTeachers, 0);
  Key('M', platform::mod::kControl | platform::mod::kShift);
  ChooseCells({{1, 0}}, 1);
  EXPECT_EQ(W().figures.blueTeachers, 1);
  EXPECT_EQ(reports::MixedMarkedCellsLine(), "Casillas verdes: 3 - 75.00%\tCasillas azules: 1 - 25.00%");
  Key('S', platform::mod::kControl | platform::mod::kShift);  // "Sumar azules"
  EXPECT_EQ(reports::MixedRunningTotalsLine(), "Total verdes: 6 - 85.71%\tTotal azules: 1 - 14.29%");
  Key('R', platform::mod::kControl);  // "Restar verdes"
  EXPECT_EQ(W().figures.greenTotal, 3);
  Key('I', platform::mod::kControl);  // "Iniciar verdes"
  Key('R', platform::mod::kControl | platform::mod::kShift);  // "Restar azules"
  EXPECT_EQ(reports::MixedRunningTotalsLine(), "Total verdes: 0\tTotal azules: 0");

  // Choosing the green cells again clears the cells left out.
  Key('M', platform::mod::kControl);
  ChooseCells({{0, 0}}, 1);
  EXPECT_EQ(W().figures.greenTeachers, 1);
}

// The rows the summary draws: the texts of each histogram row.
std::vector<std::string> MixedHistogramRows(DialogDriver& d) {
  std::vector<std::string> rows;
  for (int row = 0; row < static_cast<int>(d.Rows(104).size()); ++row) {
    platform::driver::RecordingCanvas canvas(300, 20);
    d.DrawRow(104, row, {0, 0, 300, 20}, canvas.canvas());
    std::string text;
    for (const auto& t : canvas.Texts()) text += (text.empty() ? "" : " ") + t.text;
    rows.push_back(text);
  }
  return rows;
}

TEST_F(MixedClassesTest, TheSummaryShowsTheHistogramOfTheChosenCellsWithMeanAndVariance) {
  Open({0, 1, 2, 3});
  std::vector<std::string> rows;
  std::vector<std::string> cells;
  const auto summary = [&](const std::vector<std::pair<int, int>>& chosen) {
    platform::driver::OnDialog("ResumenMixtas", [&](DialogDriver& d) {
      rows = MixedHistogramRows(d);
      cells = d.Rows(101);
      d.Click(1);
    });
    platform::SendMsg(Work(), platform::CommandMessage(reports::kCmdMixedSummary));
    ChooseCells(chosen, 1);
  };
  summary({{0, 0}, {0, 1}, {1, 0}, {3, 3}});
  EXPECT_EQ(cells, (std::vector<std::string>{"L", "L", "M", "J"}));
  EXPECT_EQ(rows, (std::vector<std::string>{"0 1", "1 2", "2 1", "Media 1.00", "D2 0.50"}));

  // With no cell chosen, "Media" and "D2" show no value.
  summary({});
  EXPECT_EQ(cells, std::vector<std::string>{});
  EXPECT_EQ(rows, (std::vector<std::string>{"0 0", "Media", "D2"}));
}

TEST_F(MixedClassesTest, ThePrintKeepsTheDaysAndTotalsTogetherAndEndsWithTheChosenGroups) {
  NewWeek(24);
  Open({0, 2, 4});
  const std::string pdf = ::testing::TempDir() + "vako_clases_mixtas.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  const auto printer = [] { return platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false); };
  const auto print = [&](std::vector<platform::ChooserReply> answers) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    platform::driver::ScriptChooserAnswers(std::move(answers));
    platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) {
      EXPECT_EQ(d.Text(101), "Clases mixtas");
      d.Click(1);
    });
    Key(platform::key::kF7, platform::mod::kShift);
  };
  // A font too wide for the days and the totals side by side: the set-up again.
  print({printer(), platform::driver::AnswerPrintFont(40), printer(), platform::driver::AnswerPrintFont(12)});
  std::vector<std::string> boxes;
  for (const auto& b : platform::driver::ShownMessageBoxes()) boxes.push_back(b.text);
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "La fuente elegida es demasiado grande"), boxes.end());
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_GE(pages.size(), 2u) << "the rows go on to a second page";
  std::vector<std::string> texts;
  for (const auto& page : pages) {
    for (const auto& t : page.texts) texts.push_back(t.text);
  }
  const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
  EXPECT_LT(at("Lunes"), at("Viernes"));
  EXPECT_LT(at("Viernes"), at("Totales"));
  for (const auto& page : pages) {
    const bool hasMonday = std::any_of(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.text == "Lunes"; });
    const bool hasFriday = std::any_of(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.text == "Viernes"; });
    EXPECT_EQ(hasMonday, hasFriday) << "no page holds only some of the days";
  }
  // Beside the row labels (12 characters from the margin), each day's
  // header is centred over 10 characters one character right of the grid's
  // left line (13 characters in), and a cell's two values sit in halves of
  // 5 characters from half a character right of that line.
  const int cw = services::PrintEngine().charWidth;
  const auto& first = pages.front().texts;
  int margin = std::numeric_limits<int>::max();
  int firstValue = std::numeric_limits<int>::max();
  for (const auto& t : first) {
    if (t.rect.right - t.rect.left == 12 * cw) margin = std::min(margin, t.rect.left);
    if (t.rect.right - t.rect.left == 5 * cw) firstValue = std::min(firstValue, t.rect.left);
  }
  const auto monday = std::find_if(first.begin(), first.end(), [](const auto& t) { return t.text == "Lunes"; });
  ASSERT_NE(monday, first.end());
  EXPECT_EQ(monday->rect.left - margin, 14 * cw);
  EXPECT_EQ(monday->rect.right - monday->rect.left, 10 * cw);
  EXPECT_EQ(firstValue - margin, 27 * cw / 2);
  // The chosen groups follow the grid, "Sin grupo" last.
  const auto groups = at("Grupos");
  ASSERT_LT(groups, static_cast<std::ptrdiff_t>(texts.size()));
  ASSERT_LE(groups + 6, static_cast<std::ptrdiff_t>(texts.size()));
  const std::vector<std::string> after(texts.begin() + groups, texts.begin() + groups + 6);
  EXPECT_EQ(after, (std::vector<std::string>{"Grupos", "1A", "0.50", "2A", "1.00", "Sin grupo"}));
  platform::driver::RemoveTestPrinter();
}

}  // namespace
