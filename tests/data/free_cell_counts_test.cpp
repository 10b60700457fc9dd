// The free-cell counts under the data window's preference grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/testing/input.h"
#include "platform/window.h"

namespace datatest {
namespace {

// These two controls show either the free-cell counts or the times of the period under the grid's
// cursor. The active regions tell which: 4 and 5 go with the counts, 6 and 7 with the times.
constexpr int kEndText = 204;    // "B:" or the end time
constexpr int kStartText = 206;  // "BI:" or the start time

bool Active(int region) { return data::DataWindow().regions[static_cast<std::size_t>(region)].active; }

// Periods count from zero here: entry 0 names period 1 and entry 1 names period 0, so the link is
// set in both directions. The day tables are built last, when both entries are in place.
void LinkPeriodsOneAndTwo() {
  model::SetNonSimultaneousEntry(0, 16, 1);
  model::SetNonSimultaneousEntry(1, 16, 0);
  model::BuildDayTables();
}

TEST_F(DataWindowTest, FreeCellCountsFollowTheKindAndTheSets) {
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(1));
  std::fill_n(grid, model::kAvailabilityGridSize, 0);
  model::SetGridMark(grid, 0, 0, 3);
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(1);
  // An empty grid has 30 free cells, five days by six periods; the one mark set above leaves 29.
  EXPECT_EQ(ChildText(kEndText), "B:29");
  EXPECT_EQ(ChildText(kStartText), "") << "no set in use: no count with options";
  EXPECT_TRUE(Active(4));
  EXPECT_FALSE(Active(5));

  struct Case {
    int kind;
    const char* options;  // 206 with periods 1 and 2 linked
  };
  // Linking the two periods makes their cells on a day count once, so 30 - 5 days = 25. The
  // teacher's mark on day 0 changes nothing, because the other period of the pair is still free
  // that day. Subjects show no such count.
  const Case cases[] = {{model::kTeachers, "BI:25"}, {model::kRooms, "BI:25"}, {model::kSubjects, ""}};
  // The link must come after the first expectations, which need a school without any set in use.
  LinkPeriodsOneAndTwo();
  for (const Case& c : cases) {
    Close();
    ASSERT_TRUE(Open(c.kind));
    data::SetCurrentElement(1);
    EXPECT_EQ(ChildText(kStartText), c.options) << c.kind;
    EXPECT_EQ(Active(5), std::string(c.options) != "") << c.kind;
  }

  // Without a current element nothing is counted.
  data::ShowFreeCellCounts(nullptr);
  EXPECT_EQ(ChildText(kEndText), "");
  EXPECT_EQ(ChildText(kStartText), "");
  EXPECT_FALSE(Active(4) || Active(5));
}

TEST_F(DataWindowTest, StoringTheGridShowsTheCountsOfTheStoredMarks) {
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(1));
  std::fill_n(grid, model::kAvailabilityGridSize, 0);
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(1);
  ASSERT_EQ(ChildText(kEndText), "B:30");
  std::array<std::uint8_t, model::kAvailabilityGridSize> pane{};
  model::SetGridMark(pane.data(), 0, 0, 3);
  model::SetGridMark(pane.data(), 1, 2, 1);
  // Both marks make their cell count as not free, whether 3 or 1: 30 - 2 = 28. The grid goes to
  // the current element, so SetCurrentElement must have run before.
  editors::StoreCurrentElementGrid(pane.data(), nullptr, 0);
  EXPECT_EQ(model::GetGridMark(grid, 1, 2), 1);
  EXPECT_EQ(ChildText(kEndText), "B:28");
}

// A period button steps the marks of its row, and the count under the grid
// follows at once, not only once the cursor moves.
TEST_F(DataWindowTest, APeriodButtonCountsItsRowAtOnce) {
  std::fill_n(model::AvailabilityGrid(model::TeacherRecord(1)), model::kAvailabilityGridSize, 0);
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(1);
  ASSERT_EQ(ChildText(kEndText), "B:30");
  const platform::WindowHandle pane = platform::ChildById(window_, data::kGridPaneId);
  const platform::WindowHandle button = platform::ChildById(pane, data::kFirstPeriodButtonId);
  for (int click = 0; click < 3; ++click) platform::driver::Click(button, {3, 3});  // "?", "!", "N"
  // Day 4 is the last of the row, so the button reached all five days: 30 - 5 = 25.
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::TeacherRecord(1)), 4, 0), model::kMarkNo);
  EXPECT_EQ(ChildText(kEndText), "B:25");
}

TEST_F(DataWindowTest, TheGridWithTheKeyboardShowsItsCursorPeriodTimes) {
  ASSERT_TRUE(Open(model::kGroups));
  const platform::WindowHandle grid = platform::ChildById(window_, data::kGridPaneId);
  platform::GiveFocus(grid);
  // The cursor row counts from the first period shown, so the period is 1 + 2 = 3. Its start time
  // is the two-byte word at index 3, which is set to zero below.
  data::DataWindow().gridFirstPeriod = 1;
  data::DataWindow().gridCursorRow = 2;  // period 3: 11:45 to 12:30
  data::RefreshDataWindow(false);
  EXPECT_EQ(ChildText(kStartText), "11:45");
  EXPECT_EQ(ChildText(kEndText), "12:30");
  EXPECT_TRUE(Active(6) && Active(7));
  EXPECT_FALSE(Active(4));

  // A period without a start time shows the counts again.
  model::SetParameterWord(model::kPeriodStartOffset + 2 * 3, 0);
  data::RefreshDataWindow(false);
  const int group = data::DataWindow().currentElement;
  ASSERT_GE(group, 0);
  // The group's grid was not cleared here, so the expected count is taken from the model and not
  // written as a constant.
  const int free = model::CountFreeCells(model::AvailabilityGrid(model::GroupRecord(group)), nullptr);
  EXPECT_EQ(ChildText(kEndText), "B:" + std::to_string(free));
  EXPECT_FALSE(Active(6) || Active(7));
}

}  // namespace
}  // namespace datatest
