// "Elija día-hora" driven as the user drives it: the cell chosen at
// opening, the moves that leave the grid and choose no cell, and the fix
// code and the selection that go with the cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "setup/day_hour_chooser.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/week_grid_cells.h"
#include "tests/setup/list_row_drawing.h"

using platform::driver::DialogDriver;

namespace {

constexpr int kDays = 5;
constexpr int kPeriods = 30;  // more than the grid shows at once

int GridCell(int day, int period) { return day * kPeriods + period; }
int PlacementAt(int day, int period) { return day * 256 + period; }

class DayHourChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    fixtures::NewSchool(kDays, kPeriods, kPeriods + 1);
    setup::DayHourFixChoice() = 0;
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
  }
  static platform::Point CellCentre(DialogDriver& d, int day, int period) {
    return fixtures::WeekGridCellCentre(d, 621, day, period);
  }
  // Opens the chooser with the parameter, runs the script, returns the answer.
  static int Choose(int parameter, std::function<void(DialogDriver&)> script) {
    platform::driver::OnDialog("ElijaDiaHoraCuadro", [script](DialogDriver& d) {
      platform::ActivateWindow(d.Handle());
      script(d);
    });
    return setup::ChooseDayHourCell(platform::kNoWindow, parameter, std::vector<std::uint8_t>(256, 0));
  }
};

TEST_F(DayHourChooserTest, KeysAndTheCellAtOpeningGiveTheCellOrNone) {
  struct Case {
    const char* what;
    int parameter;
    std::vector<int> keys;
    int result;
  };
  const int hidden = setup::kHideFixControls;
  const Case cases[] = {
      {"no cell at opening", hidden | kDays * kPeriods, {}, setup::kNoCellChosen},
      {"a cell kept", hidden | GridCell(1, 2), {}, PlacementAt(1, 2)},
      {"a cell below the rows shown", hidden | GridCell(4, 29), {}, PlacementAt(4, 29)},
      {"right from the last day", hidden | GridCell(4, 3), {platform::key::kRight}, setup::kNoCellChosen},
      {"left from the first day", hidden | GridCell(0, 3), {platform::key::kLeft}, setup::kNoCellChosen},
      {"down from the last period", hidden | GridCell(2, 29), {platform::key::kDown}, setup::kNoCellChosen},
      {"up from the first period", hidden | GridCell(2, 0), {platform::key::kUp}, setup::kNoCellChosen},
      {"down and right", hidden | GridCell(2, 0), {platform::key::kDown, platform::key::kRight}, PlacementAt(3, 1)},
      {"home", hidden | GridCell(2, 4), {platform::key::kHome}, setup::kNoCellChosen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Choose(c.parameter, [&](DialogDriver& d) {
                EXPECT_FALSE(d.Shown(104));
                d.Focus(621);
                for (int key : c.keys) d.PressKey(key);
                d.Click(1);
              }),
              c.result);
  }
  // Hidden fix controls leave the fix choice as it was.
  EXPECT_EQ(setup::DayHourFixChoice(), 0);
}

// The last period opens on the last row shown, the grid scrolled to its
// end: Up moves the cell, not the grid, and the bar goes no further down.
TEST_F(DayHourChooserTest, ACellBelowTheRowsShownOpensScrolledToTheLastRow) {
  EXPECT_EQ(Choose(setup::kHideFixControls | GridCell(4, 29), [](DialogDriver& d) {
              const platform::WindowHandle bar = platform::DialogItem(d.Handle(), 622);
              const int position = platform::ScrollControlPosition(bar);
              EXPECT_GT(position, 0);
              platform::Message down;
              down.id = platform::Msg::VScroll;
              down.window = d.Handle();
              down.control = bar;
              down.scrollCode = platform::ScrollCode::LineDown;
              platform::SendMsg(d.Handle(), down);
              EXPECT_EQ(platform::ScrollControlPosition(bar), position);
              d.Focus(621);
              d.PressKey(platform::key::kUp);
              EXPECT_EQ(platform::ScrollControlPosition(bar), position);
              d.Click(1);
            }),
            PlacementAt(4, 28));
}

// The mouse chooses as the keys do: a click takes the cell under it, a click
// left of the cells takes no cell, a double click takes the cell and ends.
TEST_F(DayHourChooserTest, AClickChoosesTheCellUnderItAndADoubleClickEnds) {
  const int hidden = setup::kHideFixControls;
  EXPECT_EQ(Choose(hidden | GridCell(0, 0), [](DialogDriver& d) {
              platform::driver::Click(platform::DialogItem(d.Handle(), 621), CellCentre(d, 2, 3));
              d.Click(1);
            }),
            PlacementAt(2, 3));
  EXPECT_EQ(Choose(hidden | GridCell(1, 1), [](DialogDriver& d) {
              const platform::Point cell = CellCentre(d, 0, 1);
              platform::driver::Click(platform::DialogItem(d.Handle(), 621), {2, cell.y});
              d.Click(1);
            }),
            setup::kNoCellChosen);
  EXPECT_EQ(Choose(hidden | GridCell(0, 0), [](DialogDriver& d) {
              platform::driver::DoubleClick(platform::DialogItem(d.Handle(), 621), CellCentre(d, 4, 1));
              EXPECT_FALSE(d.IsOpen());
            }),
            PlacementAt(4, 1));
}

TEST_F(DayHourChooserTest, TheFixCodeAndTheSelectionGoWithTheCell) {
  setup::DayHourFixChoice() = 64;
  EXPECT_EQ(Choose(GridCell(1, 2), [](DialogDriver& d) {
              EXPECT_TRUE(d.Checked(101));  // the stored "f"
              d.Click(102);
              d.Click(104);
              d.Click(1);
            }),
            PlacementAt(1, 2) + setup::kCellToSelection);
  EXPECT_EQ(setup::DayHourFixChoice(), 128);
  EXPECT_EQ(Choose(GridCell(1, 2), [](DialogDriver& d) { d.Click(2); }), -1);
  EXPECT_EQ(setup::DayHourFixChoice(), 128);
}

// With no cell at opening the box beside "0-0" is highlighted, and
// "Aceptar" chooses no cell; with a cell it is not.
TEST_F(DayHourChooserTest, NoCellAtOpeningHighlightsTheBoxBesideZeroZero) {
  for (const int cell : {kDays * kPeriods, GridCell(1, 2)}) {
    const bool none = cell >= kDays * kPeriods;
    SCOPED_TRACE(none ? "no cell" : "a cell");
    EXPECT_EQ(Choose(setup::kHideFixControls | cell, [none](DialogDriver& d) {
                const platform::Rect client = platform::ClientRect(platform::DialogItem(d.Handle(), 621));
                platform::driver::RecordingCanvas recording(client.Width(), client.Height());
                setup_test::DrawRow0(d, 621, recording);
                d.Click(1);
                const auto& texts = recording.Texts();
                const auto label = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "0-0"; });
                ASSERT_NE(label, texts.end());
                const platform::ColourRef box = recording.Image().PixelAt(label->rect.right + 2, label->rect.top + 2);
                EXPECT_EQ(box == platform::SystemColour(platform::SysColour::Highlight), none);
              }),
              none ? setup::kNoCellChosen : PlacementAt(1, 2));
  }
}

// A row's label gives its times with a blank before a one-digit hour, and
// its hour types each at the place of its digit.
TEST_F(DayHourChooserTest, ARowShowsItsTimesAndItsTypesInTheirPlaces) {
  model::SetParameterWord(model::kPeriodStartOffset, 9 * 60);
  model::SetParameterWord(model::kPeriodEndOffset, 9 * 60 + 55);
  model::Parameters()[model::kPeriodOptionOffset] = 0b101;  // types 1 and 3
  std::vector<std::string> texts;
  Choose(setup::kHideFixControls, [&texts](DialogDriver& d) {
    const platform::Rect client = platform::ClientRect(platform::DialogItem(d.Handle(), 621));
    platform::driver::RecordingCanvas recording(client.Width(), client.Height());
    setup_test::DrawRow0(d, 621, recording);
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    d.Click(2);
  });
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1)  9:00- 9:55"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1 3"), texts.end());
}

// Every period label ends before whatever else its row shows: the last digit
// of "10) 12:30-13:15" is drawn neither under the period's character left of
// the grid nor under the grid's first column, where it read as another time.
TEST_F(DayHourChooserTest, PeriodLabelsEndBeforeTheRestOfTheirRow) {
  for (int p = 0; p < kPeriods; ++p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 12 * 60 + 30);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 13 * 60 + 15);
  }
  Choose(setup::kHideFixControls | GridCell(0, 9), [](DialogDriver& d) {
    const platform::Rect client = platform::ClientRect(platform::DialogItem(d.Handle(), 621));
    platform::driver::RecordingCanvas recording(client.Width(), client.Height());
    setup_test::DrawRow0(d, 621, recording);
    d.Click(2);
    int gridLeft = client.Width();
    for (const auto& line : recording.Lines()) {
      if (line.from.x == line.to.x) gridLeft = std::min(gridLeft, line.from.x);
    }
    const auto& texts = recording.Texts();
    int labels = 0;
    for (const auto& t : texts) {
      if (t.text.find(") ") == std::string::npos) continue;
      ++labels;
      const int end = t.rect.left + t.width;
      EXPECT_LE(end, gridLeft) << t.text;
      for (const auto& other : texts) {
        const bool sameRow = other.rect.top < t.rect.bottom && t.rect.top < other.rect.bottom;
        if (&other == &t || !sameRow || other.rect.left < t.rect.left) continue;
        EXPECT_LE(end, other.rect.left) << t.text << " / " << other.text;
      }
    }
    EXPECT_GT(labels, 0);
  });
}

}  // namespace
