// The conditions list window: hidden on closing, and in its two-list layout
// the rows picked in the main list repeated in order above it.
#include "ui/conditions_list_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "school_fixture.h"
#include "services/shell_state.h"
#include "services/window_positions.h"

namespace {

using platform::WindowHandle;

// Drives the conditions list window with simulated clicks and checks what its two lists show and
// what closing it does. Setup fills the main list and the row records, which are held apart from
// the window and match the list items by index. A test then shows and sizes the window before it
// clicks, because the clicks go to coordinates inside the main list.
class ConditionsListTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    // The class is registered only if it is not yet, so each later test in the same process can
    // pass through here again.
    ASSERT_TRUE(platform::WindowClassRegistered("ProgHorProgCI") || ui::RegisterConditionsListClass());
    window_ = ui::CreateConditionsListWindow(platform::kNoWindow);
    ASSERT_NE(window_, platform::kNoWindow);
    for (const char* text : {"Alfa", "Beta", "Gamma", "Delta"}) platform::ListAddItem(List(ui::kConditionsMainList), text);
    ui::ConditionsListRows() = {{1, ui::kRowNoValue}, {2, ui::kRowNotCounted}, {3, (7 << 16) | 9}, {4, ui::kRowNoValue}};
  }
  void TearDown() override {
    // Closing from the title bar only hides the window, so it has to be destroyed here.
    platform::DestroyAppWindow(window_);
    uitest::SchoolTest::TearDown();
  }
  WindowHandle List(int id) const { return platform::ChildById(window_, id); }
  std::vector<std::string> Picked() const {
    std::vector<std::string> rows;
    for (int i = 0; i < platform::ListCount(List(ui::kConditionsPickedList)); ++i) {
      rows.push_back(platform::ListItemText(List(ui::kConditionsPickedList), i));
    }
    return rows;
  }
  // Clicks the middle of the row, counted from the top of the list: with rows 20 high, row 2 is
  // hit at 50. This holds only while the list is not scrolled and its rows are equally high.
  void ClickRow(int row) {
    const int h = platform::ListItemHeight(List(ui::kConditionsMainList), 0);
    platform::driver::Click(List(ui::kConditionsMainList), {5, row * h + h / 2});
  }
  WindowHandle window_ = platform::kNoWindow;
};

TEST_F(ConditionsListTest, ClosingHidesTheWindowAndKeepsItsPlace) {
  platform::ShowWindowAs(window_, platform::ShowMode::Normal);
  platform::MoveWindowTo(window_, {40, 50, 340, 350});
  platform::driver::CloseFromTitleBar(window_);
  EXPECT_TRUE(platform::WindowExists(window_));
  EXPECT_FALSE(platform::WindowVisible(window_));
  EXPECT_GT(services::ReadWindowPlacement(services::kTwoListWindowRecord).width, 0);
}

TEST_F(ConditionsListTest, PickedRowsFollowTheMainListInOrder) {
  EXPECT_EQ(ui::ConditionsListMode(), 0);
  platform::ShowWindowAs(window_, platform::ShowMode::Normal);
  platform::MoveWindowTo(window_, {0, 0, 300, 400});
  ui::SetConditionsListMode(ui::kTwoListLayout);
  // Nothing picked: no height for the picked list, the caption at the top.
  EXPECT_EQ(platform::WindowRect(List(ui::kConditionsPickedList)).Height(), 0);
  const int captionTop = platform::WindowRect(platform::ChildById(window_, ui::kConditionsCaption)).top -
                         platform::WindowRect(List(ui::kConditionsPickedList)).top;
  EXPECT_LT(captionTop, platform::ListItemHeight(List(ui::kConditionsMainList), 0));
  ClickRow(2);
  ClickRow(0);
  // Each text is the item's first letter and its row in the main list, so Gamma in row 2 gives
  // "G2". Row 2 was clicked first but still comes second.
  EXPECT_EQ(Picked(), (std::vector<std::string>{"A0", "G2"}));
  EXPECT_GT(platform::WindowRect(List(ui::kConditionsPickedList)).Height(), 0);
  ClickRow(2);
  EXPECT_EQ(Picked(), std::vector<std::string>{"A0"});
}

}  // namespace
