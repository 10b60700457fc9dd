// The menu of the room assignment window: which items are greyed, by the
// move under way, the current grid, the current class, the scroll position
// and the sizes; and the check marks of the options.
#include <initializer_list>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"

namespace views {
namespace {

// Items are greyed rather than only made inactive, so the user can see that they are out of reach.
void Enable(platform::MenuHandle menu, int id, bool on) {
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), on ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
}

// This form lets one condition govern a whole group of items, each passed to the form above.
void Enable(platform::MenuHandle menu, std::initializer_list<int> ids, bool on) {
  for (int id : ids) Enable(menu, id, on);
}

}  // namespace

// Every item is worked out from the present state and none from how it stood before, so one call
// brings all of them up to date after a move, a scroll or a change of size. Without a window or a
// menu there is nothing to do.
void UpdateRoomAssignmentMenu() {
  const RoomAssignmentState& s = RoomAssignment();
  if (s.frame == platform::kNoWindow) return;
  const platform::MenuHandle menu = platform::WindowMenu(s.frame);
  if (menu == platform::kNoMenu) return;
  const bool moving = Editor().moveMode != 0;
  const bool still = !moving;
  // Rows count from 1, so 0 or a number left over from a longer table means that there is no
  // current class.
  const bool current = s.currentClass >= 1 && s.currentClass <= s.rowCount;
  const std::size_t p = static_cast<std::size_t>(s.currentPane);
  // Pane 0 is the upper grid, whose height is its number of slots; the other pane has a row per
  // room.
  const int rows = s.currentPane == 0 ? s.unassignedSlots : s.roomRowCount;
  const ColumnView& c = Columns();
  const RoomGridGeometry& g = s.geometry;
  const int cw = FontCharWidth();
  const int lh = FontLineHeight();
  const int width = services::pref::Int16(kPrefRoomCellWidth);
  const int height = services::pref::Int16(kPrefRoomCellHeight);
  const int upper = services::pref::Int16(kPrefUpperGridHeight);
  Enable(menu, 1333, still && !services::ShellState().currentFilePath.empty());
  Enable(menu, {1004, 1752, 1754, 1755, 1756, 1757, 1760, 1761, 1762, 1763, 1665, 1769, 1768, 1452, 1771, 1772, 1773, 1774, 1775,
                1776, 1777, 1778, 1779, 1672, 1675, 1781},
         still);
  Enable(menu, 1750, still);
  Enable(menu, {kPrintRoomTimetable, 1786}, still && s.currentPane == 1);
  Enable(menu, {1758, 1764}, still && s.currentPane == 0 && current);
  Enable(menu, 1094, c.firstColumn > 0);
  // With 40 columns of which 10 are visible, the item is active up to first column 29; at 30 the
  // last column is already on view.
  Enable(menu, 1095, c.firstColumn + c.visibleColumns < c.totalColumns);
  Enable(menu, {1096, 1098}, s.firstRow[p] > 0);
  Enable(menu, {1097, 1099}, s.firstRow[p] + s.shownRows[p] < rows);
  Enable(menu, {1641, 1642, 1643, 1644}, still && current);
  // Widening stops above four characters: with a character width of 8 the item is active up to a
  // cell width of 32.
  Enable(menu, 1532, still && width <= 4 * cw);
  Enable(menu, 1533, still && width > cw + 2 && c.visibleColumns < c.totalColumns);
  Enable(menu, 1534, still && height <= 2 * lh);
  Enable(menu, 1535, still && height > lh + 1);
  Enable(menu, 1703, still && upper > 2 * g.cellHeight);
  // Some space must remain under the upper grid. With cells 20 high and lines of 15, 2 * 36 = 72
  // is added, so in a client area 400 high the item is active while the upper grid is below 328.
  Enable(menu, 1704, still && upper + 2 * (g.cellHeight + lh + 1) < platform::ClientRect(s.frame).Height());
  // These stay active during a move even without a current class, unlike the items that ask for
  // still.
  Enable(menu, {1782, 1783, 1784}, moving || current);
  Enable(menu, 1785, moving);
  Enable(menu, 1765, still && RoomViewOption(kOneClassPerRoom) && HasVisibleNonSimultaneousPeriods() == 0);
  // The test of current comes first because it also keeps the index inside the table.
  Enable(menu, 1477, still && current && s.rows[static_cast<std::size_t>(s.currentClass)].room != 0);
  Enable(menu, {1788, 1789, 1787, 1425}, still);
}

void CheckRoomViewOptions() {
  const RoomAssignmentState& s = RoomAssignment();
  if (s.frame == platform::kNoWindow) return;
  const platform::MenuHandle menu = platform::WindowMenu(s.frame);
  if (menu == platform::kNoMenu) return;
  // The ids run parallel to the option bits, so bit 3 (value 8) is shown by item 1774. A new bit
  // order or new ids would need both to change together.
  for (int bit = 0; bit < 8; ++bit) {
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1771 + bit), RoomViewOption(static_cast<std::uint8_t>(1u << bit)));
  }
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1781), RoomMoveOption(kTakeRoomsOnMove));
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1788), RoomMoveOption(kTeacherAsSubject));
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1789), RoomMoveOption(kPaintTeachers));
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1425), RoomMoveOption(kNoFixedRoomQuestion));
  // The preference stores hiding while the item stands for showing, hence the negation.
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1672), !EditorOption(kPrefHideRelations));
}

}  // namespace views
