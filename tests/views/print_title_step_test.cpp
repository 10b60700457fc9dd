// The level-63 choice of the print options: the button's text and the
// dialog that edits the kinds.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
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

}  // namespace
