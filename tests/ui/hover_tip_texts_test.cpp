// Texts of the hover tip window for the items other windows point at.
#include <gtest/gtest.h>

#include "ui/hover_tip_texts.h"
#include "model/records/name_list.h"
#include "school_fixture.h"

namespace {

class HoverTipTextsTest : public uitest::SchoolTest {};

// A substitution type shows its own name (label group 4 at its slot), not the
// teacher post that follows the types; past the types, the excursion group.
TEST_F(HoverTipTextsTest, SubstitutionTypeShowsItsName) {
  constexpr int kGroup4 = 4 * 84;
  ASSERT_EQ(model::SetLabel(kGroup4 + 2, "Baja por enfermedad", nullptr), 1);
  ASSERT_EQ(model::SetLabel(kGroup4 + 22, "JEF  Jefe de estudios", nullptr), 1);
  EXPECT_EQ(ui::InfoTipText(22, 2, 0), "Baja por enfermedad");
  EXPECT_EQ(ui::InfoTipText(22, 20, 0), "Grupo de excursión");
}

}  // namespace
