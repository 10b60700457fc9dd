// The conditions in force during a run, in the conditions list window: F4, a
// click on "F4 Ver Cond. Inic." or a right click on the panel shows and hides
// them; a value changed by a run key rewrites only its own line; the keys
// the list does not keep reach it, and the end of the run empties it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/font_record.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "runs/conditions_list.h"
#include "runs/panel_surface.h"
#include "runs/panel_tips.h"
#include "runs/run_frame.h"
#include "runs/run_poll.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "ui/conditions_list_window.h"
#include "ui/hover_tips.h"

namespace {

namespace key = platform::key;

constexpr std::size_t kConditionLines = 62;
constexpr std::size_t kClosingLines = 12;

class SilentPanel final : public runs::PanelSurface {
 public:
  int Text(int column, int, std::string_view text, int, bool) override { return column + static_cast<int>(text.size()); }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }
};

class RunConditionsListTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    runs::UsePanelSurface(&panel_);
    window_ = services::ShellState().twoListWindow;
    ASSERT_NE(window_, platform::kNoWindow);
    list_ = platform::ChildById(window_, ui::kConditionsMainList);
    platform::driver::ClearShownMessageBoxes();
    runs::SetRunMode(runs::kRunRemoveGaps);
    generator::Run().saveMode = 1;  // the gap remover works: F3 steps the kind of Indefinido
  }
  void TearDown() override {
    runs::SetRunMode(runs::kRunIdle);
    generator::Run() = generator::RunState{};
    runs::UsePanelSurface(nullptr);
    apptest::StartedShellTest::TearDown();
  }
  void Press(platform::WindowHandle to, int virtualKey) {
    platform::driver::QueueKeyDown(to, virtualKey);
    platform::driver::QueueKeyUp(to, virtualKey);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  }
  bool Shown() const { return platform::WindowVisible(window_); }
  // The text of the Indefinido kind now set.
  static std::string KindText() {
    static const char* const kKinds[] = {"Inic.", "Aut.", "Man."};
    return kKinds[model::Condition(model::kWordIndefiniteRunKind) % 3];
  }
  static std::string LineStartingWith(const std::string& start) {
    for (const std::string& line : runs::ConditionLines()) {
      if (line.rfind(start, 0) == 0) return line;
    }
    return "";
  }

  SilentPanel panel_;
  platform::WindowHandle window_ = platform::kNoWindow;
  platform::WindowHandle list_ = platform::kNoWindow;
};

TEST_F(RunConditionsListTest, F4ShowsEveryConditionThenHidesAndAThirdF4BuildsTheListAfresh) {
  EXPECT_FALSE(Shown());
  Press(main_, key::kF4);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(platform::WindowTitle(window_), "Condiciones iniciales generales/poner/indefinido...");
  const std::vector<std::string> lines = runs::ConditionLines();
  ASSERT_EQ(lines.size(), kConditionLines + kClosingLines);
  EXPECT_EQ(lines[0], "G - Número de días: " + std::to_string(model::DayCount()));
  EXPECT_EQ(LineStartingWith("I - Tipo Indefinido: "), "I - Tipo Indefinido: " + KindText());
  EXPECT_EQ(lines[kConditionLines], "H - Contar huecos Inc.Prof.: No");
  EXPECT_EQ(lines[kConditionLines + 1], "H - Unid. afectadas por Inc.Prof1: Todas");
  EXPECT_EQ(lines.back(), "E - Respetar escalonamiento 8: No");

  Press(main_, key::kF4);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(ui::ConditionsListMode(), 0);
  Press(main_, key::kF4);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(runs::ConditionLines(), lines) << "built afresh, not appended";
}

// Shown, the list widens the window, at the size it was made with as a run
// shows it or narrower, until its widest line fits beside the list's scroll
// bar, and each row holds its text, drawn in the font the rows' height was
// measured with: no row runs into the next.
TEST_F(RunConditionsListTest, EveryLineFitsItsRowWholeAndTheRowsDoNotOverlap) {
  const int madeWidth = platform::WindowRect(window_).Width();
  for (const int width : {madeWidth, 120}) {
    SCOPED_TRACE(width);
    platform::ResizeWindow(window_, {width, 300});
    Press(main_, key::kF4);
    ASSERT_TRUE(Shown());
    platform::Canvas measure = platform::QueryCanvas();
    measure.SelectFont(services::ShellState().fonts.boldFont);
    const int rowHeight = platform::ListItemHeight(list_);
    // The rows' room: the list's client area less its vertical scroll bar,
    // shown since the rows are more than the list holds.
    const int rowWidth = platform::ClientRect(list_).Width() - platform::ScrollBarThickness();
    for (const std::string& line : runs::ConditionLines()) {
      const platform::Size extent = measure.TextExtent(line);
      EXPECT_LE(extent.width + 4, rowWidth) << line;
      EXPECT_LE(extent.height, rowHeight) << line;
    }
    Press(main_, key::kF4);
    ASSERT_FALSE(Shown());
  }
  // A row is drawn in the font its height was measured with, whatever font
  // the list's canvas comes with.
  Press(main_, key::kF4);
  const int rowHeight = platform::ListItemHeight(list_);
  const int listWidth = platform::ClientRect(list_).Width();
  platform::FontRecord large = platform::StockFontRecord(platform::StockFont::Variable);
  platform::SetFontHeight(large, -3 * rowHeight);
  platform::driver::RecordingCanvas canvas(listWidth, rowHeight);
  canvas.canvas().SelectFont(platform::FontFromRecord(large));
  platform::driver::DialogDriver(window_).DrawRow(ui::kConditionsMainList, 0, {0, 0, listWidth, rowHeight}, canvas.canvas());
  EXPECT_TRUE(canvas.canvas().CurrentFont() == services::ShellState().fonts.boldFont);
  EXPECT_LE(canvas.canvas().Metrics().height, rowHeight);
}

TEST_F(RunConditionsListTest, AKeyChangeRewritesOnlyItsLineAndNothingWhileHidden) {
  Press(main_, key::kF4);
  std::vector<std::string> expected = runs::ConditionLines();
  std::size_t kindLine = 0;
  while (kindLine < expected.size() && expected[kindLine].rfind("I - Tipo Indefinido: ", 0) != 0) ++kindLine;
  ASSERT_LT(kindLine, expected.size());
  const int kind = model::Condition(model::kWordIndefiniteRunKind);
  Press(main_, key::kF3);
  EXPECT_EQ(model::Condition(model::kWordIndefiniteRunKind), (kind + 1) % 3);
  expected[kindLine] = "I - Tipo Indefinido: " + KindText();
  EXPECT_EQ(runs::ConditionLines(), expected);

  Press(main_, key::kF4);
  ASSERT_FALSE(Shown());
  Press(main_, key::kF3);
  EXPECT_EQ(model::Condition(model::kWordIndefiniteRunKind), (kind + 2) % 3);
  EXPECT_EQ(runs::ConditionLines(), expected) << "a hidden list is not drawn";
}

TEST_F(RunConditionsListTest, TheListKeepsItsKeysAndEscapeThereHidesItWithoutTheStopQuestion) {
  Press(main_, key::kF4);
  ASSERT_TRUE(Shown());
  Press(list_, key::kDown);  // reaches the list itself
  EXPECT_TRUE(Shown());
  Press(list_, key::kEscape);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

// Tab in the shown list gives the keyboard back to the run: the main window
// is the active one again, and the run keys typed next (F3, F9) reach the
// run; Tab there gives the keyboard to the list again, whose window then
// keeps the keys the run does not take.
TEST_F(RunConditionsListTest, TabSwitchesTheKeyboardBetweenTheListAndTheRun) {
  // The run polls again and again: what a key changed has settled by the
  // next poll.
  const auto typed = [](int virtualKey) {
    platform::driver::QueueKeyDown(platform::kNoWindow, virtualKey);
    platform::driver::QueueKeyUp(platform::kNoWindow, virtualKey);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  };
  platform::ActivateWindow(main_);  // where the user started the run
  typed(key::kF4);
  ASSERT_TRUE(Shown());
  ASSERT_EQ(platform::ActiveWindow(), window_);
  typed(key::kTab);
  EXPECT_EQ(platform::ActiveWindow(), main_);
  const int kind = model::Condition(model::kWordIndefiniteRunKind);
  typed(key::kF3);
  EXPECT_EQ(model::Condition(model::kWordIndefiniteRunKind), (kind + 1) % 3);
  const int saveMode = generator::Run().saveMode;
  typed(key::kF9);
  EXPECT_NE(generator::Run().saveMode, saveMode);

  typed(key::kTab);
  EXPECT_EQ(platform::ActiveWindow(), window_);
  typed(key::kF3);
  EXPECT_EQ(model::Condition(model::kWordIndefiniteRunKind), (kind + 1) % 3) << "the list's window keeps F3";
  EXPECT_TRUE(Shown());
}

TEST_F(RunConditionsListTest, TheF4ItemAndARightClickOnThePanelShowAndHideTheList) {
  const auto& fonts = services::ShellState().fonts;
  const platform::Point f4Item{20 * fonts.fixedCharWidth + 2, 3 * fonts.fixedLineHeight + 2};
  platform::driver::QueueClick(main_, f4Item);
  EXPECT_EQ(runs::PollGeneratorRun(), 0);
  EXPECT_TRUE(Shown());
  platform::driver::QueueClick(main_, {400, 300}, platform::driver::Button::Right);
  EXPECT_EQ(runs::PollGeneratorRun(), 0);
  EXPECT_FALSE(Shown());
}

// The tip lives while the button is held, the program waiting for its
// release; the list does not come up behind it on the release.
TEST_F(RunConditionsListTest, ARightClickOnAnItemShowsItsTipWhileHeldInsteadOfTheList) {
  const auto& fonts = services::ShellState().fonts;
  // cell (0, 1): "F3 Tipo Indef.: ", on its second line, below the tool bar
  const platform::Point kindItem{2, 3 * fonts.fixedLineHeight + 2};
  EXPECT_EQ(services::LoadResString(runs::PanelItemHelpId(runs::PanelCellAt(kindItem))).rfind("F3 Tipo Indef.: ", 0), 0u);
  std::string whileHeld;
  // The poll's own pump takes the press, the tip's wait pumps next.
  platform::driver::AtLongWorkPump(2, [&] {
    whileHeld = ui::HoverTipShown();
    platform::driver::QueueMouseUp(main_, kindItem, platform::driver::Button::Right);
  });
  platform::driver::QueueHeldMouseDown(main_, kindItem, platform::driver::Button::Right);
  EXPECT_EQ(runs::PollGeneratorRun(), 0);
  EXPECT_EQ(whileHeld.rfind("F3 Tipo Indef.: ", 0), 0u) << whileHeld;
  EXPECT_FALSE(Shown());
  EXPECT_EQ(ui::HoverTipShown(), "") << "released: the tip is gone";
}

TEST_F(RunConditionsListTest, TheItemUnderACellDependsOnThePartOfTheRunThatWorks) {
  generator::RunState& run = generator::Run();
  struct Case {
    int saveMode, placeChange, refill, selectedCells;
    runs::PanelCell cell;
    int help;
  } cases[] = {
      {1, 0, 0, 0, {1, 1}, 8900}, {1, 0, 0, 0, {2, 2}, 8917}, {1, 0, 0, 0, {4, 4}, 0},
      {1, 0, 0, 0, {1, 5}, 0},  // "Mover horario" off
      {0, 1, 0, 0, {0, 1}, 8923}, {0, 1, 0, 5, {0, 1}, 0}, {0, 1, 0, 0, {4, 4}, 8982},
      {0, 0, 1, 0, {0, 1}, 8914}, {0, 0, 1, 0, {2, 3}, 8944}, {0, 0, 0, 0, {0, 1}, 0},
      {1, 0, 1, 0, {2, 3}, 8944},  // the refill keeps its save choice in the file mode
      {1, 0, 0, 0, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    run.saveMode = c.saveMode;
    run.phases[runs::kPlaceChangeSwitch] = c.placeChange;
    run.phases[runs::kRefillSwitch] = c.refill;
    run.selectedClassCells = c.selectedCells;
    EXPECT_EQ(runs::PanelItemHelpId(c.cell), c.help) << c.cell.column << "," << c.cell.row;
  }
}

TEST_F(RunConditionsListTest, TheEndOfTheRunHidesTheListAndEmptiesOneClosedByItsOwnBox) {
  Press(main_, key::kF4);
  ASSERT_TRUE(Shown());
  runs::SetRunMode(runs::kRunIdle);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(ui::ConditionsListMode(), 0);

  runs::SetRunMode(runs::kRunRemoveGaps);
  Press(main_, key::kF4);
  ASSERT_TRUE(Shown());
  platform::driver::CloseFromTitleBar(window_);  // hidden, the list still holds the conditions
  ASSERT_FALSE(Shown());
  runs::SetRunMode(runs::kRunIdle);
  EXPECT_TRUE(runs::ConditionLines().empty());
  EXPECT_EQ(ui::ConditionsListMode(), 0);
}

}  // namespace
