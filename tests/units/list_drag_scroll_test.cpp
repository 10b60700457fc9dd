// The list's automatic scrolling while a drag holds the pointer beyond an
// edge of the units pane.
#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "ui/list_drag_scroll.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

TEST_F(UnitsWindowTest, ADragBelowThePaneScrollsOneRowAtMostWithTheButtonReleased) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const platform::WindowHandle pane = units::UnitsWindow().pane;
  ui::ListViewState& v = units::UnitsWindow().view;
  ASSERT_GT(v.verticalExtent, 0);
  int scrolls = 0;
  const auto scrollTo = [&](int row, int column) {
    ++scrolls;
    v.firstRow = row;
    v.firstColumn = column;
  };
  ui::ListDrag drag;
  const platform::Rect client = platform::ClientRect(pane);
  platform::driver::MoveMouse(pane, {10, client.bottom + v.rowHeight / 2});
  ui::AutoScrollWhileDragging(pane, v, drag, true, 50, true, 100, scrollTo);
  EXPECT_EQ(scrolls, 0);  // no drag under way

  drag.active = true;
  ui::AutoScrollWhileDragging(pane, v, drag, true, 50, true, 100, scrollTo);
  EXPECT_EQ(scrolls, 1);
  EXPECT_EQ(v.firstRow, 1);
  ui::AutoScrollWhileDragging(pane, v, drag, true, 50, true, 100, scrollTo);
  EXPECT_EQ(scrolls, 1);  // within the interval, and the button is up: no wait

  platform::driver::MoveMouse(pane, {10, client.bottom / 2});
  drag.lastScroll = 0;
  ui::AutoScrollWhileDragging(pane, v, drag, true, 50, true, 100, scrollTo);
  EXPECT_EQ(scrolls, 1);  // inside the pane nothing scrolls
}

}  // namespace
}  // namespace unitstest
