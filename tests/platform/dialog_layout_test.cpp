// Every dialog template as the window layer lays it out in the dialog font:
// no control's text is cut by its control, and no two check boxes or radio
// buttons overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/canvas.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/resources.h"
#include "platform/testing/dialog_fit.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/window.h"

namespace {

using namespace platform;

TEST(DialogLayout, NoTemplateCutsATextOrOverlapsItsBoxes) {
  std::vector<std::string> faults;
  int dialogs = 0;
  for (const auto& [name, dialog] : ResourceTemplates().dialogs) {
    driver::OnDialog(name, [&, templateName = dialog.name](driver::DialogDriver& d) {
      ++dialogs;
      for (const std::string& fault : driver::DialogLayoutFaults(d.Handle())) faults.push_back(templateName + ": " + fault);
      d.PressKey(key::kEscape);
    });
    RunModalDialog(name, kNoWindow, [](const Message&) -> std::intptr_t { return 0; });
    driver::ClearDialogScripts();
  }
  EXPECT_GT(dialogs, 300);
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// The checker itself: a caption longer than its box, a hidden control's
// caption and two boxes of different rows moved onto each other are each
// reported; the template as it is has none of them.
TEST(DialogLayout, TheCheckerReportsACutTextAHiddenOneAndBoxesOfTwoRowsThatMeet) {
  std::vector<std::string> asItIs;
  std::vector<std::string> spoilt;
  driver::OnDialog("DatosImpreHor", [&](driver::DialogDriver& d) {
    const WindowHandle dialog = d.Handle();
    asItIs = driver::DialogLayoutFaults(dialog);
    SetItemText(dialog, 801, "Martes y miércoles");
    SetItemText(dialog, 802, "Miércoles y jueves");
    ShowItem(dialog, 802, false);
    const Rect below = WindowRect(DialogItem(dialog, 701));
    const Point at = ToClient(dialog, {below.left, below.top - below.Height() / 2});
    MoveWindowTo(DialogItem(dialog, 700), {at.x, at.y, at.x + below.Width(), at.y + below.Height()});
    spoilt = driver::DialogLayoutFaults(dialog);
    d.PressKey(key::kEscape);
  });
  RunModalDialog("DatosImpreHor", kNoWindow, [](const Message&) -> std::intptr_t { return 0; });
  driver::ClearDialogScripts();
  EXPECT_TRUE(asItIs.empty());
  ASSERT_EQ(spoilt.size(), 3u);
  EXPECT_EQ(spoilt[0].rfind("control 801 \"Martes y miércoles\"", 0), 0u) << spoilt[0];
  EXPECT_NE(spoilt[0].find("text wider than the control"), std::string::npos) << spoilt[0];
  EXPECT_EQ(spoilt[1].rfind("control 802 \"Miércoles y jueves\"", 0), 0u) << spoilt[1];
  EXPECT_EQ(spoilt[2].rfind("control 700 \"Horas compatibles en blanco\"", 0), 0u) << spoilt[2];
  EXPECT_NE(spoilt[2].find(" overlaps control 701 "), std::string::npos) << spoilt[2];
}

// A value its owner paints on an owner-drawn button is checked as a caption
// is: one wider than the button is reported with the room it had.
TEST(DialogLayout, TheCheckerReportsAValuePaintedWiderThanItsOwnerDrawnButton) {
  controls_test::ControlHost host;
  host.answer = [](const Message& m) -> std::intptr_t {
    if (m.id != Msg::DrawItem) return 0;
    Rect r = m.drawItem->rect;
    m.drawItem->canvas->DrawText(r, m.drawItem->controlId == 45 ? "Indiferente" : "In", kTextCentre | kTextSingleLine);
    return 1;
  };
  host.Make(ControlKind::Button, kButtonOwnerDraw, 45, {10, 10, 40, 32});
  host.Make(ControlKind::Button, kButtonOwnerDraw, 46, {50, 10, 80, 32});
  const std::vector<std::string> faults = driver::DialogLayoutFaults(host.window);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rfind("control 45 \"Indiferente\" (30x22): value painted ", 0), 0u) << faults[0];
  EXPECT_NE(faults[0].find("beyond its room of 30x22"), std::string::npos) << faults[0];
}

}  // namespace
