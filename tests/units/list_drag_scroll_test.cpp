// Dragging in the units pane: the start once the pointer leaves the press
// point, the label that follows the pointer while the pane holds the mouse,
// and the list's automatic scrolling while a drag holds the pointer beyond
// an edge of the pane.
#include <gtest/gtest.h>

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
  // An interval far longer than the test: the next call is within it however
  // slowly the machine runs.
  ui::AutoScrollWhileDragging(pane, v, drag, true, 600000, true, 600000, scrollTo);
  EXPECT_EQ(scrolls, 1);  // within the interval, and the button is up: no wait

  platform::driver::MoveMouse(pane, {10, client.bottom / 2});
  drag.lastScroll = 0;
  ui::AutoScrollWhileDragging(pane, v, drag, true, 50, true, 100, scrollTo);
  EXPECT_EQ(scrolls, 1);  // inside the pane nothing scrolls
}

TEST_F(UnitsWindowTest, ADragStartsOncePastHalfACharacterAndItsLabelFollowsThePointerInThePane) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const platform::WindowHandle pane = units::UnitsWindow().pane;
  ui::ListDrag drag;
  drag.label = units::UnitsWindow().drag.label;
  ASSERT_NE(drag.label, platform::kNoWindow);
  EXPECT_FALSE(ui::DragLeavesPressPoint(drag, {45, 25}, 4, 6)) << "the first move records the press";
  EXPECT_FALSE(ui::DragLeavesPressPoint(drag, {49, 31}, 4, 6)) << "within half a character";
  EXPECT_TRUE(ui::DragLeavesPressPoint(drag, {50, 25}, 4, 6));
  EXPECT_FALSE(ui::DragLeavesPressPoint(drag, {80, 60}, 4, 6)) << "once per press";

  ui::ShowDragLabel(pane, drag, {40, 20, 100, 38}, {70, 30});
  EXPECT_TRUE(drag.active);
  EXPECT_TRUE(platform::WindowVisible(drag.label));
  EXPECT_EQ(platform::MouseCaptor(), pane);
  const auto labelAt = [&] {
    const platform::Rect r = platform::WindowRect(drag.label);
    const platform::Point origin = platform::ToScreen(pane, platform::Point{0, 0});
    return platform::Rect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  };
  EXPECT_EQ(labelAt().left, 65) << "the press point keeps its place in the label";
  EXPECT_EQ(labelAt().top, 25);
  EXPECT_EQ(labelAt().Width(), 60);
  ui::FollowDragLabel(drag, {100, 50});
  EXPECT_EQ(labelAt().left, 95);
  EXPECT_EQ(labelAt().top, 45);

  EXPECT_TRUE(ui::EndDragLabel(drag));
  EXPECT_FALSE(platform::WindowVisible(drag.label));
  EXPECT_EQ(platform::MouseCaptor(), platform::kNoWindow);
  EXPECT_FALSE(ui::EndDragLabel(drag)) << "nothing was being dragged";
  EXPECT_FALSE(ui::DragLeavesPressPoint(drag, {45, 25}, 4, 6)) << "the next press is recorded anew";
}

}  // namespace
}  // namespace unitstest
