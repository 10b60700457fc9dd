// The states of the substitutions window's menus: which commands are greyed
// for the cursor cell, the list and the exchange under way, the check marks
// of the view, and the explanations of the information panes and of the
// menu items in the status bar.
#include <algorithm>
#include <array>
#include <utility>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions_window.h"
#include "ui/element_list.h"
#include "ui/file_caption.h"
#include "ui/hover_tips.h"

namespace substitutions {
namespace {

constexpr int kTipWidthCharacters = 30;
constexpr int kFirstSearchCommand = 3392;
constexpr int kLastSearchCommand = 3398;
constexpr int kFirstSearchHelp = 3612;
// Indexed by pane number, so the order must follow that of the panes; the sixth text lies apart
// from the rest. These are string ids, though 3392 to 3394 and 3396 also occur as ids of search
// commands.
constexpr int kPaneTips[kPaneCount] = {3390, 3391, 3392, 3393, 3394, 13163, 3396};

// A snapshot of what the greying rules look at, taken once per pass, so that all items of a menu
// are judged on the same state.
struct MenuFacts {
  int record = 0;
  bool absence = false;
  SubstitutionCell cell;
  int listLength = 0;
  bool criteria = false;
  bool undo = false;
  bool fileName = false;
  bool exchange = false;
  bool dragging = false;
  int widthCharacters = 0;   // the cell width against the list font
  int heightLines = 0;
};

MenuFacts GatherFacts() {
  MenuFacts f;
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  // A record of 0 stands for a cursor on no substitution; the rules test for it as noRecord.
  f.record = CursorRecord();
  f.absence = model::IsTeacherAbsence(f.record) != 0;
  f.cell = CursorCell();
  f.listLength = SubstitutionListLength();
  f.criteria = model::HasCriteria(SubstitutionList().active.data());
  // A negative slot for age 0 means that there is nothing to undo.
  f.undo = model::UndoSlotOfAge(0) >= 0;
  f.fileName = !services::ShellState().currentFilePath.empty();
  f.exchange = w.exchangeRecord != 0;
  f.dragging = w.dragging;
  return f;
}

// Multiplies the characters instead of dividing the width, so nothing is lost to rounding: with a
// character width of 8, nine characters are reached at 72 and not at 71. The floor of 1 keeps the
// threshold above zero when the list font has no measured width.
bool WidthAtLeast(int characters) {
  return services::pref::Int16(services::pref::kSubstitutionCellWidth) >= characters * std::max(ui::ElementLists().charWidth, 1);
}
bool HeightAtLeast(int lines) {
  return services::pref::Int16(services::pref::kSubstitutionCellHeight) >= lines * std::max(ui::ElementLists().textHeight, 1);
}
bool WidthAtMost(int characters) {
  return services::pref::Int16(services::pref::kSubstitutionCellWidth) <= characters * std::max(ui::ElementLists().charWidth, 1);
}
bool HeightAtMost(int lines) {
  return services::pref::Int16(services::pref::kSubstitutionCellHeight) <= lines * std::max(ui::ElementLists().textHeight, 1);
}

bool OneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// During an exchange only a substitute cell can be edited. Otherwise the cell kind decides, and a
// type cell also needs the record to be a teacher's absence.
bool EditGreyed(const MenuFacts& f) {
  if (f.exchange) return f.cell.kind != kCellSubstitute;
  // A range test: it relies on the declared order of the cell kinds, so a kind inserted between
  // these two becomes editable.
  if (f.cell.kind < kCellSubstitute || f.cell.kind > kCellExcursionPeriod) return true;
  return f.cell.kind == kCellType && !f.absence;
}

// Whether the rules grey the command in the state given.
bool Greyed(int id, const MenuFacts& f) {
  // The first rule that names an id decides, so an id added to a second list further down has no
  // effect there.
  const bool noRecord = f.record == 0;
  // The limits of 1532 and 1533 leave a gap in which both are enabled: with a character width of
  // 8, 1533 is grey up to 48 and 1532 from 72 on. The heights of 1534 and 1535 work the same way
  // between one and two lines.
  if (id == 1532) return WidthAtLeast(9);
  if (id == 1533) return WidthAtMost(6);
  if (id == 1534) return HeightAtLeast(2);
  if (id == 1535) return HeightAtMost(1);
  if (OneOf(id, {1201, 1004, 3300, 3342, 3355})) return f.exchange;
  if (id == 1003) return !f.fileName || f.exchange;
  if (OneOf(id, {3302, 3304, 3305, 3306, 3308, 3309, 3311, 3343, 3344, 3347, 3348, 3356})) return noRecord || f.exchange;
  if (OneOf(id, {3303, 3345, 3346})) return noRecord || !f.absence || f.exchange;
  if (id == 3307) return !f.criteria || f.exchange;
  if (OneOf(id, {3312, 3351})) return f.listLength == 0 || f.exchange;
  if (id == 3313) return !f.undo || f.exchange;
  // These need criteria as 3307 does, but stay available during an exchange.
  if (OneOf(id, {3316, 1272, 1273, 1274, 1381})) return !f.criteria;
  if (OneOf(id, {3321, 3326, 3323, 3324}) || (id >= kFirstSearchCommand && id <= kLastSearchCommand)) return f.listLength == 0;
  // Counts the records of the model, not the listed ones, so the command stays enabled when the
  // criteria leave the list empty.
  if (id == 3322) return model::SubstitutionCount() == 0;
  if (id == 1304) return f.cell.kind != kCellSubstitute || f.cell.teacher == 0 || f.exchange;
  if (id == 3341) return EditGreyed(f);
  if (id == 3349) return f.cell.kind != kCellSubstitute || f.dragging;
  // A command without a rule is enabled.
  return false;
}

// The context menu's own rules.
bool ContextGreyed(int id, const MenuFacts& f) {
  // A shorter set than Greyed: a built command not named here stays enabled, even one such as 3341
  // that the work menu greys by the cell.
  if (OneOf(id, {3311, 3308, 3309, 3347})) return f.exchange || f.record == 0;
  if (id == 3313) return !f.undo || f.exchange;
  if (OneOf(id, {3342, 3355})) return f.exchange;
  if (id == 3345) return f.exchange || f.record == 0 || !f.absence;
  return false;
}

// Every command item of a menu and its popups.
template <typename Visit>
void ForEachMenuCommand(platform::MenuHandle menu, Visit visit) {
  for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
    const platform::MenuHandle popup = platform::SubMenu(menu, i);
    if (popup != platform::kNoMenu) {
      // The popup's commands are visited with the popup's own handle; the item that opens it is
      // not visited itself.
      ForEachMenuCommand(popup, visit);
      continue;
    }
    const int id = platform::MenuItemIdAt(menu, i);
    // An id of zero or below belongs to no command.
    if (id > 0) visit(menu, id);
  }
}

void SetItem(platform::MenuHandle menu, int id, bool greyed) {
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), greyed ? platform::ItemEnable::Grey : platform::ItemEnable::Enabled);
}

// The pane under a point that shows something (not the one covered by the
// other in their shared place); -1 when none.
int PaneAt(platform::Point point) {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  const int covered = CoveredPane();
  for (int pane = 0; pane < kPaneCount; ++pane) {
    // The covered pane shares its place with the visible one and would otherwise answer for it.
    // Where panes overlap, the lowest number with a text wins.
    if (pane != covered && w.panes[static_cast<std::size_t>(pane)].Contains(point) && !w.paneTexts[static_cast<std::size_t>(pane)].empty()) return pane;
  }
  return -1;
}

}  // namespace

// Answers for a single command from freshly gathered facts, by the same rules as the work menu.
// Scroll commands are reported as enabled.
bool IsSubstitutionCommandGreyed(int id) {
  if (id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand) return false;
  return !SubstitutionCommandBuilt(id) || Greyed(id, GatherFacts());
}

void UpdateSubstitutionMenus() {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  const platform::MenuHandle menu = services::ShellState().workMenu;
  if (w.window == platform::kNoWindow || menu == platform::kNoMenu) return;
  const MenuFacts facts = GatherFacts();
  ForEachMenuCommand(menu, [&facts](platform::MenuHandle m, int id) {
    // Left untouched here, because EnableScrollCommands below sets these items from the pane;
    // SetItem would grey those that SubstitutionCommandBuilt does not know.
    if (id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand) return;
    SetItem(m, id, !SubstitutionCommandBuilt(id) || Greyed(id, facts));
  });
  services::EnableScrollCommands(menu, w.pane);
  // Changing item states does not repaint a menu bar that is already on screen.
  platform::RedrawMenuBar(w.window);
}

void UpdateSubstitutionContextMenu(platform::MenuHandle menu) {
  const MenuFacts facts = GatherFacts();
  ForEachMenuCommand(menu, [&facts](platform::MenuHandle m, int id) {
    SetItem(m, id, !SubstitutionCommandBuilt(id) || ContextGreyed(id, facts));
  });
}

void UpdateSubstitutionMenuChecks() {
  const platform::MenuHandle menu = services::ShellState().workMenu;
  if (menu == platform::kNoMenu) return;
  const int flags = SubstitutionViewFlags();
  const std::pair<int, int> checks[] = {{3331, kViewSubjects},           {3332, kViewGroups},
                                        {3333, kViewRooms},              {3334, kViewPeriodsWithoutClass},
                                        {3328, kHighlightOtherLevel},    {3329, kHighlightOtherType},
                                        {3319, kHighlightNeedingSubject}};
  for (const auto& [id, bit] : checks) platform::CheckMenuItem(menu, platform::MenuItemRef::Id(id), (flags & bit) != 0);
  // Only the top two bits count: 0x40 gives 1 and sets the check mark, 0x3F gives 0 and clears it.
  const bool highlightValue = (services::pref::Byte(services::pref::kSubstitutionHighlight) >> 6) != 0;
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(3327), highlightValue);
}

// Action 1 only shapes the cursor; other actions show the tip, which is the pane's explanation or,
// outside the panes, the file caption.
void ShowSubstitutionStatusTip(platform::Point point, int action) {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  const int pane = PaneAt(point);
  if (action == 1) {
    // With the preference off the cursor is left as it is, not reset to the arrow.
    if (services::pref::Byte(services::pref::kChangeCursor) == 0) return;
    platform::SetCursorShape(pane >= 0 ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
    return;
  }
  const std::string text = pane >= 0 ? services::LoadResString(kPaneTips[pane]) : ui::GetPathWithCodesCaption('-');
  if (!text.empty()) ui::ShowTextTip(w.window, point, kTipWidthCharacters, text);
}

void ShowSubstitutionMenuHelp(const platform::Message& m) {
  // Settled before the popup bit is read: Windows reports a closed menu with all flag bits set,
  // the popup bit among them.
  if (m.menuFlags == platform::menuflag::kClosed) {
    SetStatusHelp(kTitleHelpId);
    return;
  }
  int id = m.menuItem;
  if ((m.menuFlags & platform::menuflag::kPopup) != 0) {
    // For a popup, menuItem is a position and not an id. The help id is derived from the first
    // command inside, less its depth: a first command 3300 at depth 1 gives 3299.
    const services::PopupFirstCommand first = services::FirstCommandOfPopup(platform::SubMenu(m.menu, m.menuItem));
    if (!first.found) return;
    id = first.id - first.depth;
  }
  // Search commands have their help in a range of its own: 3392 becomes 3612 and 3398 becomes
  // 3618.
  SetStatusHelp(id >= kFirstSearchCommand && id <= kLastSearchCommand ? id - kFirstSearchCommand + kFirstSearchHelp : id);
}

}  // namespace substitutions
