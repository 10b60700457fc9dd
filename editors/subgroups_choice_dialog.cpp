// The subgroups of a group (ElijaSubgrupos): at most eight groups that have
// no subgroups of their own; a group that is a subgroup has none.
#include <string>

#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/dialog_controls.h"
#include "editors/field_helpers.h"
#include "editors/model_counts.h"
#include "editors/room_conditions.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Lets the user select the subgroups of a group in a list and stores them in the slots of its
// record. The model's shared mark array carries the choice throughout: ChooseSubgroups sets it up,
// creation selects the marked rows, acceptance writes the selection back as marks, and
// StoreSubgroups turns them into slots. Other code must not touch the marks between those steps. A
// second list shows which groups already name the group under the caret.
constexpr int kCodeLevel = 301;
constexpr int kOwners = 300;
constexpr int kSubgroupsLayout = 155;
constexpr int kCodeLevelWidth = 11;
constexpr int kFirstSlot = 156;
constexpr int kSubgroupsHelpTopic = 31157;
// Marks of the choice: may not be chosen, may be chosen, chosen.
constexpr std::uint8_t kBarred = 0;
constexpr std::uint8_t kFree = 1;
constexpr std::uint8_t kChosen = 2;

bool MayChooseSubgroup(int group) { return model::ElementMarkArray()[group] != kBarred; }

const ConditionList& SubgroupsList() {
  static const ConditionList list{model::kGroups, kSubgroupsLayout, 0, -1, MayChooseSubgroup};
  return list;
}

// Set before the dialog runs, since creation reads it to open the list and place the caret.
int& EditedSubgroups() {
  static int group = 0;
  return group;
}

// A slot holds the group index plus one, so 0 means an empty slot and 4 names group 3.
int SlotSubgroup(int group, int slot) { return model::GroupRecord(group)[kFirstSlot + slot]; }

// List 300: one row per slot of any group that names the caret group.
void FillOwners(WindowHandle dialog, int group) {
  const WindowHandle owners = platform::DialogItem(dialog, kOwners);
  platform::ListReset(owners);
  for (int g = 0; g < GroupCount(); ++g) {
    for (int slot = 0; slot < model::kSubgroupSlotCount; ++slot) {
      // The row's text is left empty because DrawOwner paints it from the group index kept as item
      // data.
      if (SlotSubgroup(g, slot) == group + 1) platform::ListAddItem(owners, "", g);
    }
  }
}

void OnSubgroupsSelectionChange(WindowHandle dialog) {
  KeepAllowedSelection(dialog, SubgroupsList());
  const int group = ShowConditionCaret(dialog, SubgroupsList());
  if (group >= 0) {
    platform::SetItemText(dialog, kUnderCaretLabel, ShortDescribedElement(model::kGroups, group));
    std::string code = CodeAndLevel(model::kGroups, group);
    // resize pads a short code with blanks and cuts a longer one, so the label gets a text of
    // fixed length.
    code.resize(kCodeLevelWidth, ' ');
    platform::SetItemText(dialog, kCodeLevel, code);
    FillOwners(dialog, group);
  }
  // More than eight selected rows disable acceptance. An empty selection is allowed and clears the
  // slots when stored.
  platform::EnableItem(dialog, kAcceptButton,
                       platform::ListSelectedCount(ConditionListHandle(dialog)) <= model::kSubgroupSlotCount);
}

// -2 keeps the dialog open; 1 when a mark changed to or from chosen.
int AcceptedSubgroups(WindowHandle dialog) {
  const WindowHandle list = ConditionListHandle(dialog);
  // Command 1 leads here as well as the accept button, so the limit is tested again instead of
  // relying on the disabled button.
  if (platform::ListSelectedCount(list) > model::kSubgroupSlotCount) return -2;
  std::uint8_t* marks = model::ElementMarkArray();
  bool changed = false;
  for (int row = 0; row < GroupCount(); ++row) {
    const int g = ConditionRowElement(SubgroupsList(), row);
    const std::uint8_t mark = platform::ListSelected(list, row) ? kChosen : kBarred;
    // Compared before the mark is overwritten. Going from free to barred is no change; what counts
    // is entering or leaving the chosen state. Unselected rows end as barred, which makes no
    // difference to StoreSubgroups because it looks for chosen marks.
    changed = changed || (mark == kChosen) != (marks[g] == kChosen);
    marks[g] = mark;
  }
  return changed ? 1 : 0;
}

void DrawOwner(const platform::DrawItemInfo& item) {
  const int group = static_cast<int>(item.itemData);
  // A negative item stands for no row, and the other tests keep item data outside the groups away
  // from the lookup. The drawing call takes a position in the displayed order, not a group index,
  // hence the conversion.
  if (item.item < 0 || group < 0 || group >= GroupCount()) return;
  ui::DrawElementItemRect(item, static_cast<unsigned>(model::kGroups), model::OrderPositionOf(model::kGroups, group),
                          ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(kSubgroupsLayout), 0);
}

// The owner list uses the same row layout as the main list, so its row height has to be set again
// when a list command may have altered that layout.
void FitOwnersToLayout(WindowHandle dialog) {
  const WindowHandle owners = platform::DialogItem(dialog, kOwners);
  platform::SetListItemHeight(owners, ui::ListRowHeight(kSubgroupsLayout));
  platform::InvalidateWindow(owners);
}

std::intptr_t SubgroupsProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      // The rows must exist before they can be selected or given the caret. The closing call fills
      // the labels and the owner list for the starting caret without waiting for a selection
      // message.
      OpenConditionList(dialog, SubgroupsList(), model::kGroups, EditedSubgroups());
      SelectMarkedRows(dialog, SubgroupsList(), kChosen);
      platform::SetListCaret(ConditionListHandle(dialog), model::OrderPositionOf(model::kGroups, EditedSubgroups()));
      FitOwnersToLayout(dialog);
      OnSubgroupsSelectionChange(dialog);
      return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kSubgroupsLayout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kOwners) {
        DrawOwner(*m.drawItem);
      } else {
        DrawConditionRow(*m.drawItem, SubgroupsList());
      }
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          if (m.notifyCode == platform::notify::kListSelChange) OnSubgroupsSelectionChange(dialog);
          return 1;
        case 1:
        case kAcceptButton: {
          const int result = AcceptedSubgroups(dialog);
          // A result of -2 from acceptance leaves the dialog open, whereas cancelling passes -2 to
          // EndChoice itself.
          if (result >= 0) ui::EndChoice(dialog, m.commandId, result);
          return 1;
        }
        case 2: ui::EndChoice(dialog, m.commandId, -2); return 1;
        default:
          if (ConditionListCommand(dialog, m, SubgroupsList())) FitOwnersToLayout(dialog);
          return 1;
      }
    default: return 0;
  }
}

bool NamesGroup(int owner, int group) {
  for (int slot = 0; slot < model::kSubgroupSlotCount; ++slot) {
    if (SlotSubgroup(owner, slot) == group + 1) return true;
  }
  return false;
}

// Every group but this one may be chosen, except the groups with subgroups;
// this group's subgroups are chosen. Nothing may be chosen for a group that
// is a subgroup.
void MarkSubgroupChoice(int group) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < GroupCount(); ++g) marks[g] = g == group ? kBarred : kFree;
  for (int g = 0; g < GroupCount(); ++g) {
    // Being a subgroup bars everything, this group's own stored subgroups included, so accepting
    // then finds no change and stores nothing.
    if (g != group && NamesGroup(g, group)) {
      for (int h = 0; h < GroupCount(); ++h) marks[h] = kBarred;
      return;
    }
  }
  for (int g = 0; g < GroupCount(); ++g) {
    if (g != group && model::CountGroupSubgroups(g) > 0) marks[g] = kBarred;
  }
  // Runs last, so stored subgroups end as chosen even if the step above barred them. An empty slot
  // gives -1 and is skipped.
  for (int slot = 0; slot < model::kSubgroupSlotCount; ++slot) {
    const int subgroup = SlotSubgroup(group, slot) - 1;
    if (subgroup >= 0 && subgroup < GroupCount()) marks[subgroup] = kChosen;
  }
}

// The chosen groups fill the slots in group order; the rest are cleared.
void StoreSubgroups(int group) {
  const std::uint8_t* marks = model::ElementMarkArray();
  const model::Record r = model::GroupRecord(group);
  int used = 0;
  for (int g = 0; g < GroupCount() && used < model::kSubgroupSlotCount; ++g) {
    // With groups 2 and 5 chosen the slots become 3, 6 and then zeros. The order is that of the
    // group index, not of the displayed list. A slot is one byte, so the index plus one must not
    // exceed 255.
    if (g != group && marks[g] == kChosen) r[kFirstSlot + used++] = static_cast<std::uint8_t>(g + 1);
  }
  for (int slot = used; slot < model::kSubgroupSlotCount; ++slot) r[kFirstSlot + slot] = 0;
  MarkModified();
}

}  // namespace

// Returns 1 when the choice changed and was stored, 0 when it was accepted unchanged, and -2 when
// the dialog was cancelled or failed. The marks and the edited group must be ready before the
// dialog runs, because creation reads both.
int ChooseSubgroups(WindowHandle owner, int group) {
  MarkSubgroupChoice(group);
  EditedSubgroups() = group;
  int result = services::RunDialogWithHelp("ElijaSubgrupos", owner, SubgroupsProcedure, kSubgroupsHelpTopic);
  if (result == platform::kDialogFailed) result = -2;
  if (result > 0) StoreSubgroups(group);
  return result;
}

}  // namespace editors
