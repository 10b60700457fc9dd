// Which commands of the units window are enabled, greyed or checked: the
// rules of the command table over the state of the list, the cursor and its
// unit, for the menu, the context menu and the tool bar.
#include <functional>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "units/window/units_command_table.h"
#include "units/window/second_units_window.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Tool-bar buttons whose rule differs from their menu item's.
struct ToolRule {
  int command;
  CommandRule rule;
};
// An entry here replaces both the menu rule and the pending test of ToolButtonEnabled, so a rule
// that depends on pending work must test it itself.
constexpr ToolRule kToolRules[] = {
    {1201, rule::Free},          {1004, rule::Free},          {1384, rule::ListedAndFree}, {1392, rule::ListedAndFree},
    {1452, rule::ListedAndFree}, {1376, rule::ListedAndFree}, {1462, rule::ListedAndFree}, {1450, rule::EditorUnit},
    {1453, rule::UnitsAndFree},  {1490, rule::UnitsAndFree},  {1456, rule::Free},          {1459, rule::Free},
    {1463, rule::ToolInsertEntry}, {1470, rule::ToolInsertGroup}, {1482, rule::ListedAndFree}, {1483, rule::ListedAndFree},
    {1495, rule::CriteriaAndFree}};

// The command is ticked when the given bit of the preference byte is set; several commands may
// share one byte, as 1899 and 1357 do.
struct CheckRule {
  int command;
  int preference;
  int bit;
};
constexpr CheckRule kPreferenceChecks[] = {{1901, pref::kHideRooms, 0x01},      {1902, pref::kHideRelations, 0x01},
                                           {1353, pref::kGroupsAtEnd, 0x01},    {1965, pref::kCommonElements, 0x01},
                                           {1899, pref::kUnitHighlights, 0x08}, {1357, pref::kUnitHighlights, 0x20},
                                           {1425, pref::kNoFixedRoomQuestion, 0x08}};
// The position is the value of the invalid-units view setting, so the order must not change.
constexpr int kInvalidViewCommands[] = {1908, 6004, 10100, 14196};
// Pairs of menu command and the fix code that ticks it.
constexpr int kFixCodeCommands[][2] = {{1743, kFixUpper}, {5839, kFixLower}, {9935, kFixJ}};
constexpr int kRepeatedElementsByte = 1193;
constexpr int kRepeatedRoomsCommand = 1962;
constexpr int kRepeatedTeachersCommand = 1963;

void EnableMenuItems(platform::MenuHandle menu, const MenuFacts& facts) {
  // A std::function rather than an auto lambda, because the walk calls itself by name for each
  // submenu.
  std::function<void(platform::MenuHandle)> walk = [&](platform::MenuHandle popup) {
    const int count = platform::MenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
      const platform::MenuHandle sub = platform::SubMenu(popup, i);
      // An entry that opens a submenu is never greyed itself; only the commands inside it are.
      if (sub != platform::kNoMenu) {
        walk(sub);
        continue;
      }
      const int id = platform::MenuItemIdAt(popup, i);
      // Scroll commands were already set by EnableScrollCommands, and a second rule here could
      // undo that. Ids of zero or less carry no command.
      if (id <= 0 || (id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand)) continue;
      const UnitsCommand* command = FindUnitsCommand(id);
      // Items outside the command table keep the state they had.
      if (command == nullptr) continue;
      platform::EnableMenuItem(popup, platform::MenuItemRef::Position(i),
                               UnitsCommandEnabled(*command, facts) ? platform::ItemEnable::Enabled
                                                                    : platform::ItemEnable::Grey);
    }
  };
  if (menu != platform::kNoMenu) walk(menu);
}

// Unlike the menu walk, which leaves unknown ids alone, this disables a button whose command is
// missing from the table or has no action.
bool ToolButtonEnabled(int id, const MenuFacts& facts) {
  const UnitsCommand* command = FindUnitsCommand(id);
  if (command == nullptr || command->action == nullptr) return false;
  for (const ToolRule& t : kToolRules) {
    if (t.command == id) return t.rule(facts);
  }
  // Without a rule of its own, a button follows its menu item but is also disabled while something
  // is pending.
  return UnitsCommandEnabled(*command, facts) && !facts.pending;
}

void EnableToolBar(const MenuFacts& facts) {
  const platform::WindowHandle bar = UnitsWindow().toolBar;
  // A hidden bar is skipped, so its buttons keep their old state until this runs again with the
  // bar visible.
  if (bar == platform::kNoWindow || !platform::WindowVisible(bar)) return;
  for (int id : platform::ToolButtonCommands(bar)) {
    if (id > 0) platform::EnableToolButton(bar, id, ToolButtonEnabled(id, facts));
  }
}

void Check(int id, bool on) {
  platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(id), on);
}

}  // namespace

// The facts are gathered once and shared, so menu and tool bar cannot disagree. The menu bar is
// redrawn last, when the item states are final.
void UpdateUnitsMenuState() {
  const UnitsWindowState& w = UnitsWindow();
  if (w.window == platform::kNoWindow) return;
  const platform::MenuHandle menu = services::ShellState().workMenu;
  services::EnableScrollCommands(menu, w.pane);
  const MenuFacts facts = CurrentMenuFacts();
  EnableMenuItems(menu, facts);
  EnableToolBar(facts);
  platform::RedrawMenuBar(w.window);
}

void UpdateUnitsContextMenu() {
  const platform::MenuHandle menu = UnitsWindow().contextMenu;
  if (menu == platform::kNoMenu) return;
  const MenuFacts facts = CurrentMenuFacts();
  // The context menu uses its own rule list, not UnitsCommandEnabled, so a command can be enabled
  // here and grey in the work menu. One without an action is grey whatever its rule says.
  for (const ContextMenuRule& item : ContextMenuRules()) {
    const UnitsCommand* command = FindUnitsCommand(item.command);
    const bool enabled = command != nullptr && command->action != nullptr && item.rule(facts);
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(item.command), enabled ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  }
}

void UpdateUnitsMenuChecks() {
  for (const CheckRule& c : kPreferenceChecks) Check(c.command, services::pref::AnyBit(c.preference, static_cast<std::uint8_t>(c.bit)));
  const int code = UnitsWindow().placementFixCode;
  // Tested by equality, not by bits: J combines the upper and lower codes, so a bit test would
  // tick all three commands for it.
  for (const auto& fix : kFixCodeCommands) Check(fix[0], code == fix[1]);
  const int view = model::InvalidUnitsViewSetting();
  // Works as a radio group: setting 2 ticks 10100 and clears the other three, and a value outside
  // 0 to 3 clears them all.
  for (int i = 0; i < 4; ++i) Check(kInvalidViewCommands[i], i == view);
  // The two settings share one byte and are independent: 0x40 ticks only the rooms command, 0xC0
  // ticks both.
  const int repeated = model::Parameters()[kRepeatedElementsByte];
  Check(kRepeatedRoomsCommand, (repeated & 0x40) != 0);
  Check(kRepeatedTeachersCommand, (repeated & 0x80) != 0);
  Check(kToggleSecondUnitsCommand, SecondUnitsWindowShown());
}

}  // namespace units
