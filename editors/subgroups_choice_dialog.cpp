// The subgroups of a group (ElijaSubgrupos): at most eight groups that have
// no subgroups of their own; a group that is a subgroup has none.
#include <string>

#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/field_helpers.h"
#include "editors/room_conditions.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kAccept = 110;
constexpr int kUnderCaret = 103;
constexpr int kCodeLevel = 301;
constexpr int kOwners = 300;
constexpr int kLayout = 155;
constexpr int kCodeLevelWidth = 11;
constexpr int kFirstSlot = 156;
constexpr int kHelpTopic = 31157;
// Marks of the choice: may not be chosen, may be chosen, chosen.
constexpr std::uint8_t kBarred = 0;
constexpr std::uint8_t kFree = 1;
constexpr std::uint8_t kChosen = 2;

int Groups() { return model::ElementCountOfKind(model::kGroups); }
bool MayChoose(int group) { return model::ElementMarkArray()[group] != kBarred; }

const ConditionList& List() {
  static const ConditionList list{model::kGroups, kLayout, 0, -1, MayChoose};
  return list;
}

int& Edited() {
  static int group = 0;
  return group;
}

int Slot(int group, int slot) { return model::GroupRecord(group)[kFirstSlot + slot]; }

// List 300: one row per slot of any group that names the caret group.
void FillOwners(WindowHandle dialog, int group) {
  const WindowHandle owners = platform::DialogItem(dialog, kOwners);
  platform::ListReset(owners);
  for (int g = 0; g < Groups(); ++g) {
    for (int slot = 0; slot < model::kSubgroupSlotCount; ++slot) {
      if (Slot(g, slot) == group + 1) platform::ListAddItem(owners, "", g);
    }
  }
}

void OnSelectionChange(WindowHandle dialog) {
  KeepAllowedSelection(dialog, List());
  const int group = ShowConditionCaret(dialog, List());
  if (group >= 0) {
    platform::SetItemText(dialog, kUnderCaret, ui::ElementShortDescription(model::kGroups, group));
    std::string code = CodeAndLevel(model::kGroups, group);
    code.resize(kCodeLevelWidth, ' ');
    platform::SetItemText(dialog, kCodeLevel, code);
    FillOwners(dialog, group);
  }
  platform::EnableItem(dialog, kAccept,
                       platform::ListSelectedCount(ConditionListHandle(dialog)) <= model::kSubgroupSlotCount);
}

// -2 keeps the dialog open; 1 when a mark changed to or from chosen.
int Accepted(WindowHandle dialog) {
  const WindowHandle list = ConditionListHandle(dialog);
  if (platform::ListSelectedCount(list) > model::kSubgroupSlotCount) return -2;
  std::uint8_t* marks = model::ElementMarkArray();
  bool changed = false;
  for (int row = 0; row < Groups(); ++row) {
    const int g = ConditionRowElement(List(), row);
    const std::uint8_t mark = platform::ListSelected(list, row) ? kChosen : kBarred;
    changed = changed || (mark == kChosen) != (marks[g] == kChosen);
    marks[g] = mark;
  }
  return changed ? 1 : 0;
}

void DrawOwner(const platform::DrawItemInfo& item) {
  const int group = static_cast<int>(item.itemData);
  if (item.item < 0 || group < 0 || group >= Groups()) return;
  ui::DrawElementItemRect(item, static_cast<unsigned>(model::kGroups), model::OrderPositionOf(model::kGroups, group),
                          ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(kLayout), 0);
}

void FitOwnersToLayout(WindowHandle dialog) {
  const WindowHandle owners = platform::DialogItem(dialog, kOwners);
  platform::SetListItemHeight(owners, ui::ListRowHeight(kLayout));
  platform::InvalidateWindow(owners);
}

std::intptr_t SubgroupsProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      OpenConditionList(dialog, List(), model::kGroups, Edited());
      SelectMarkedRows(dialog, List(), kChosen);
      platform::SetListCaret(ConditionListHandle(dialog), model::OrderPositionOf(model::kGroups, Edited()));
      FitOwnersToLayout(dialog);
      OnSelectionChange(dialog);
      return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kLayout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kOwners) {
        DrawOwner(*m.drawItem);
      } else {
        DrawConditionRow(*m.drawItem, List());
      }
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          if (m.notifyCode == platform::notify::kListSelChange) OnSelectionChange(dialog);
          return 1;
        case 1:
        case kAccept: {
          const int result = Accepted(dialog);
          if (result >= 0) EndChoice(dialog, m.commandId, result);
          return 1;
        }
        case 2: EndChoice(dialog, m.commandId, -2); return 1;
        default:
          if (ConditionListCommand(dialog, m, List())) FitOwnersToLayout(dialog);
          return 1;
      }
    default: return 0;
  }
}

bool NamesGroup(int owner, int group) {
  for (int slot = 0; slot < model::kSubgroupSlotCount; ++slot) {
    if (Slot(owner, slot) == group + 1) return true;
  }
  return false;
}

// Every group but this one may be chosen, except the groups with subgroups;
// this group's subgroups are chosen. Nothing may be chosen for a group that
// is a subgroup.
void MarkSubgroupChoice(int group) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < Groups(); ++g) marks[g] = g == group ? kBarred : kFree;
  for (int g = 0; g < Groups(); ++g) {
    if (g != group && NamesGroup(g, group)) {
      for (int h = 0; h < Groups(); ++h) marks[h] = kBarred;
      return;
    }
  }
  for (int g = 0; g < Groups(); ++g) {
    if (g != group && model::CountGroupSubgroups(g) > 0) marks[g] = kBarred;
  }
  for (int slot = 0; slot < model::kSubgroupSlotCount; ++slot) {
    const int subgroup = Slot(group, slot) - 1;
    if (subgroup >= 0 && subgroup < Groups()) marks[subgroup] = kChosen;
  }
}

// The chosen groups fill the slots in group order; the rest are cleared.
void StoreSubgroups(int group) {
  const std::uint8_t* marks = model::ElementMarkArray();
  const model::Record r = model::GroupRecord(group);
  int used = 0;
  for (int g = 0; g < Groups() && used < model::kSubgroupSlotCount; ++g) {
    if (g != group && marks[g] == kChosen) r[kFirstSlot + used++] = static_cast<std::uint8_t>(g + 1);
  }
  for (int slot = used; slot < model::kSubgroupSlotCount; ++slot) r[kFirstSlot + slot] = 0;
  MarkModified();
}

}  // namespace

int ChooseSubgroups(WindowHandle owner, int group) {
  MarkSubgroupChoice(group);
  Edited() = group;
  services::ShellState().helpContextId = kHelpTopic;
  int result = services::RunDialogInModalLevel("ElijaSubgrupos", owner, SubgroupsProcedure);
  if (result == platform::kDialogFailed) result = -2;
  if (result > 0) StoreSubgroups(group);
  return result;
}

}  // namespace editors
