// Texts of the hover tip window for the items other windows point at.
#include <gtest/gtest.h>

#include "ui/hover_tip_texts.h"
#include "services/program_preferences.h"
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

// The picture of a unit: placement, then subject, teacher, room and groups in
// cells of six; the room is left out while the units list hides rooms.
TEST_F(HoverTipTextsTest, UnitPictureLeavesTheRoomOutWhenRoomsAreHidden) {
  services::pref::SetByte(services::pref::kUnitsHideRooms, 0);
  const std::string shown = ui::InfoTipText(5, 1, 0);
  ASSERT_GE(shown.size(), 3u + 4 * 6) << shown;
  services::pref::SetByte(services::pref::kUnitsHideRooms, 1);
  const std::string hidden = ui::InfoTipText(5, 1, 0);
  services::pref::SetByte(services::pref::kUnitsHideRooms, 0);
  EXPECT_EQ(hidden, shown.substr(0, 3 + 2 * 6) + shown.substr(3 + 3 * 6)) << shown;
}

}  // namespace
