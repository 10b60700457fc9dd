// Large dialogs placed near their owner.
#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/test_windows.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/shell_state.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// A dialog placed on opening and remembered on closing.
std::intptr_t PlacedDialog(const platform::Message& m) {
  // Placing happens while the dialog is being created, so a script that reads the position already
  // sees the placed one.
  if (m.id == platform::Msg::Create) services::PlaceDialogNearOwner(m.window);
  if (m.id == platform::Msg::Command && m.commandId == 2) {
    // The position is stored before EndDialog, while the window still stands where the user left
    // it.
    services::RememberDialogPosition(m.window);
    platform::EndDialog(m.window, 2);
  }
  return m.id == platform::Msg::Create || m.id == platform::Msg::Command;
}

platform::Point TopLeft(platform::WindowHandle w) {
  const platform::Rect r = platform::WindowRect(w);
  return {r.left, r.top};
}

TEST(DialogPlacing, TallerThanTheOwnerOpensAtTheRememberedSpot) {
  ASSERT_EQ(platform::LoadResources(), "");
  auto& state = services::ShellState();
  // The shared shell state must hold the main window and the line height before a dialog opens,
  // since the expected first spot is worked out from both.
  state.mainWindow = platform::driver::CreateTestWindow("PruebaColocacionPrincipal", {40, 30, 1000, 760});
  state.fonts.boldLineHeight = 16;
  const platform::Rect main = platform::WindowRect(state.mainWindow);
  // Rectangles are left, top, right, bottom: this owner is 100 wide and 60 high, lower than the
  // dialog.
  const platform::WindowHandle small = platform::driver::CreateTestWindow("PruebaColocacionPropietario", {300, 300, 400, 360});

  platform::Point first;
  OnDialog("PruebaControles", [&](DialogDriver& d) {
    first = TopLeft(d.Handle());
    // Moving the dialog before button 2 makes (120, 140) the remembered spot that the second
    // opening must use.
    platform::PlaceWindow(d.Handle(), {120, 140});
    d.Click(2);
  });
  platform::RunModalDialog("PruebaControles", small, PlacedDialog);
  EXPECT_EQ(first.x, main.left);
  // 32 is two bold lines of 16 below the top of the main window.
  EXPECT_EQ(first.y, main.top + 32);

  platform::Point second;
  OnDialog("PruebaControles", [&](DialogDriver& d) {
    second = TopLeft(d.Handle());
    d.Click(2);
  });
  platform::RunModalDialog("PruebaControles", small, PlacedDialog);
  EXPECT_EQ(second.x, 120);
  EXPECT_EQ(second.y, 140);

  platform::DestroyAppWindow(small);
  platform::DestroyAppWindow(state.mainWindow);
  // The shell state outlives the test, so it must not keep the handle of a destroyed window.
  state = services::ShellStateData();
}

}  // namespace
