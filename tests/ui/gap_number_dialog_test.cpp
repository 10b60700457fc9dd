// The gap views' number dialog as the user answers it.
#include "ui/gap_number_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/dialog_script.h"
#include "school_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Scripts the user's answers to the number dialog and compares the returned value with the stored
// setting. The script has to be registered before AskGapViewSetting, which runs it against the
// dialog it opens. The setting packs the number in its low byte and the two check boxes in the
// bits above.
class GapNumberDialogTest : public uitest::SchoolTest {};

TEST_F(GapNumberDialogTest, BoxesGiveBitsEightAndNine) {
  // 0x105 opens as number 5 with box 106 (bit 8) ticked and box 107 (bit 9) clear. Ticking 107 and
  // typing 3 gives 0x100 + 0x200 + 3 = 0x303.
  ui::GapViewSetting() = 0x105;
  const std::string range = "(0-" + std::to_string(model::CellsPerWeek()) + ")";
  OnDialog("PideNumeroHuecos", [&range](DialogDriver& d) {
    EXPECT_EQ(d.Text(199), range);
    EXPECT_EQ(d.Text(31), "5");
    EXPECT_TRUE(d.Checked(106));
    EXPECT_FALSE(d.Checked(107));
    EXPECT_EQ(d.Text(106), "Descontar clases no puestas");
    d.Click(107);
    d.SetText(31, "3");
    d.Click(1);
  });
  EXPECT_EQ(ui::AskGapViewSetting(platform::kNoWindow), 0x303);
  EXPECT_EQ(ui::GapViewSetting(), 0x303u);

  // Button 2 cancels: the result is -1 and the stored setting stays as it was.
  OnDialog("PideNumeroHuecos", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(ui::AskGapViewSetting(platform::kNoWindow), -1);
  EXPECT_EQ(ui::GapViewSetting(), 0x303u);
}

TEST_F(GapNumberDialogTest, DiscountBoxFollowsTheAllowanceCondition) {
  const struct {
    int word;
    const char* label;
  } cases[] = {{1, "Descontar número de huecos permitidos"}, {2, "Descontar clases posibles no puestas"}};
  // Starting from zero leaves both boxes clear, so the result is the bare number.
  ui::GapViewSetting() = 0;
  for (const auto& c : cases) {
    model::SetCondition(model::kWordMinimumIIIAllowance, c.word);
    OnDialog("PideNumeroHuecos", [&c](DialogDriver& d) {
      EXPECT_EQ(d.Text(106), c.label);
      d.SetText(31, "99999");  // beyond the cells of the week: the last cell
      d.Click(1);
    });
    EXPECT_EQ(ui::AskGapViewSetting(platform::kNoWindow), model::CellsPerWeek());
  }
  model::SetCondition(model::kWordMinimumIIIAllowance, 0);
}

}  // namespace
