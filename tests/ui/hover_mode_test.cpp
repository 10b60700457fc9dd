// Hover information turned on and off per work window kind.
#include "ui/hover_mode.h"

#include <gtest/gtest.h>

#include "platform/testing/message_boxes.h"
#include "platform/testing/test_windows.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "school_fixture.h"

namespace {

// Drives the hover mode of one window kind through opening, turning on and turning off. The
// preference byte, the hover state, its timer and the message boxes are checked together, because
// they have to change in step.
class HoverModeTest : public uitest::SchoolTest {};

TEST_F(HoverModeTest, TurningOffShowsTheNoticeTurningOnShowsNothing) {
  auto& state = services::ShellState();
  state.workWindow = platform::driver::CreateTestWindow("PruebaTrabajo", {0, 0, 300, 200});
  // The hover state is shared by the whole program, so the test starts it from a known value.
  ui::Hover() = {};
  // With false the call applies the stored bit without flipping it; with true it flips the bit
  // first.
  ui::ToggleHoverInfoMode(4, false);  // the blocks window opens with the bit clear
  EXPECT_FALSE(ui::Hover().active);
  EXPECT_EQ(ui::Hover().timerId, 0);

  ui::ToggleHoverInfoMode(4, true);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  // Window kind 4 owns bit 4 of the preference: 1 << 4 = 0x10.
  EXPECT_EQ(services::pref::Byte(ui::kHoverPreference), 0x10);
  EXPECT_TRUE(ui::Hover().active);
  EXPECT_EQ(ui::Hover().timerId, ui::kHoverTimerId);

  ui::ToggleHoverInfoMode(4, true);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text,
            "Las tooltips siguen siendo accesibles pulsando control mas el botón derecho del ratón");
  EXPECT_EQ(services::pref::Byte(ui::kHoverPreference), 0);
  EXPECT_FALSE(ui::Hover().active);
  EXPECT_EQ(ui::Hover().timerId, 0);
  platform::DestroyAppWindow(state.workWindow);
  // Clears the shared handle so that it does not name a destroyed window.
  state.workWindow = platform::kNoWindow;
}

}  // namespace
