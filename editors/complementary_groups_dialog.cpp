// The ring of complementary groups of a group (ElijaGruposComp), with the
// groups' values: the buttons give the selected groups equal values or make
// the ring's groups subgroups of the edited one at once; the ring itself
// changes on Aceptar.
#include <cstdio>
#include <string>

#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "editors/model_counts.h"
#include "editors/room_conditions.h"
#include "model/fields/subgroups.h"
#include "model/lists/group_shares.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "model/relations/ring_unlinks.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kComplementarySubgroupsButton = 899;
constexpr int kEqualValuesButton = 900;
constexpr int kComplementaryLayout = 171;
constexpr int kValueCharacters = 8;
constexpr int kStrRingAsSubgroups = 4983;

// The dialog procedure receives only messages, so the edited group is kept here;
// RunElijaGruposComp sets it before the dialog opens.
int& EditedComplementary() {
  static int group = 0;
  return group;
}

// The description is filled again on each call, so it follows the edited group; callers share one
// object and should not keep it across a change of group.
const ConditionList& ComplementaryList() {
  static ConditionList list;
  list = {model::kGroups, kComplementaryLayout, kValueCharacters, EditedComplementary(), nullptr};
  return list;
}

void GiveEqualValues(WindowHandle dialog) {
  const WindowHandle list = ConditionListHandle(dialog);
  const int chosen = platform::ListSelectedCount(list);
  // Stops before the division when no row is selected. Four selected groups get 0.25 each, written
  // straight to the model, so cancelling afterwards does not take the values back.
  if (chosen <= 0) return;
  for (int row = 0; row < GroupCount(); ++row) {
    if (platform::ListSelected(list, row)) model::SetGroupValue(ConditionRowElement(ComplementaryList(), row), 1.0f / chosen);
  }
  platform::InvalidateWindow(list);
  MarkModified();
}

// The ring of the selected groups, in increasing number; the first of them,
// or 0 when nothing changed.
int AcceptedComplementary(WindowHandle dialog) {
  if (!MarkChosenRows(dialog, ComplementaryList())) return 0;
  MarkModified();
  const std::uint8_t* marks = model::ElementMarkArray();
  // Bit 2 marks the groups of the ring at opening and bit 1 those chosen now. Both sorts are
  // unlinked before any new link is written, so that a group taken from another ring does not stay
  // tied to it.
  for (int g = 0; g < GroupCount(); ++g) {
    if ((marks[g] & 6) != 0) model::UnlinkComplementaryGroup(g);
  }
  // Each chosen group is linked to the next, and the last back to the first: 2, 5 and 9 become 2
  // to 5, 5 to 9 and 9 to 2, with 2 returned. A single group points to itself, and with none
  // chosen the result is -1.
  int first = -1;
  int previous = -1;
  for (int g = 0; g < GroupCount(); ++g) {
    if ((marks[g] & 2) == 0) continue;
    if (previous >= 0) model::SetGroupComplementaryNext(model::GroupRecord(previous), g);
    if (first < 0) first = g;
    previous = g;
  }
  if (previous >= 0) model::SetGroupComplementaryNext(model::GroupRecord(previous), first);
  return first;
}

// The shared row is drawn first and the value on top of it, seven characters from the right edge.
// The transparent mode leaves the row's own background, selected or not, behind the figures.
void DrawComplementaryRow(const platform::DrawItemInfo& item) {
  DrawConditionRow(item, ComplementaryList());
  const int group = ConditionRowElement(ComplementaryList(), item.item);
  if (group < 0) return;
  item.canvas->SetBackMode(platform::BackMode::Transparent);
  item.canvas->TextOut(item.rect.right - (kValueCharacters - 1) * ui::ElementLists().charWidth, item.rect.top,
                       FormatGroupValue(model::GroupValue(group)));
}

std::intptr_t ComplementaryProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      OpenConditionList(dialog, ComplementaryList(), model::kGroups, EditedComplementary());
      // Selects the rows whose mark has bit 1, which are the ring's groups as marked by
      // RunElijaGruposComp; the list must have been opened first.
      SelectMarkedRows(dialog, ComplementaryList(), 2);
      ShowGroupRingCaret(dialog, ComplementaryList());
      return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureConditionRow(*m.measureItem, ComplementaryList());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawComplementaryRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          // The selection is corrected before the caption of the ring is refreshed, so the caption
          // describes the selection that remains.
          if (m.notifyCode == platform::notify::kListSelChange) KeepAllowedSelection(dialog, ComplementaryList());
          ShowGroupRingCaret(dialog, ComplementaryList());
          return 1;
        case kEqualValuesButton: GiveEqualValues(dialog); return 1;
        case kComplementarySubgroupsButton:
          if (services::AskYesNoById(kStrRingAsSubgroups, services::kStyleQuestion | services::kStyleYesNo |
                                                               services::kStyleSecondDefault) == platform::kAnswerYes) {
            if (model::MakeComplementarySubgroups(EditedComplementary())) MarkModified();
          }
          return 1;
        case 1:
        case kAcceptButton: ui::EndChoice(dialog, m.commandId, AcceptedComplementary(dialog)); return 1;
        // Cancelling gives -2 because -1 already stands for an empty ring and 0 for no change.
        case 2: ui::EndChoice(dialog, m.commandId, -2); return 1;
        default: ConditionListCommand(dialog, m, ComplementaryList()); return 1;
      }
    default: return 0;
  }
}

}  // namespace

std::string FormatGroupValue(float value) {
  char text[24] = {};
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  std::string shown = text;
  // The leading zero is dropped to save width: 0.5 shows as ".500" and -0.25 as "-.250", while 1
  // stays "1.000".
  if (shown.rfind("0.", 0) == 0) shown.erase(0, 1);
  if (shown.rfind("-0.", 0) == 0) shown.erase(1, 1);
  return shown;
}

int RunElijaGruposComp(WindowHandle owner, int group) {
  // The values are prepared before the dialog opens because its rows draw them.
  model::PrepareCalculatedGroupValues();
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < GroupCount(); ++g) marks[g] = 1;
  // The walk ends on returning to the group, on a number out of range, or after as many steps as
  // there are groups; the last limit stops it in a ring that never comes back to its start.
  for (int g = group, step = 0; g >= 0 && g < GroupCount() && step < GroupCount(); ++step) {
    // Bit 1 selects the row at opening, and bit 2 remembers the membership so that
    // AcceptedComplementary can unlink a group that is later deselected.
    marks[g] = 7;
    g = model::NextComplementaryGroup(g);
    if (g == group) break;
  }
  EditedComplementary() = group;
  const int result = services::RunDialogWithHelp("ElijaGruposComp", owner, ComplementaryProcedure, 31173);
  // A dialog that could not be opened counts as cancelled.
  return result == platform::kDialogFailed ? -2 : result;
}

}  // namespace editors
