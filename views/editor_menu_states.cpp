/*
 * Decides which commands of the editor's menus are enabled and which carry a check mark. The
 * editor state is first condensed into one set of facts; a recursive walk over the menu then tests
 * each command id against them and enables or greys the item. The same walk serves the frame's
 * menu and context menus, but only the frame's update also shows or hides the button for the
 * remaining units. Check marks are set separately, straight from the options and the editor state,
 * and do not depend on whether an item is enabled.
 */
#include "views/editor_menu_states.h"

#include <algorithm>
#include <iterator>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/notifications.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/list_layout_limits.h"
#include "units/units.h"
#include "views/command_ids.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_commands.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/editor_unit_pane.h"
#include "views/horizontal_commands.h"
#include "views/possibilities.h"
#include "views/search_commands.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr int kOpenUnitsWindowCommand = 1109;

// Available when no move or room assignment is under way and the unit list is hidden.
constexpr int kNormal[] = {1201, 1004, 1250, 1251, 1597, 1598, 1601, 1602, 1611, 1612, 1637, 1615, 1616, 1617,
                           1618, 1619, 1621, 1623, 1626, 1627, 1628, 2480, 1632, 1633, 1354, 1741, 5837, 9933,
                           1654, 1706, 1728, 1657, 1679, 1683, 1695, 1726, 2587, 1640, 1729, 2572, 1737};
// The same, and not for subjects.
constexpr int kNormalNotSubjects[] = {1600, 1603, 1651, 1652, 1653, 1655, 1656, 1658, 1659, 1661, 1662, 1663,
                                      1664, 1665, 1709, 1689, 1694, 1705, 1712, 1720, 1701};
// Vertical form only, normal.
constexpr int kVerticalNormal[] = {1671, 1672, 1673, 1674, 1675, 1676, 1828, 2477, 1821, 1846};
// Need a pane unit and no move.
constexpr int kPaneUnitItems[] = {1462, 1494, 2628, 1845, 1558, 1483, 1581};
constexpr int kRemoveSplitItem = 1584;

// Taking the array by reference lets the compiler deduce its length, so ids can be added to a list
// without changing a count.
template <std::size_t N>
bool IsListed(const int (&ids)[N], int id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A snapshot taken once per update, so all items of a pass are judged by the same state and the
// unit lookups are not repeated for each item. The defaults describe having no unit and no pane
// item.
struct MenuFacts {
  bool moving = false;     // a unit move
  bool roomMode = false;   // a room assignment
  bool normal = false;
  bool notSubjects = false;
  bool unitValid = false;
  char fixLetter = 0;      // 0 without a valid cursor unit
  int chainLength = 0;
  int paneUnit = 0;
  int itemKind = -1;
  int itemValue = 0;
  int entries = 0;
};

MenuFacts Facts() {
  const EditorState& e = Editor();
  MenuFacts f;
  f.moving = MoveUnderWay(e.moveMode);
  f.roomMode = e.moveMode >= kRoomModeFirst;
  // Stricter than having no move or room assignment: an open unit list also ends the normal state.
  // Rules that should hold with the list open test moving and roomMode instead.
  f.normal = e.moveMode == 0 && e.unitList == 0;
  f.notSubjects = f.normal && e.currentKind != model::kSubjects;
  f.unitValid = model::IsValidUnit(e.cursorUnit) != 0;
  // Letter and chain length are looked up only for a valid unit. Otherwise they stay 0, which
  // fails the fix letter tests and the chain tests of at least 2.
  if (f.unitValid) {
    f.fixLetter = model::GetUnitCodeLetter(e.cursorUnit);
    f.chainLength = model::CountChainUnits(e.cursorUnit);
  }
  // Without a valid cursor unit the pane may still show units of the cursor
  // cell (an element with no timetable of its own): its commands act on the
  // unit of the pane's cursor item.
  const int paneOwnUnit = f.unitValid ? 0 : UnitPaneCommandItem().unit;
  // A valid cursor unit wins; otherwise the pane's own unit is used if it is valid, else 0. The
  // entries are counted only for a unit that passed this check.
  f.paneUnit = f.unitValid ? e.cursorUnit : model::IsValidUnit(paneOwnUnit) != 0 ? paneOwnUnit : 0;
  f.itemKind = e.paneItemKind;
  f.itemValue = e.paneItemValue;
  if (f.paneUnit != 0) f.entries = model::CountUnitEntries(f.paneUnit);
  return f;
}

// Kinds 0 to 7 except 4 can be deleted, with two conditions: kind 5 needs a value other than 0,
// and kinds 0, 2 and 3 need a unit with at least two entries. With a single entry those three are
// refused, while kinds 1, 6 and 7 do not look at the count.
bool Deletable(const MenuFacts& f) {
  if (f.itemKind < 0 || f.itemKind > 7 || f.itemKind == 4) return false;
  if (f.itemKind == 5 && f.itemValue == 0) return false;
  const bool classItem = f.itemKind == 0 || f.itemKind == 2 || f.itemKind == 3;
  return !(classItem && f.entries < 2);
}

// "Ir a Unidades" goes to the units window, which the main menu's command
// 1109 opens: offered only while that command has one.
bool UnitsWindowReachable() {
  const auto& available = services::Notifications().mainCommandAvailable;
  // The callback is tested before it is called, so with none set the command is simply not
  // offered.
  return available && available(kOpenUnitsWindowCommand);
}

// The bar concerned is the one on the left edge of the current kind's list, and the subjects have
// none because their list starts at the window edge. Command 2475 needs room to the right, the
// other one room to the left. With groups at the default bounds, bar 1 stands at 254 with limits
// 254 and 254, so both are greyed.
bool VerticalBarMayMove(int command) {
  const int kind = Editor().currentKind;
  if (kind == model::kSubjects) return false;
  const int bar = kind == model::kTeachers ? 0 : kind == model::kGroups ? 1 : 2;
  const auto [low, high] = ListBarLimits(bar);
  return command == 2475 ? ListPaneBound(bar) < high : ListPaneBound(bar) > low;
}

// The first rule that matches decides: the horizontal form, then the id lists, then the families
// with variants, then the single commands. An id that is in a list therefore does not reach its
// case in the switch.
bool Available(int id, const MenuFacts& f) {
  const EditorState& e = Editor();
  // A command id carries a base number and, above it, a four-bit variant. The check marks build
  // ids the same way, as 1736 + (i << kKindShift).
  const int base = id & kBaseMask;
  const int variant = (id >> kKindShift) & 0xF;
  // The return value says whether the horizontal form has a rule for the id, and the answer itself
  // comes back in available. Without such a rule the common ones below apply.
  if (bool available = false; HorizontalFormOpen() && HorizontalItemAvailable(id, f.normal, available)) return available;
  if (IsListed(kNormal, id)) return f.normal;
  if (IsListed(kNormalNotSubjects, id)) return f.notSubjects;
  // The form is not tested here; while the horizontal form is open, its own rules have already
  // been asked.
  if (IsListed(kVerticalNormal, id)) return f.normal;
  if (IsListed(kPaneUnitItems, id)) return !f.moving && f.paneUnit != 0;
  if ((base == 1307 || base == 2471) && variant <= 3) return f.normal;
  if (base == 1736 && variant <= 4) return f.normal;
  if (base == 1799 && variant <= 5) return f.normal;
  if (base == 1817 && variant <= 6) {
    // Unlike the families above, this one needs the unit list to be open, and it applies to a
    // single group only.
    return e.currentKind == model::kGroups && !IsMultipleElement(model::kGroups, e.currentElement) && e.unitList != 0 && !f.moving;
  }
  switch (id) {
    case 1003: return f.normal && !services::ShellState().currentFilePath.empty();
    case 1660: return f.notSubjects && e.currentKind != model::kRooms;
    case 1613: case 1614: case 1631: return f.normal && e.searchResultKind >= 0;
    case 1629: return f.normal && e.currentKind == model::kGroups && IsMultipleElement(model::kGroups, e.currentElement);
    case 1636: case 1638: return f.normal && e.currentKind == model::kTeachers;
    case 1635: return f.normal && e.currentKind == model::kTeachers && model::DayTables().dayHalfCount >= 2;
    case 1723: return UnitsWindowReachable();
    case 2571: return !f.moving && !f.roomMode && (e.currentKind == model::kTeachers || (e.currentKind == model::kGroups && e.unitList == 0));
    case 1718: return f.notSubjects && UnitsWindowLastUnit() > 0;
    case 1711: return f.notSubjects && e.unitsThatJumped > 0;
    case 1732: case 1733: case 1734: case 1735: return f.normal && (CellColourMode() & 0x04) == 0;
    // Each fix command is offered for a blank letter or for its own. A unit with 'J' allows 1702
    // but greys 1681 and 1682, and the letter 0 of an invalid unit matches none of them.
    case 1681: return !f.moving && (f.fixLetter == ' ' || f.fixLetter == 'F');
    case 1682: return !f.moving && (f.fixLetter == ' ' || f.fixLetter == 'f');
    case 1702: return !f.moving && (f.fixLetter == ' ' || f.fixLetter == 'J');
    // During a move this is offered whatever the cursor unit is, while 2684 below needs a valid
    // unit and no move.
    case 1684: return f.moving || f.unitValid;
    case 2684: return !f.moving && f.unitValid;
    case 1599: return f.normal && model::UndoSlotOfAge(0) >= 0;
    case 1596: return f.normal && !model::IsNoClassCell(e.cursorDay, e.cursorPeriod);
    case 1685: return f.normal && f.unitValid;
    case 1686: case 1609: case 1717: case 1731: return f.normal || f.roomMode;
    case 1687: case 1690: case 1692:
      return f.normal && f.unitValid && (e.currentKind == model::kGroups || e.currentKind == model::kTeachers);
    // Both the pinned element and the current one must be actual rooms, so element 0 does not
    // qualify on either side.
    case 1688: case 1691:
      return f.normal && e.pinned && e.currentKind == model::kRooms && e.pinnedKind == model::kRooms && e.pinnedElement != 0 &&
             e.currentElement > 0;
    case 1693: return f.moving || f.roomMode || e.unitList != 0;
    case 1641: case 1642: case 1643: case 1644: return UnitPaneItemCount() > 0;
    case 1645: return e.firstRow + e.cursorRow > 0;
    // The scroll position and the cursor row together give the index among the shown periods. With
    // 8 shown, first row 2 and cursor row 5 the sum with 1 is 8, so there is no next period.
    case 1646: return e.firstRow + e.cursorRow + 1 < ShownPeriodCount();
    case 1647: return e.cursorDay > 0;
    case 1648: return e.cursorDay + 1 < model::DayCount();
    case 1649: return e.unitList == 0 && !f.moving;
    case 1696: return !f.moving && !f.roomMode;
    case 1697: return !f.moving && !f.roomMode && HasNoOwnTimetable(e.currentKind, e.currentElement);
    case 1698: return f.normal && (e.currentKind <= model::kGroups || e.currentElement != 0);
    case 1700: return f.normal && e.currentKind == model::kGroups;
    case 1714: return f.normal && (e.currentKind == model::kGroups || e.currentKind == model::kTeachers);
    case 1710: return f.normal && e.currentKind == model::kTeachers && e.currentElement != 0;
    case 1719: case 1722: return f.normal && e.currentKind == model::kTeachers;
    case 1721: return f.normal && (e.currentKind == model::kTeachers || e.currentKind == model::kGroups);
    case 1491: return !f.moving && e.cursorUnit > 0 && f.chainLength >= 2;
    case 1724: return !f.moving && f.itemKind >= 0 && f.itemKind <= 3;
    case 1725: case 1438: return !f.moving && ((f.itemKind >= 0 && f.itemKind <= 3) || f.itemKind == 8);
    case 1368: return f.chainLength >= 2;
    case 1391: return !f.moving && Deletable(f);
    // Deletable already excludes negative kinds, so this leaves kinds 0 to 3.
    case 1404: return !f.moving && Deletable(f) && f.itemKind <= 3;
    case 2475: case 2476: return f.normal && VerticalBarMayMove(id);
    case 1532: return f.normal && ui::ListLayoutCanChange(ui::ElementLists().context.listId, ui::kCmdWider);
    case 1533: return f.normal && ui::ListLayoutCanChange(ui::ElementLists().context.listId, ui::kCmdNarrower);
    case 1534: return f.normal && ui::ListLayoutCanChange(ui::ElementLists().context.listId, ui::kCmdTaller);
    case 1535: return f.normal && ui::ListLayoutCanChange(ui::ElementLists().context.listId, ui::kCmdLower);
    case 2493: return f.normal && e.currentKind == model::kTeachers;
    case 1819: return SelectedUnplacedListUnit() != 0;
    // The relation is asked for only once paneUnit is known to be a unit.
    case kRemoveSplitItem: return !f.moving && f.paneUnit != 0 && model::GetUnitRelationKind(f.paneUnit, 0) >= 1;
    // Greyed exactly at the limit. The limits are worked out from the present client height, so
    // they follow a resized window.
    case kBarUp: return f.normal && e.splitY > EditorSplitLimits().first;
    case kBarDown: return f.normal && e.splitY < EditorSplitLimits().second;
    case 1727: case 1818: return !f.moving && !f.roomMode;
    // A command without a rule counts as available. A new command that depends on the editor state
    // needs a rule above, or it stays enabled during moves and room assignments.
    default: return true;
  }
}

void ApplyRules(platform::MenuHandle menu, const MenuFacts& f) {
  const int count = platform::MenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const platform::MenuHandle popup = platform::SubMenu(menu, i);
    // A submenu is walked but not greyed itself, so it can be opened even when all its items are
    // unavailable.
    if (popup != platform::kNoMenu) {
      ApplyRules(popup, f);
      continue;
    }
    const int id = platform::MenuItemIdAt(menu, i);
    // Entries without a positive command id, such as separators, are left as they are.
    if (id <= 0) continue;
    // Commands that are not built are greyed first, without asking their rule; this also covers
    // the default of true in Available.
    const bool offered = EditorCommandBuilt(id) && Available(id, f);
    // Addressing by position changes the very item just read, even if the same id occurs elsewhere
    // in the menu.
    platform::EnableMenuItem(menu, platform::MenuItemRef::Position(i), offered ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  }
}

void Check(platform::MenuHandle menu, int id, bool checked) {
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(id), checked);
}

}  // namespace

void UpdateEditorMenuStates() {
  const EditorState& e = Editor();
  if (e.frame == platform::kNoWindow) return;
  const MenuFacts f = Facts();
  ApplyRules(platform::WindowMenu(e.frame), f);
  // The "Quedan" button goes with "Unidades por poner...": a move or a room
  // assignment hides it, and the move status box beneath it shows.
  const platform::WindowHandle button = EditorChild(kRemainingButton);
  // Deliberately wider than the normal state: an open unit list leaves the button visible. The
  // window is touched only when its visibility has to change, and showing it does not take the
  // activation from the current window.
  const bool shown = !f.moving && !f.roomMode;
  if (button != platform::kNoWindow && platform::WindowVisible(button) != shown) {
    platform::ShowWindowAs(button, shown ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
  }
}

// The facts are gathered afresh for each call, so the menu reflects the cursor and the pane at
// that moment. The button in the frame is not touched.
void UpdateEditorContextMenu(platform::MenuHandle menu) { ApplyRules(menu, Facts()); }

// Each mark is set or cleared explicitly on every call, so a mark left by an earlier state does
// not survive a change.
void UpdateEditorCheckMarks() {
  const EditorState& e = Editor();
  if (e.frame == platform::kNoWindow) return;
  const platform::MenuHandle menu = platform::WindowMenu(e.frame);
  Check(menu, 1612, e.searchDirection == -1);
  Check(menu, 1671, RoomsShowGroups());
  Check(menu, 1672, EditorOption(kPrefHideRelations));
  Check(menu, 1673, EditorOption(kPrefHideRooms));
  Check(menu, 1609, EditorOption(kPrefEditorView, kHideBoxFrames));
  Check(menu, 1640, (e.optionWord & kRemoveUnfixedRooms) != 0);
  Check(menu, 2587, (e.optionWord & kNoQuestions) != 0);
  Check(menu, 1708, EditorOption(kPrefMoveView, 0x01));
  Check(menu, 1809, EditorOption(kPrefMoveView, 0x02));
  Check(menu, 1717, e.gapMinutes != 0);
  // This and the next two compare the same field with different fix codes, so they work as
  // alternatives of one setting.
  Check(menu, 1741, e.fixCodeForPlacements == units::kFixUpperF);
  Check(menu, 5837, e.fixCodeForPlacements == units::kFixLowerF);
  Check(menu, 9933, e.fixCodeForPlacements == units::kFixJ);
  const int style = GridLineStyle();
  // Going through all variants clears the old mark as well as setting the new one: style 2 marks
  // only 1736 + (2 << kKindShift). The range 0 to 4 matches the variants accepted in Available;
  // the loop for 1799 does the same with 0 to 5.
  for (int i = 0; i <= 4; ++i) Check(menu, 1736 + (i << kKindShift), i == style);
  Check(menu, 1737, EditorOption(kPrefTableTextColours, TableTextColoursBit()));
  Check(menu, 2626, EditorOption(kPrefHighlightSameGroups, kHighlightBold));
  Check(menu, 6722, EditorOption(kPrefHighlightSameGroups, kHighlightUnderline));
  Check(menu, 1828, EditorOption(kPrefEditorView, kJoinChainCells));
  Check(menu, 1846, EditorOption(kPrefEditorView, kMarkSplitUnits));
  Check(menu, 1676, e.pinned);
  Check(menu, 2604, EditorHover().on);
  Check(menu, 1674, EditorOption(kPrefPeriodTimes));
  Check(menu, 1727, EditorOption(kPrefPossibilities, kWidenFirstRelaxation));
  for (int i = 0; i <= 5; ++i) Check(menu, 1799 + (i << kKindShift), i == e.groupCodeMode);
  // The marks of the horizontal form come last, so they have the final say on any id they share
  // with the ones above.
  if (HorizontalFormOpen()) UpdateHorizontalCheckMarks(menu);
}

}  // namespace views
