// The linked group of a group (ElijaGrLigado) and its disjoint groups
// (ElijaDisjuntoGr): both sides of every pair name each other.
#include <string>

#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "editors/model_counts.h"
#include "editors/room_conditions.h"
#include "model/model.h"
#include "model/relations/relations_multiple.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs two choices that store relations between groups: one partner for the linked group, several
// slots for the disjoint ones. Both first fill the shared mark array, where 1 is the present
// choice, 2 a row chosen in the dialog and 4 a group that may not be chosen, then run the list
// through RunList and write the records after the dialog has ended. Group numbers are stored plus
// one, with 0 for none. The marks must last from marking to storing, as StoreDisjoint compares the
// old choice with the new one in them.
constexpr int kPartners = 104;
constexpr int kLinkedLayout = 49;
constexpr int kDisjointLayout = 53;
constexpr int kMaxDisjoint = 4;

bool LinkAllowed(int group) { return (model::ElementMarkArray()[group] & 4) == 0; }

// Set by RunList before either dialog opens, since the procedures are handed no group of their
// own.
int& EditedLinked() {
  static int group = 0;
  return group;
}

const ConditionList& LinkedList() {
  static const ConditionList list{model::kGroups, kLinkedLayout, 0, -1, LinkAllowed};
  return list;
}

const ConditionList& DisjointList() {
  static const ConditionList list{model::kGroups, kDisjointLayout, 0, -1, LinkAllowed};
  return list;
}

// -1 when there is no partner.
int Partner(int group) { return model::GroupPartnerPlusOne(model::GroupRecord(group)) - 1; }
bool ValidGroup(int group) { return group >= 0 && group < GroupCount(); }

std::string ShortText(int group) { return ValidGroup(group) ? ShortDescribedElement(model::kGroups, group) : ""; }

// ---- Linked group.

void ShowLinkedRow(WindowHandle dialog) {
  const int row = platform::ListCurrent(ConditionListHandle(dialog));
  platform::SetItemInt(dialog, kCaretNumberLabel, row + 1);
  const int group = ConditionRowElement(LinkedList(), row);
  platform::SetItemText(dialog, kUnderCaretLabel, ShortText(group));
  const int partner = ValidGroup(group) ? Partner(group) : -1;
  platform::SetItemText(dialog, kPartners, ValidGroup(partner) ? CodeAndLevel(model::kGroups, partner) : "");
}

// The chosen group + 1; 0 for "No" or a group that may not be chosen.
int AcceptedLink(WindowHandle dialog) {
  const int group = ConditionRowElement(LinkedList(), platform::ListCurrent(ConditionListHandle(dialog)));
  return ValidGroup(group) && LinkAllowed(group) ? group + 1 : 0;
}

std::intptr_t LinkedProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const WindowHandle list = ConditionListHandle(dialog);
  switch (m.id) {
    case platform::Msg::Create: {
      OpenConditionList(dialog, LinkedList(), model::kGroups, EditedLinked());
      // The "No" row comes after the groups, so its row number is GroupCount(): with 30 groups
      // these take rows 0 to 29 and "No" row 30. The selection and drawing below rely on it.
      platform::ListAddItem(list, "No");
      platform::SetItemInt(dialog, kElementCountLabel, GroupCount() + 1);
      const int partner = Partner(EditedLinked());
      platform::SetListCurrent(list, ValidGroup(partner) ? model::OrderPositionOf(model::kGroups, partner) : GroupCount());
      ShowLinkedRow(dialog);
      platform::GiveFocus(list);
      return 0;
    }
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kLinkedLayout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->item >= GroupCount()) {
        ui::DrawListItem(*m.drawItem, kTextRowFlags, ui::kColourBySelection);
      } else {
        DrawConditionRow(*m.drawItem, LinkedList());
      }
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          ShowLinkedRow(dialog);
          if (m.notifyCode == platform::notify::kListDoubleClick) ui::EndChoice(dialog, m.commandId, AcceptedLink(dialog));
          return 1;
        case 1:
        case kAcceptButton: ui::EndChoice(dialog, m.commandId, AcceptedLink(dialog)); return 1;
        case 2: ui::EndChoice(dialog, m.commandId, -1); return 1;
        default: ConditionListCommand(dialog, m, LinkedList()); return 1;
      }
    default: return 0;
  }
}

void MarkLinkChoice(int group) {
  std::uint8_t* marks = model::ElementMarkArray();
  // One mark more than there are groups, as the last one belongs to the "No" row.
  for (int g = 0; g <= GroupCount(); ++g) marks[g] = 0;
  const int partner = Partner(group);
  marks[ValidGroup(partner) ? partner : GroupCount()] = 1;
  marks[group] |= 4;
  // Bars the groups that already have a partner, so a choice can't break up another pair. The
  // present partner carries mark 1 and is skipped, which leaves it selectable.
  for (int g = 0; g < GroupCount(); ++g) {
    if (marks[g] == 0 && Partner(g) >= 0) marks[g] = 4;
  }
}

// ---- Disjoint groups.

int DisjointSlot(int group, int slot) { return model::GroupJoinedPlusOne(model::GroupRecord(group), slot); }
// value is the partner's number plus one, or 0 for a free slot; it is kept in one byte, so it must
// not exceed 255.
void SetDisjointSlot(int group, int slot, int value) {
  model::GroupRecord(group)[152 + slot] = static_cast<std::uint8_t>(value);
}

std::string DisjointText(int group) {
  std::string names;
  int count = 0;
  for (int slot = 0; slot < model::kGroupJoinedSlots; ++slot) {
    const int partner = DisjointSlot(group, slot) - 1;
    if (!ValidGroup(partner)) continue;
    std::string abbreviation = ui::ElementAbbreviation(model::kGroups, partner);
    // Pads or cuts each abbreviation to five bytes, so that the names take equal room whatever
    // their length.
    abbreviation.resize(5, ' ');
    names += (count == 0 ? "" : " ") + abbreviation;
    ++count;
  }
  return "(" + std::to_string(count) + ") " + names;
}

void ShowDisjointCaret(WindowHandle dialog) {
  const int group = ShowConditionCaret(dialog, DisjointList());
  if (ValidGroup(group)) {
    platform::SetItemText(dialog, kUnderCaretLabel, ShortText(group));
    platform::SetItemText(dialog, kPartners, DisjointText(group));
  }
  // AcceptedDisjoint checks the same limit again, as command 1 also accepts.
  platform::EnableItem(dialog, kAcceptButton, platform::ListSelectedCount(ConditionListHandle(dialog)) <= kMaxDisjoint);
}

// -2 keeps the dialog open.
int AcceptedDisjoint(WindowHandle dialog) {
  if (platform::ListSelectedCount(ConditionListHandle(dialog)) > kMaxDisjoint) return -2;
  MarkChosenRows(dialog, DisjointList());
  std::uint8_t* marks = model::ElementMarkArray();
  bool changed = false;
  // A group counts as changed when just one of the two low bits is set: 1 is a partner given up, 2
  // a new one, while 3 was kept. A barred group loses its chosen bit first, so it can't be added.
  for (int g = 0; g < GroupCount(); ++g) {
    if ((marks[g] & 4) != 0) marks[g] &= ~2;
    changed = changed || (marks[g] & 3) == 1 || (marks[g] & 3) == 2;
  }
  return changed ? 1 : 0;
}

std::intptr_t DisjointProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      OpenConditionList(dialog, DisjointList(), model::kGroups, EditedLinked());
      SelectMarkedRows(dialog, DisjointList(), 1);
      ShowDisjointCaret(dialog);
      return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kDisjointLayout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawConditionRow(*m.drawItem, DisjointList());
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          if (m.notifyCode == platform::notify::kListSelChange) KeepAllowedSelection(dialog, DisjointList());
          ShowDisjointCaret(dialog);
          return 1;
        case 1:
        case kAcceptButton: {
          const int result = AcceptedDisjoint(dialog);
          if (result >= 0) ui::EndChoice(dialog, m.commandId, result);
          return 1;
        }
        case 2: ui::EndChoice(dialog, m.commandId, -2); return 1;
        default: ConditionListCommand(dialog, m, DisjointList()); return 1;
      }
    default: return 0;
  }
}

void MarkDisjointChoice(int group) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < GroupCount(); ++g) marks[g] = 0;
  for (int slot = 0; slot < model::kGroupJoinedSlots; ++slot) {
    const int partner = DisjointSlot(group, slot) - 1;
    if (ValidGroup(partner)) marks[partner] = 1;
  }
  marks[group] |= 4;
  // A group with every slot taken is barred, because the relation could not be written on its
  // side. Present partners carry mark 1 and are skipped, so they can be kept even when full.
  for (int g = 0; g < GroupCount(); ++g) {
    if (marks[g] != 0) continue;
    bool full = true;
    for (int slot = 0; slot < model::kGroupJoinedSlots; ++slot) full = full && DisjointSlot(g, slot) != 0;
    if (full) marks[g] = 4;
  }
}

// Writes nothing when no slot is free; MarkDisjointChoice bars full groups so that a new partner
// has room.
void TakeFirstFreeSlot(int group, int partner) {
  for (int slot = 0; slot < model::kGroupJoinedSlots; ++slot) {
    if (DisjointSlot(group, slot) != 0) continue;
    SetDisjointSlot(group, slot, partner + 1);
    return;
  }
}

// Clears each slot that names the partner, duplicates included, and leaves the others where they
// are, so free slots may lie between used ones.
void LeaveSlots(int group, int partner) {
  for (int slot = 0; slot < model::kGroupJoinedSlots; ++slot) {
    if (DisjointSlot(group, slot) == partner + 1) SetDisjointSlot(group, slot, 0);
  }
}

// Rewrites the group's own slots from the first one, in order of group number, and changes the
// partners only where the choice differs. With former partners 3 and 8 and the choice 3 and 5, the
// slots become 4 and 6, group 3 stays as it is, group 5 takes a free slot for this group and group
// 8 clears its own.
void StoreDisjoint(int group) {
  const std::uint8_t* marks = model::ElementMarkArray();
  MarkModified();
  int used = 0;
  for (int g = 0; g < GroupCount(); ++g) {
    if (g == group) continue;
    const bool chosen = (marks[g] & 2) != 0;
    const bool former = (marks[g] & 1) != 0;
    if (chosen && used < model::kGroupJoinedSlots) {
      SetDisjointSlot(group, used++, g + 1);
      if (!former) TakeFirstFreeSlot(g, group);
    } else if (former) {
      LeaveSlots(g, group);
    }
  }
  for (int slot = used; slot < model::kGroupJoinedSlots; ++slot) SetDisjointSlot(group, slot, 0);
}

// failed is the value the caller's dialog gives on cancelling, so a dialog that couldn't open
// stores nothing.
int RunList(const char* name, WindowHandle owner, int group, int help, platform::DialogProcedure procedure, int failed) {
  EditedLinked() = group;
  const int result = services::RunDialogWithHelp(name, owner, procedure, help);
  return result == platform::kDialogFailed ? failed : result;
}

}  // namespace

int ChooseLinkedGroup(WindowHandle owner, int group) {
  MarkLinkChoice(group);
  const int result = RunList("ElijaGrLigado", owner, group, 31052, LinkedProcedure, -1);
  const model::Record r = model::GroupRecord(group);
  const int old = model::GroupPartnerPlusOne(r);
  if (result < 0 || result == old || result > GroupCount()) return result;
  // The old partner is freed only if it still names this group. When group 2 moves from 5 to 7,
  // old is 6 and result 8: group 5 gets 0, group 2 gets 8 and group 7 gets 3.
  if (ValidGroup(old - 1) && Partner(old - 1) == group) model::SetGroupPartnerPlusOne(model::GroupRecord(old - 1), 0);
  MarkModified();
  model::SetGroupPartnerPlusOne(r, result);
  if (result != 0) model::SetGroupPartnerPlusOne(model::GroupRecord(result - 1), group + 1);
  return result;
}

int ChooseDisjointGroups(WindowHandle owner, int group) {
  MarkDisjointChoice(group);
  const int result = RunList("ElijaDisjuntoGr", owner, group, 31053, DisjointProcedure, -2);
  if (result > 0) StoreDisjoint(group);
  // Runs after the storing and on every ending, cancelled ones included.
  model::CheckDisjointMultipleGroup(group);
  return result;
}

}  // namespace editors
