#include "setup/group_priorities.h"

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/level_type_choice.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/hover_tip_texts.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kPriorityList = 200;
constexpr int kPriorityCaretRow = 201;
constexpr int kPriorityChosenCount = 204;
constexpr int kPriorityDescription = 205;
constexpr int kPriorityCaretLevel = 301;
constexpr int kPriorityLevelCount = 304;
constexpr int kPriorityTypeCount = 404;
constexpr int kGroupingLabel = 29;
constexpr int kGroupByLevels = 229;
constexpr int kValueEdit = 31;
constexpr int kValueSpin = 32;
constexpr int kPrioritySelect = 500;
constexpr int kPriorityDeselect = 501;
constexpr int kPrioritySaveSelection = 502;
constexpr int kPriorityInvert = 503;
constexpr int kPriorityAll = 150;
constexpr int kSort = 980;
constexpr int kSearch = 999;
constexpr int kPriorityLayout = 150;
constexpr int kPriorityOffset = 170;
constexpr int kMinValue = 1;
constexpr int kMaxValue = 255;
constexpr int kPriorityHelpContext = 31149;
constexpr int kModifiedBits = 0x3FB;

struct PriorityDialog {
  std::vector<int> values;  // per group
  bool allToggle = false;
  ui::ShiftSelection levelShift;
  ui::ShiftSelection typeShift;
};
PriorityDialog& OpenPriorities() {
  static PriorityDialog dialog;
  return dialog;
}

constexpr int kKind = model::kGroups;
int GroupCount() { return model::ElementCountOfKind(kKind); }
WindowHandle PriorityList(WindowHandle dialog) { return platform::DialogItem(dialog, kPriorityList); }
int GroupAtRow(int row) { return model::ElementAtOrderPosition(kKind, row); }
bool Offered(int group) { return (ui::ElementMark(group) & ui::kMarkOffered) != 0; }
int PriorityExtraWidth() { return 4 * ui::ElementLists().charWidth; }

int EditValue(WindowHandle dialog) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, kValueEdit, &ok);
  return std::clamp(ok ? value : kMinValue, kMinValue, kMaxValue);
}

// A row that becomes selected takes the edit's number; one that is not
// selected, or whose group is not offered, loses its value.
void SyncValues(WindowHandle dialog) {
  const WindowHandle list = PriorityList(dialog);
  for (int row = 0; row < GroupCount(); ++row) {
    const int group = GroupAtRow(row);
    int& value = OpenPriorities().values[static_cast<std::size_t>(group)];
    if (!Offered(group) && platform::ListSelected(list, row)) platform::SetListSelected(list, row, false);
    if (!platform::ListSelected(list, row)) {
      value = 0;
    } else if (value == 0) {
      value = EditValue(dialog);
    }
  }
  platform::RedrawList(list);
}

void UpdateTotals(WindowHandle dialog) {
  const int chosen = platform::ListSelectedCount(PriorityList(dialog));
  platform::SetItemInt(dialog, kPriorityChosenCount, chosen);
  platform::SetItemInt(dialog, kPriorityLevelCount, platform::ListSelectedCount(platform::DialogItem(dialog, kLevelList)));
  platform::SetItemInt(dialog, kPriorityTypeCount, platform::ListSelectedCount(platform::DialogItem(dialog, kTypeList)));
  platform::EnableItem(dialog, kPrioritySaveSelection, chosen > 0);
  platform::EnableItem(dialog, kPrioritySelect, AnyChoice(dialog));
  platform::EnableItem(dialog, kPriorityDeselect, AnyChoice(dialog));
}

// The rows' state into the chosen bits of the offered groups.
void CollectSelection(WindowHandle dialog) {
  std::uint8_t* marks = model::ElementMarkArray();
  const WindowHandle list = PriorityList(dialog);
  for (int row = 0; row < GroupCount(); ++row) {
    const int group = GroupAtRow(row);
    if (Offered(group)) marks[group] = static_cast<std::uint8_t>(ui::kMarkOffered | (platform::ListSelected(list, row) ? ui::kMarkChosen : 0));
  }
}

int ReselectChosen(WindowHandle dialog) {
  const WindowHandle list = PriorityList(dialog);
  int last = 0;
  for (int row = 0; row < GroupCount(); ++row) {
    if ((ui::ElementMark(GroupAtRow(row)) & ui::kMarkChosen) != 0) {
      platform::SetListSelected(list, row, true);
      last = row;
    }
  }
  return last;
}

std::intptr_t OnCreatePriorities(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = PriorityList(dialog);
  ui::FillElementListWide(list, kKind, kPriorityLayout, PriorityExtraWidth());
  platform::ShowItem(dialog, kGroupingLabel, false);
  platform::ShowItem(dialog, kGroupByLevels, false);
  std::uint8_t* marks = model::ElementMarkArray();
  OpenPriorities() = PriorityDialog{};
  OpenPriorities().values.assign(static_cast<std::size_t>(GroupCount()), 0);
  int last = 0;
  for (int row = 0; row < GroupCount(); ++row) {
    const int group = GroupAtRow(row);
    marks[group] = model::IsMultipleGroup(group) != 0 ? 0 : ui::kMarkOffered;
    const int value = model::ElementRecordAt(kKind, group)[kPriorityOffset];
    OpenPriorities().values[static_cast<std::size_t>(group)] = value;
    if (value != 0) {
      platform::SetListSelected(list, row, true);
      last = row;
    }
  }
  platform::SetListCaret(list, last);
  FillLevelsAndTypes(dialog, kKind);
  platform::SetEditLimit(platform::DialogItem(dialog, kValueEdit), 3);
  const WindowHandle spin = platform::DialogItem(dialog, kValueSpin);
  platform::SetUpDownBuddy(spin, platform::DialogItem(dialog, kValueEdit));
  platform::SetUpDownRange(spin, kMinValue, kMaxValue);
  platform::SetUpDownPosition(spin, kMinValue);
  platform::SetItemInt(dialog, kValueEdit, kMinValue);
  ui::ElementLists().shiftEligible = {platform::ListCaret(list), platform::ListSelectedCount(list)};
  UpdateTotals(dialog);
  services::ShellState().helpContextId = kPriorityHelpContext;
  return 0;
}

void OnPriorityListChange(WindowHandle dialog) {
  if (services::ShellState().messageBoxUp) return;
  const WindowHandle list = PriorityList(dialog);
  const int caret = platform::ListCaret(list);
  if (caret >= 0) {
    platform::SetItemInt(dialog, kPriorityCaretRow, caret + 1);
    platform::SetItemText(dialog, kPriorityDescription, ui::ElementDescription(kKind, GroupAtRow(caret)));
    ui::ShiftSelectEligibleRange(dialog, caret, kPriorityList);
  }
  SyncValues(dialog);
  UpdateTotals(dialog);
}

void OnChoiceListChange(WindowHandle dialog, int id) {
  const int caret = platform::ListCaret(platform::DialogItem(dialog, id));
  if (caret < 0) return;
  if (id == kLevelList) platform::SetItemInt(dialog, kPriorityCaretLevel, caret + 1);
  platform::SetItemText(dialog, kPriorityDescription, id == kLevelList ? LevelText(kKind, caret) : TypeText(kKind, caret));
  ui::ElementLists().shift = id == kLevelList ? OpenPriorities().levelShift : OpenPriorities().typeShift;
  ui::ShiftSelectRange(dialog, caret, id);
  (id == kLevelList ? OpenPriorities().levelShift : OpenPriorities().typeShift) = ui::ElementLists().shift;
}

void SelectByChoice(WindowHandle dialog, bool select) {
  const WindowHandle list = PriorityList(dialog);
  for (int pass : ChoicePasses(dialog)) {
    for (int row = 0; row < GroupCount(); ++row) {
      const int group = GroupAtRow(row);
      if (Offered(group) && PickedByPass(dialog, kKind, group, pass)) platform::SetListSelected(list, row, select);
    }
  }
  ClearChoice(dialog);
}

template <typename F>
void SetOfferedRows(WindowHandle dialog, F selected) {
  const WindowHandle list = PriorityList(dialog);
  for (int row = 0; row < GroupCount(); ++row) {
    if (Offered(GroupAtRow(row))) platform::SetListSelected(list, row, selected(row));
  }
}

void SavePrioritySelectionMark(WindowHandle dialog) {
  const int n = ui::AskSelectionNumber(dialog, ui::kSelectionCaptionAddition, kKind);
  services::ShellState().helpContextId = kPriorityHelpContext;
  services::ShellState().activeDialog = dialog;
  if (n < 0) return;
  CollectSelection(dialog);
  ui::StoreListSelectionMark(n, kKind);
}

void Resort(WindowHandle dialog) {
  CollectSelection(dialog);
  const auto& editSortKeys = ui::Notifications().editSortKeys;
  if (!editSortKeys || !editSortKeys(dialog, kKind)) return;
  const WindowHandle list = PriorityList(dialog);
  platform::ListReset(list);
  ui::FillElementListWide(list, kKind, kPriorityLayout, PriorityExtraWidth());
  platform::SetListCaret(list, ReselectChosen(dialog));
}

int AcceptPriorities(WindowHandle dialog) {
  CollectSelection(dialog);
  bool changed = false;
  for (int group = 0; group < GroupCount(); ++group) {
    const int mark = ui::ElementMark(group);
    if (mark == 0) continue;
    std::uint8_t& priority = model::ElementRecordAt(kKind, group)[kPriorityOffset];
    const int value = (mark & ui::kMarkChosen) != 0 ? OpenPriorities().values[static_cast<std::size_t>(group)] : 0;
    changed = changed || priority != value;
    priority = static_cast<std::uint8_t>(value);
  }
  if (changed) model::Model().modifiedFlags |= kModifiedBits;
  return platform::ListSelectedCount(PriorityList(dialog));
}

void OnPriorityCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kPriorityList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) OnPriorityListChange(dialog);
      return;
    case kLevelList:
    case kTypeList:
      if (m.notifyCode == platform::notify::kListSelChange) OnChoiceListChange(dialog, m.commandId);
      break;
    case kValueEdit:
      if (m.notifyCode == platform::notify::kEditKillFocus) {
        bool ok = false;
        const int typed = platform::ItemInt(dialog, kValueEdit, &ok);
        if (!ok || typed != EditValue(dialog)) platform::SetItemInt(dialog, kValueEdit, EditValue(dialog));
      }
      return;
    case kPriorityAll:
      OpenPriorities().allToggle = !OpenPriorities().allToggle;
      SetOfferedRows(dialog, [](int) { return OpenPriorities().allToggle; });
      break;
    case kPrioritySelect:
    case kPriorityDeselect: SelectByChoice(dialog, m.commandId == kPrioritySelect); break;
    case kPriorityInvert: SetOfferedRows(dialog, [&](int row) { return !platform::ListSelected(PriorityList(dialog), row); }); break;
    case kPrioritySaveSelection: SavePrioritySelectionMark(dialog); break;
    case kSort: Resort(dialog); break;
    case kSearch:
    case kSearchKey: ui::SelectListItemByKey(dialog, kPriorityList, kKind, true); return;
    case kNotesKey: ui::ToggleNotesEditor(); return;
    case kHelpButton: services::ShowContextHelp(dialog); return;
    case 1: platform::EndDialog(dialog, AcceptPriorities(dialog)); return;
    case 2: platform::EndDialog(dialog, -1); return;
    default:
      if (m.commandId >= kFirstMarkBox && m.commandId < kFirstMarkBox + 5) break;
      ui::HandleListLayoutCommandFor(dialog, m.commandId, kPriorityLayout, true, kKind, kPriorityList, PriorityExtraWidth());
      return;
  }
  SyncValues(dialog);
  UpdateTotals(dialog);
}

void DrawPriorityRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.item >= GroupCount() || item.canvas == nullptr) return;
  ui::DrawElementItem(item, kKind, ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(kPriorityLayout), PriorityExtraWidth());
  const int value = OpenPriorities().values[static_cast<std::size_t>(GroupAtRow(item.item))];
  if (value == 0) return;
  const int w = ui::ElementLists().charWidth;
  platform::Rect column = item.rect;
  column.right -= w / 2;
  column.left = column.right - 7 * w / 2;
  ui::DrawNumberRight(*item.canvas, column, static_cast<std::uint32_t>(value));
}

std::intptr_t PriorityProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePriorities(m.window);
    case platform::Msg::MeasureItem:
    case platform::Msg::DrawItem: return HandleChoiceListItems(m, kPriorityList, kPriorityLayout, PriorityExtraWidth(), DrawPriorityRow);
    case platform::Msg::Command:
      OnPriorityCommand(m.window, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunOrdenGruposPonerGroups(WindowHandle owner) {
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {kPriorityLayout, kPriorityList, kKind};
  model::SaveSortState(kKind);
  const int result = services::RunDialogInModalLevel("OrdenGruposPoner", owner, PriorityProcedure);
  model::RestoreSortState(kKind);
  ui::ElementLists().context = previous;
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace setup
