// Labels of the string table without their accelerator mark and with the
// digits of the bands of double days.
#include "ui/menu_label_text.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "school_fixture.h"

namespace {

using MenuLabelTextTest = uitest::SchoolTest;

// Checks two changes to label text: loading a label by its number drops its accelerator mark, and
// filling one puts the digits of the double day bands, kept in parameter words 118 to 120, in
// place of its X letters.
TEST_F(MenuLabelTextTest, AcceleratorMarkBeforeTheLastTwoLettersGoes) {
  EXPECT_EQ(ui::LoadMenuTextWithDigits(4800), "Máx.Parciales:");
  EXPECT_EQ(ui::LoadMenuTextWithDigits(6), "¿Abandonar los cambios?");
}

TEST_F(MenuLabelTextTest, BandDigitsFillTheXsFromTheFirstBandOn) {
  // The digit is in the high byte of each word: 0x0300 gives 3.
  model::SetParameterWord(2 * 118, 0x0300);
  model::SetParameterWord(2 * 119, 0x0500);
  model::SetParameterWord(2 * 120, 0x0700);
  const struct {
    const char* text;
    int band;
    const char* filled;
  } cases[] = {
      {"Franjas X-X-X", 0, "Franjas 3-5-7"},
      {"X y X, X", 1, "5 y 7, X"},
      {"X", 2, "7"},
      {"X", 3, "X"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    ui::FillDoubleBandDigits(text, c.band);
    EXPECT_EQ(text, c.filled) << c.text << " " << c.band;
  }
  // Only the small x is filled here: band 1 gives 5, band 2 gives 7, and the capital X stays.
  std::string lower = "DFr3x Dobles Fr3X x";
  ui::FillDoubleBandDigitsLower(lower, 1);
  EXPECT_EQ(lower, "DFr35 Dobles Fr3X 7");
  model::SetParameterWord(2 * 119, 0x0400);
  std::string label = "Dobles Fr3X";
  ui::FillDoubleBandDigits(label, 1);
  EXPECT_EQ(label, "Dobles Fr34");
  // Past the last band the digit is '0', while the fill above left its X alone.
  EXPECT_EQ(ui::GetDoubleBandDigit(3), '0');
}

}  // namespace
