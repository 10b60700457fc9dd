// The level-63 choice of the print options: the button's text and the
// dialog that edits the kinds.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "print/output_options.h"
#include "print/title_step.h"

namespace {

using platform::driver::DialogDriver;

TEST(PrintTitleStep, TheLevel63TextBlanksTheKindsNotOutput) {
  ASSERT_EQ(platform::LoadResources(), "");
  struct Case {
    std::uint8_t kinds;
    const char* text;
  };
  for (const Case c : {Case{0x1E, "As-Gr-Au-Pr"}, Case{0x0A, "As-  -Au-  "}, Case{0x00, "  -  -  -  "}, Case{0xE1, "  -  -  -  "}}) {
    EXPECT_EQ(print::GetLevel63KindsText(c.kinds), c.text) << int{c.kinds};
  }
}

TEST(PrintTitleStep, PonerNivel63AcceptedEmptyKeepsTheOtherBits) {
  ASSERT_EQ(platform::LoadResources(), "");
  std::uint8_t kinds = 0xFF;
  platform::driver::OnDialog("PonerNivel63", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200).size(), 4u);
    for (int row = 0; row < 4; ++row) d.ClickRow(200, row);
    EXPECT_TRUE(d.SelectedRows(200).empty());
    d.Click(1);
  });
  EXPECT_EQ(print::RunPonerNivel63(platform::kNoWindow, kinds), 1);
  EXPECT_EQ(kinds, 0xE1);
  platform::driver::ClearDialogScripts();
}

// The button shows the kinds in the dialog's face colour inside a sunken
// edge: shadow along the top and left, light along the bottom and right.
TEST(PrintTitleStep, TheLevel63ButtonIsSunken) {
  ASSERT_EQ(platform::LoadResources(), "");
  platform::driver::RecordingCanvas canvas(60, 14);
  platform::DrawItemInfo item;
  item.kind = platform::OwnerDrawKind::Button;
  item.controlId = print::kLevel63Button;
  item.rect = {0, 0, 60, 14};
  item.canvas = &canvas.canvas();
  print::DrawLevel63Button(item, 0x1E);
  const platform::ColourRef shadow = platform::SystemColour(platform::SysColour::ButtonShadow);
  const platform::ColourRef light = platform::SystemColour(platform::SysColour::Light3D);
  ASSERT_NE(shadow, light);
  bool shadowTop = false, lightBottom = false;
  for (const auto& f : canvas.Fills()) {
    shadowTop = shadowTop || (f.rect.top == 0 && f.rect.bottom == 1 && f.brush.colour == shadow);
    lightBottom = lightBottom || (f.rect.top == 13 && f.rect.bottom == 14 && f.brush.colour == light);
  }
  EXPECT_TRUE(shadowTop);
  EXPECT_TRUE(lightBottom);
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(canvas.Texts()[0].text, "As-Gr-Au-Pr");
}

}  // namespace
