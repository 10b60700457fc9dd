// "Ver preferencias y horario" (Ctrl+P) of the units window: the popup of
// the cursor's element, or of its unit on any other item.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "platform/window.h"
#include "ui/preferences_popup.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

TEST_F(UnitsWindowTest, CtrlPShowsTheCursorsElementOrItsUnit) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const platform::WindowHandle popup = ui::CreatePreferencesPopup();
  const std::vector<units::RowItem> items = units::UnitRowItems(model::SelectedItemAt(0));
  const ui::PreferencesPopupState& p = ui::PreferencesPopup();
  for (int column = 0; column < static_cast<int>(items.size()); ++column) {
    const int kind = items[static_cast<std::size_t>(column)].kind;
    if (kind != model::kItemHeader && kind != model::kItemTeacher) continue;
    units::MoveListCursor(column, 0);
    ui::HideTipWindow();
    Command(1904);
    const bool element = kind == model::kItemTeacher;
    EXPECT_EQ(p.displayKind, element ? model::kTeachers : ui::kPopupUnit) << column;
    EXPECT_EQ(p.shownItem, element ? items[static_cast<std::size_t>(column)].value : CursorUnit()) << column;
    EXPECT_TRUE(platform::WindowVisible(popup));
  }
  ui::HideTipWindow();
  platform::DestroyAppWindow(popup);
  ui::PreferencesPopup() = ui::PreferencesPopupState{};
}

}  // namespace
}  // namespace unitstest
