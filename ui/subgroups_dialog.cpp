/*
 * Runs the dialog that splits the groups into main groups and subgroups and assigns subgroups to
 * groups. DefineSubgroups lends the caller's table to one shared state object, and the handlers
 * edit that table in place, so edits are still there after a cancel. Two lists hold the groups of
 * each side, and two detail lists are rebuilt from the table by RefreshSubgroups after the
 * commands that may change it. The set of chosen groups travels through kChosenBit of the model's
 * element mark array, both into the dialog and out of it.
 */
#include "ui/subgroups_dialog.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/numbers.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kGroupList = 200;
constexpr int kGroupCaret = 201;
constexpr int kSubgroupsChosenCount = 204;
constexpr int kGroupDescription = 205;
constexpr int kSubgroupList = 300;
constexpr int kSubgroupCaret = 301;
constexpr int kSubgroupDescription = 305;
constexpr int kSlotList = 400;
constexpr int kSlotTitle = 402;
constexpr int kOwnerList = 500;
constexpr int kOwnerTitle = 502;
constexpr int kCaretToSubgroups = 600;
constexpr int kChosenToSubgroups = 601;
constexpr int kSubgroupToGroups = 602;
constexpr int kRemoveSlot = 152;
constexpr int kRemoveOwner = 153;
constexpr int kToggleAll = 150;
constexpr int kSubgroupsClearAll = 151;
constexpr int kSubgroupsAccept = 100;
constexpr int kSubgroupsHelpTopic = 31071;
// Marks the chosen groups in the shared element mark array; the other bits there are left as they
// are.
constexpr int kChosenBit = 0x02;
// The link value of a group that is joined to no other.
constexpr int kNoLink = 255;
constexpr int kSubgroupsOfTitle = 912;
constexpr int kIsSubgroupOfTitle = 913;
constexpr int kTooManySubgroups = 369;
constexpr int kClearAssignmentQuestion = 370;
constexpr int kUnjoinQuestion = 371;
constexpr int kClearSubgroupsQuestion = 372;
constexpr int kNoLongerSubgroupQuestion = 373;
constexpr int kJoinedTo = 925;
constexpr int kHasSubgroups = 926;
constexpr int kIsSubgroupOf = 927;
constexpr int kSlotNotFoundCheck = 3228;
constexpr int kQuestionStyle = services::kStyleQuestion | services::kStyleSecondDefault;

struct SubgroupDialog {
  // Borrowed from the caller of DefineSubgroups, and null outside its run.
  SubgroupTable* table = nullptr;
  // The selection state the last kToggleAll applied; the next one applies the opposite.
  bool allToggle = false;
  int layoutList = kGroupList;  // the list the layout bar acts on
};

// One static instance serves the dialog procedure, which is handed only a message, so two of these
// dialogs cannot be open at once.
SubgroupDialog& OpenSubgroups() {
  static SubgroupDialog d;
  return d;
}

SubgroupTable& Table() {
  assert(OpenSubgroups().table != nullptr);
  return *OpenSubgroups().table;
}

// Maps a list control to its layout number: 200 gives 82, 300 gives 83, 400 gives 84 and 500 gives
// 85. A new list needs an id that keeps to this pattern.
int LayoutId(int listControl) { return listControl / 100 + 80; }
WindowHandle List(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }
int GroupAt(WindowHandle list, int row) { return static_cast<int>(platform::ListItemData(list, row)); }

// Points into the vector's storage, so the pointer must not be kept across a resize. Group 3
// starts at byte 24.
std::uint8_t* Slots(SubgroupTable& table, int group) {
  return table.data() + static_cast<std::size_t>(kSubgroupSlots * group);
}

// The group's abbreviation, trimmed, in UTF-8 for the window texts.
std::string Abbreviation(int group) { return platform::Utf8From1252(ElementAbbreviation(model::kGroups, group)); }

// Rows hold the first character of the abbreviation and the display
// position, so type-ahead and order follow them; the data is the group.
void InsertRow(WindowHandle list, int group) {
  const int position = model::OrderPositionOf(model::kGroups, group);
  int row = 0;
  // Stops at the first row whose position is not smaller, which keeps the list in display order
  // wherever the group comes from.
  while (row < platform::ListCount(list) &&
         model::OrderPositionOf(model::kGroups, GroupAt(list, row)) < position) {
    ++row;
  }
  // The first record byte is a 1252 character, hence the conversion on insertion; a record
  // starting with A at position 12 gives "A12".
  const std::string text = std::string(1, static_cast<char>(model::GroupRecord(group)[0])) + std::to_string(position);
  platform::ListInsertItem(list, row, platform::Utf8From1252(text), group);
}

// Slots store the group number plus one, so group 0 is stored as 1 and never matches an empty
// slot.
bool HasSlot(int owner, int group) {
  const std::uint8_t* slots = Slots(Table(), owner);
  return std::find(slots, slots + kSubgroupSlots, group + 1) != slots + kSubgroupSlots;
}

// Returns group numbers in slot order, skipping the empty slots and taking off the stored plus
// one.
std::vector<int> SubgroupsOf(int group) {
  std::vector<int> subgroups;
  for (int i = 0; i < kSubgroupSlots; ++i) {
    if (Slots(Table(), group)[i] != 0) subgroups.push_back(Slots(Table(), group)[i] - 1);
  }
  return subgroups;
}

// The table only leads from a group to its subgroups, so the reverse is found by testing every
// group, in display order.
std::vector<int> OwnersOf(int subgroup) {
  std::vector<int> owners;
  for (int p = 0; p < model::ElementCountOfKind(model::kGroups); ++p) {
    const int g = model::ElementAtOrderPosition(model::kGroups, p);
    if (HasSlot(g, subgroup)) owners.push_back(g);
  }
  return owners;
}

std::string JoinedAbbreviations(const std::vector<int>& groups) {
  std::string text;
  for (int g : groups) text += (text.empty() ? "" : "-") + Abbreviation(g);
  return text;
}

// Empties the slot and sorts again so that the gap moves behind the used slots. When the subgroup
// is not there, the checkpoint is reported and the table stays untouched and unmarked.
void RemoveSlot(int owner, int subgroup) {
  std::uint8_t* slots = Slots(Table(), owner);
  std::uint8_t* slot = std::find(slots, slots + kSubgroupSlots, subgroup + 1);
  if (slot == slots + kSubgroupSlots) {
    services::Checkpoint(kSlotNotFoundCheck);
    return;
  }
  *slot = 0;
  SortSubgroupSlots(Table(), owner);
  model::MarkDataModified();
}

// The group list allows several selected rows, so its caret row counts; in the other lists it is
// the current row. Gives -1 when there is no such row, and callers test for that before using the
// group.
int CaretGroup(WindowHandle dialog, int listId) {
  const WindowHandle list = List(dialog, listId);
  const int row = listId == kGroupList ? platform::ListCaret(list) : platform::ListCurrent(list);
  return row >= 0 && row < platform::ListCount(list) ? GroupAt(list, row) : -1;
}

// Shows the details of the current group of one main list and rebuilds the detail list beside it:
// its subgroups for the group list, its owners for the subgroup list. Without a current group the
// texts and the detail list are left empty.
void FillDetail(WindowHandle dialog, int listId, int caretId, int descriptionId, int titleId, int detailList) {
  const int group = CaretGroup(dialog, listId);
  const WindowHandle list = List(dialog, listId);
  const int row = listId == kGroupList ? platform::ListCaret(list) : platform::ListCurrent(list);
  platform::SetItemText(dialog, caretId, group >= 0 ? std::to_string(row + 1) : "");
  platform::SetItemText(dialog, descriptionId,
                        group >= 0 ? platform::Utf8From1252(ElementShortDescription(model::kGroups, group)) : "");
  const WindowHandle detail = List(dialog, detailList);
  platform::ListReset(detail);
  if (group < 0) {
    platform::SetItemText(dialog, titleId, "");
    return;
  }
  if (detailList == kSlotList) {
    platform::SetItemText(dialog, titleId, services::LoadResString(kSubgroupsOfTitle) + Abbreviation(group));
    // The slots already carry the order to show, so these rows do not go through InsertRow.
    for (int s : SubgroupsOf(group)) platform::ListInsertItem(detail, -1, "", s);
  } else {
    char level[16] = {};
    model::FormatCodeSpaceLevel(model::kGroups, group, level);
    platform::SetItemText(dialog, titleId,
                          platform::Utf8From1252(std::string(level, 12)) + services::LoadResString(kIsSubgroupOfTitle));
    for (int g : OwnersOf(group)) InsertRow(detail, g);
  }
}

// Enables each button only when its command has something to work on. Accepting needs at least one
// chosen group, so an accepted dialog returns 1 or more.
void UpdateSubgroupCounters(WindowHandle dialog) {
  const int chosen = platform::ListSelectedCount(List(dialog, kGroupList));
  platform::SetItemText(dialog, kSubgroupsChosenCount, std::to_string(chosen));
  platform::EnableItem(dialog, kSubgroupsClearAll, platform::ListCount(List(dialog, kSubgroupList)) > 0);
  platform::EnableItem(dialog, kSubgroupsAccept, chosen >= 1);
  platform::EnableItem(dialog, kCaretToSubgroups, platform::ListCount(List(dialog, kGroupList)) > 0);
  platform::EnableItem(dialog, kChosenToSubgroups, chosen >= 1);
  platform::EnableItem(dialog, kSubgroupToGroups, CaretGroup(dialog, kSubgroupList) >= 0);
  platform::EnableItem(dialog, kRemoveSlot, platform::ListCurrent(List(dialog, kSlotList)) >= 0);
  platform::EnableItem(dialog, kRemoveOwner, platform::ListCurrent(List(dialog, kOwnerList)) >= 0);
}

// The counters come last because they read the current rows of the detail lists, which FillDetail
// has just reset.
void RefreshSubgroups(WindowHandle dialog) {
  FillDetail(dialog, kGroupList, kGroupCaret, kGroupDescription, kSlotTitle, kSlotList);
  FillDetail(dialog, kSubgroupList, kSubgroupCaret, kSubgroupDescription, kOwnerTitle, kOwnerList);
  UpdateSubgroupCounters(dialog);
}

// The questions before a group becomes a subgroup; false when one is
// answered No.
bool MayBecomeSubgroup(int group) {
  if (model::LinkedGroupOf(group) != kNoLink) {
    std::vector<int> chain{group};
    // Follows the links until they end or return to the start: links 3 to 7, 7 to 9 and 9 to 3
    // give the chain 3, 7, 9. The size limit ends the walk if the links loop without coming back
    // to the first group.
    for (int g = model::LinkedGroupOf(group); g != kNoLink && g != group && chain.size() < 255;
         g = model::LinkedGroupOf(g)) {
      chain.push_back(g);
    }
    const std::string text = "\n" + Abbreviation(group) + services::LoadResString(kJoinedTo) + JoinedAbbreviations(chain);
    if (services::AskYesNoByIdWithText(kUnjoinQuestion, kQuestionStyle, text) != platform::kAnswerYes) return false;
    // Every group of the chain is unlinked, not just the one that moves, so none keeps a link to
    // it. This writes to the group records themselves, not to the table.
    for (int g : chain) model::SetGroupLinked(model::GroupRecord(g), kNoLink);
    model::MarkDataModified();
  }
  const std::vector<int> subgroups = SubgroupsOf(group);
  if (!subgroups.empty()) {
    const std::string text =
        "\n" + Abbreviation(group) + services::LoadResString(kHasSubgroups) + JoinedAbbreviations(subgroups);
    if (services::AskYesNoByIdWithText(kClearSubgroupsQuestion, kQuestionStyle, text) != platform::kAnswerYes) {
      return false;
    }
    // Drops the group's own assignments, so that a group entering the subgroup list has no
    // subgroups of its own.
    std::fill_n(Slots(Table(), group), kSubgroupSlots, std::uint8_t{0});
    model::MarkDataModified();
  }
  return true;
}

void MoveRow(WindowHandle from, int row, WindowHandle to) {
  // The group is read before the deletion, because it is stored only as the data of that row.
  const int group = GroupAt(from, row);
  platform::ListDeleteItem(from, row);
  InsertRow(to, group);
}

void MoveToSubgroups(WindowHandle dialog, const std::vector<int>& rows) {
  const WindowHandle groups = List(dialog, kGroupList);
  // Goes from the last row to the first so that a deletion does not shift the rows still to come:
  // with rows 2 and 5, row 5 leaves first and row 2 stays valid. The rows must be in ascending
  // order. A group whose question is answered No stays where it is.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (MayBecomeSubgroup(GroupAt(groups, *it))) MoveRow(groups, *it, List(dialog, kSubgroupList));
  }
  // The moves change row numbers and the selection, so the shift state is set again from the new
  // count.
  ElementLists().shift = {-1, platform::ListSelectedCount(groups)};
}

// The subgroup is first taken out of every group that has it, after one question naming them all.
// A No leaves both the table and the lists unchanged.
void MoveToGroups(WindowHandle dialog) {
  const WindowHandle subgroups = List(dialog, kSubgroupList);
  const int row = platform::ListCurrent(subgroups);
  if (row < 0) return;
  const int subgroup = GroupAt(subgroups, row);
  const std::vector<int> owners = OwnersOf(subgroup);
  if (!owners.empty()) {
    const std::string text =
        "\n" + Abbreviation(subgroup) + services::LoadResString(kIsSubgroupOf) + JoinedAbbreviations(owners);
    if (services::AskYesNoByIdWithText(kNoLongerSubgroupQuestion, kQuestionStyle, text) != platform::kAnswerYes) {
      return;
    }
    for (int owner : owners) RemoveSlot(owner, subgroup);
  }
  MoveRow(subgroups, row, List(dialog, kGroupList));
}

// Assigns the current subgroup to the group at the caret. A missing row on either side or an
// existing assignment ends it silently, so no subgroup is entered twice.
void AssignCaretSubgroup(WindowHandle dialog) {
  const int group = CaretGroup(dialog, kGroupList);
  const int subgroup = CaretGroup(dialog, kSubgroupList);
  if (group < 0 || subgroup < 0 || HasSlot(group, subgroup)) return;
  std::uint8_t* slots = Slots(Table(), group);
  // Takes the first empty slot; with all eight in use the error is shown and nothing changes. The
  // sort afterwards puts the new entry in its display position.
  std::uint8_t* empty = std::find(slots, slots + kSubgroupSlots, 0);
  if (empty == slots + kSubgroupSlots) {
    services::ShowErrorById(kTooManySubgroups);
    return;
  }
  *empty = static_cast<std::uint8_t>(subgroup + 1);
  SortSubgroupSlots(Table(), group);
  model::MarkDataModified();
}

// Two separate decisions: the first Yes empties the whole table, the second also returns the
// subgroups to the group list. After a No to the second, they stay listed as subgroups that belong
// to no group.
void ClearAllSubgroups(WindowHandle dialog) {
  if (services::AskYesNoById(kClearAssignmentQuestion, kQuestionStyle) != platform::kAnswerYes) return;
  std::fill(Table().begin(), Table().end(), std::uint8_t{0});
  model::MarkDataModified();
  if (services::AskYesNoById(kClearSubgroupsQuestion, kQuestionStyle) != platform::kAnswerYes) return;
  // Each MoveRow takes row 0 away, so the loop ends when the list is empty.
  const WindowHandle subgroups = List(dialog, kSubgroupList);
  while (platform::ListCount(subgroups) > 0) MoveRow(subgroups, 0, List(dialog, kGroupList));
}

void AcceptSubgroups(WindowHandle dialog) {
  const WindowHandle groups = List(dialog, kGroupList);
  std::uint8_t* marks = model::ElementMarkArray();
  // Cleared for all groups first, so that groups now in the subgroup list or no longer selected do
  // not keep an earlier mark.
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) marks[g] &= ~kChosenBit;
  for (int row : platform::ListSelectedItems(groups)) marks[GroupAt(groups, row)] |= kChosenBit;
  platform::EndDialog(dialog, platform::ListSelectedCount(groups));
}

// Places each group by whether it appears in any slot of the table, selects the marked ones, and
// sets the caret before the refresh, which reads it.
std::intptr_t OnCreateSubgroups(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kSubgroupsHelpTopic;
  OpenSubgroups().allToggle = false;
  OpenSubgroups().layoutList = kGroupList;
  for (int id : {kGroupList, kSubgroupList, kSlotList, kOwnerList}) {
    platform::SetListItemHeight(List(dialog, id), ListRowHeight(LayoutId(id)));
  }
  const WindowHandle groups = List(dialog, kGroupList);
  for (int p = 0; p < model::ElementCountOfKind(model::kGroups); ++p) {
    const int g = model::ElementAtOrderPosition(model::kGroups, p);
    if (IsSubgroup(Table(), g)) {
      InsertRow(List(dialog, kSubgroupList), g);
    } else {
      InsertRow(groups, g);
      // Groups arrive in display order, so the row just inserted is the last one. A mark on a
      // subgroup has no effect here, since that list is not preselected.
      if (model::ElementMarkArray()[g] & kChosenBit) platform::SetListSelected(groups, platform::ListCount(groups) - 1, true);
    }
  }
  platform::SetListCaret(groups, 0);
  ElementLists().shift = {-1, platform::ListSelectedCount(groups)};
  RefreshSubgroups(dialog);
  return 1;
}

// Cases that break out of the switch end in RefreshSubgroups; those that return skip it, because
// they close the dialog, change nothing shown there, or must keep the detail lists as they are.
std::intptr_t OnCommandSubgroups(WindowHandle dialog, const platform::Message& m) {
  const bool selChange = m.notifyCode == platform::notify::kListSelChange;
  switch (m.commandId) {
    case kGroupList:
      if (selChange) ShiftSelectRange(dialog, platform::ListCaret(List(dialog, kGroupList)), kGroupList);
      // Focus changes while a message box is up are ignored, so the layout commands keep acting on
      // the list used before it.
      if (m.notifyCode == platform::notify::kListSetFocus && !services::MessageBoxUp()) OpenSubgroups().layoutList = kGroupList;
      break;
    case kSubgroupList:
      if (m.notifyCode == platform::notify::kListDoubleClick) AssignCaretSubgroup(dialog);
      if (m.notifyCode == platform::notify::kListSetFocus && !services::MessageBoxUp()) {
        OpenSubgroups().layoutList = kSubgroupList;
      }
      break;
    case kSlotList:
    case kOwnerList:
      if (m.notifyCode == platform::notify::kListSetFocus && !services::MessageBoxUp()) OpenSubgroups().layoutList = m.commandId;
      if (selChange) {
        UpdateSubgroupCounters(dialog);
        // Returns before the refresh, which would rebuild these lists and lose the row just
        // selected, leaving the remove buttons disabled.
        return 1;
      }
      break;
    case kCaretToSubgroups: {
      const int row = platform::ListCaret(List(dialog, kGroupList));
      // Uses the caret row even when it is not selected, unlike kChosenToSubgroups, which takes
      // all selected rows.
      if (row >= 0) MoveToSubgroups(dialog, {row});
      break;
    }
    case kChosenToSubgroups: MoveToSubgroups(dialog, platform::ListSelectedItems(List(dialog, kGroupList))); break;
    case kSubgroupToGroups: MoveToGroups(dialog); break;
    case kRemoveSlot: {
      const WindowHandle slots = List(dialog, kSlotList);
      const int row = platform::ListCurrent(slots);
      const int group = CaretGroup(dialog, kGroupList);
      if (row >= 0 && group >= 0) RemoveSlot(group, GroupAt(slots, row));
      break;
    }
    // Removes the same kind of assignment as kRemoveSlot, seen from the other side: the owner
    // comes from the detail list and the subgroup from the main one.
    case kRemoveOwner: {
      const int owner = CaretGroup(dialog, kOwnerList);
      const int subgroup = CaretGroup(dialog, kSubgroupList);
      if (owner >= 0 && subgroup >= 0) RemoveSlot(owner, subgroup);
      break;
    }
    case kToggleAll: {
      const WindowHandle groups = List(dialog, kGroupList);
      if (platform::ListCount(groups) == 0) return 1;
      OpenSubgroups().allToggle = !OpenSubgroups().allToggle;
      platform::SelectListRange(groups, 0, platform::ListCount(groups) - 1, OpenSubgroups().allToggle);
      break;
    }
    case kSubgroupsClearAll: ClearAllSubgroups(dialog); break;
    // Enter does not accept, since kSubgroupsAccept has its own id; it assigns only when the
    // subgroup list has the focus.
    case 1:  // Enter
      if (platform::FocusedWindow() == List(dialog, kSubgroupList)) AssignCaretSubgroup(dialog);
      break;
    case kSubgroupsAccept: AcceptSubgroups(dialog); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    // Other ids are passed on as layout commands for the list that last took the focus.
    default:
      HandleListLayoutCommandFor(dialog, m.commandId, LayoutId(OpenSubgroups().layoutList), OpenSubgroups().layoutList == kGroupList,
                                 model::kGroups, OpenSubgroups().layoutList, 0);
      return 1;
  }
  RefreshSubgroups(dialog);
  return 1;
}

std::intptr_t SubgroupProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSubgroups(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureListItem(*m.measureItem, LayoutId(m.measureItem->controlId), 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) {
        // The row data is a group number, while the drawing call takes the display position, hence
        // the conversion.
        const int group = GroupAt(m.drawItem->control, m.drawItem->item);
        DrawElementItemRect(*m.drawItem, model::kGroups, model::OrderPositionOf(model::kGroups, group),
                            kColourBySelection, kViewDialogs, ListRowWord(LayoutId(m.drawItem->controlId)), 0);
      }
      return 1;
    case platform::Msg::Command: return OnCommandSubgroups(m.window, m);
    default: return 0;
  }
}

}  // namespace

void SortSubgroupSlots(SubgroupTable& table, int group) {
  std::uint8_t* slots = Slots(table, group);
  std::stable_sort(slots, slots + kSubgroupSlots, [](std::uint8_t a, std::uint8_t b) {
    // Empty slots go last and two empty ones count as equal. This test must come first, since
    // taking 1 from an empty slot would give group -1.
    if (a == 0 || b == 0) return a != 0 && b == 0;
    return model::OrderPositionOf(model::kGroups, a - 1) < model::OrderPositionOf(model::kGroups, b - 1);
  });
}

void SortAllSubgroupSlots(SubgroupTable& table) {
  // The number of groups comes from the table's own size, so 24 bytes are three groups.
  for (int g = 0; g < static_cast<int>(table.size()) / kSubgroupSlots; ++g) SortSubgroupSlots(table, g);
}

// Searches the whole table at once, as it does not matter whose slot holds the group.
int IsSubgroup(const SubgroupTable& table, int group) {
  return std::find(table.begin(), table.end(), group + 1) != table.end() ? 1 : 0;
}

int DefineSubgroups(WindowHandle owner, SubgroupTable& table, const std::vector<int>& preselected) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  // Groups without bytes yet get empty slots; existing entries keep their place.
  table.resize(static_cast<std::size_t>(kSubgroupSlots * groups), 0);
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < groups; ++g) marks[g] &= ~kChosenBit;
  for (int g : preselected) {
    // Numbers outside the present groups are skipped, so a stale choice cannot write outside the
    // marks of the groups.
    if (g >= 0 && g < groups) marks[g] |= kChosenBit;
  }
  OpenSubgroups().table = &table;
  const int result = services::RunDialogInModalLevel("HazSelGruposSubPC", owner, SubgroupProcedure);
  OpenSubgroups().table = nullptr;
  // A dialog that could not run is reported like a cancelled one.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace ui
