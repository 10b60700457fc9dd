// Scrolling by the mouse wheel.
#include "ui/wheel_scrolling.h"

#include <gtest/gtest.h>

#include "platform/window.h"

namespace {

TEST(WheelScrollingTest, WholeNotchesOfTheUsersLinesWithinTheRange) {
  ASSERT_EQ(platform::WheelScrollLines(), 3);
  const struct {
    int delta;
    int current;
    int maximum;
    int position;
  } cases[] = {
      {240, 10, 20, 4},   // two notches up, three lines each
      {240, 2, 20, 0},    // stops at 0
      {100, 10, 20, 10},  // less than a notch does nothing
      {-120, 10, 12, 12}, // down, stops at the maximum
      {-360, 0, 0, 0},    // nothing to scroll
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::WheelScrolledPosition(c.delta, c.current, c.maximum), c.position) << c.delta << " " << c.current;
  }
}

}  // namespace
