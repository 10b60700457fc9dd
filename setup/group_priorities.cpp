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

constexpr int kList = 200;
constexpr int kCaretRow = 201;
constexpr int kChosenCount = 204;
constexpr int kDescription = 205;
constexpr int kCaretLevel = 301;
constexpr int kLevelCount = 304;
constexpr int kTypeCount = 404;
constexpr int kGroupingLabel = 29;
constexpr int kGroupByLevels = 229;
constexpr int kValueEdit = 31;
constexpr int kValueSpin = 32;
constexpr int kSelect = 500;
constexpr int kDeselect = 501;
constexpr int kSaveSelection = 502;
constexpr int kInvert = 503;
constexpr int kAll = 150;
constexpr int kSort = 980;
constexpr int kSearch = 999;
constexpr int kHelpButton = 1161;
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kLayout = 150;
constexpr int kPriorityOffset = 170;
constexpr int kMinValue = 1;
constexpr int kMaxValue = 255;
constexpr int kHelpContext = 31149;
constexpr int kModifiedBits = 0x3FB;

struct PriorityDialog {
  std::vector<int> values;  // per group
  bool allToggle = false;
  ui::ShiftSelection levelShift;
  ui::ShiftSelection typeShift;
};
PriorityDialog& Open() {
  static PriorityDialog dialog;
  return dialog;
}

constexpr int kKind = model::kGroups;
int Count() { return model::ElementCountOfKind(kKind); }
WindowHandle List(WindowHandle dialog) { return platform::DialogItem(dialog, kList); }
int ElementAtRow(int row) { return model::ElementAtOrderPosition(kKind, row); }
bool Offered(int group) { return (ui::ElementMark(group) & ui::kMarkOffered) != 0; }
int ExtraWidth() { return 4 * ui::ElementLists().charWidth; }

int EditValue(WindowHandle dialog) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, kValueEdit, &ok);
  return std::clamp(ok ? value : kMinValue, kMinValue, kMaxValue);
}

// A row that becomes selected takes the edit's number; one that is not
// selected, or whose group is not offered, loses its value.
void SyncValues(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  for (int row = 0; row < Count(); ++row) {
    const int group = ElementAtRow(row);
    int& value = Open().values[static_cast<std::size_t>(group)];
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
  const int chosen = platform::ListSelectedCount(List(dialog));
  platform::SetItemInt(dialog, kChosenCount, chosen);
  platform::SetItemInt(dialog, kLevelCount, platform::ListSelectedCount(platform::DialogItem(dialog, kLevelList)));
  platform::SetItemInt(dialog, kTypeCount, platform::ListSelectedCount(platform::DialogItem(dialog, kTypeList)));
  platform::EnableItem(dialog, kSaveSelection, chosen > 0);
  platform::EnableItem(dialog, kSelect, AnyChoice(dialog));
  platform::EnableItem(dialog, kDeselect, AnyChoice(dialog));
}

// The rows' state into the chosen bits of the offered groups.
void CollectSelection(WindowHandle dialog) {
  std::uint8_t* marks = model::ElementMarkArray();
  const WindowHandle list = List(dialog);
  for (int row = 0; row < Count(); ++row) {
    const int group = ElementAtRow(row);
    if (Offered(group)) marks[group] = static_cast<std::uint8_t>(ui::kMarkOffered | (platform::ListSelected(list, row) ? ui::kMarkChosen : 0));
  }
}

int ReselectChosen(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  int last = 0;
  for (int row = 0; row < Count(); ++row) {
    if ((ui::ElementMark(ElementAtRow(row)) & ui::kMarkChosen) != 0) {
      platform::SetListSelected(list, row, true);
      last = row;
    }
  }
  return last;
}

std::intptr_t OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = List(dialog);
  ui::FillElementListWide(list, kKind, kLayout, ExtraWidth());
  platform::ShowItem(dialog, kGroupingLabel, false);
  platform::ShowItem(dialog, kGroupByLevels, false);
  std::uint8_t* marks = model::ElementMarkArray();
  Open() = PriorityDialog{};
  Open().values.assign(static_cast<std::size_t>(Count()), 0);
  int last = 0;
  for (int row = 0; row < Count(); ++row) {
    const int group = ElementAtRow(row);
    marks[group] = model::IsMultipleGroup(group) != 0 ? 0 : ui::kMarkOffered;
    const int value = model::ElementRecordAt(kKind, group)[kPriorityOffset];
    Open().values[static_cast<std::size_t>(group)] = value;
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
  services::ShellState().helpContextId = kHelpContext;
  return 0;
}

void OnListChange(WindowHandle dialog) {
  if (services::ShellState().messageBoxUp) return;
  const WindowHandle list = List(dialog);
  const int caret = platform::ListCaret(list);
  if (caret >= 0) {
    platform::SetItemInt(dialog, kCaretRow, caret + 1);
    platform::SetItemText(dialog, kDescription, ui::ElementDescription(kKind, ElementAtRow(caret)));
    ui::ShiftSelectEligibleRange(dialog, caret, kList);
  }
  SyncValues(dialog);
  UpdateTotals(dialog);
}

void OnChoiceListChange(WindowHandle dialog, int id) {
  const int caret = platform::ListCaret(platform::DialogItem(dialog, id));
  if (caret < 0) return;
  if (id == kLevelList) platform::SetItemInt(dialog, kCaretLevel, caret + 1);
  platform::SetItemText(dialog, kDescription, id == kLevelList ? LevelText(kKind, caret) : TypeText(kKind, caret));
  ui::ElementLists().shift = id == kLevelList ? Open().levelShift : Open().typeShift;
  ui::ShiftSelectRange(dialog, caret, id);
  (id == kLevelList ? Open().levelShift : Open().typeShift) = ui::ElementLists().shift;
}

void SelectByChoice(WindowHandle dialog, bool select) {
  const WindowHandle list = List(dialog);
  for (int pass : ChoicePasses(dialog)) {
    for (int row = 0; row < Count(); ++row) {
      const int group = ElementAtRow(row);
      if (Offered(group) && PickedByPass(dialog, kKind, group, pass)) platform::SetListSelected(list, row, select);
    }
  }
  ClearChoice(dialog);
}

template <typename F>
void SetOfferedRows(WindowHandle dialog, F selected) {
  const WindowHandle list = List(dialog);
  for (int row = 0; row < Count(); ++row) {
    if (Offered(ElementAtRow(row))) platform::SetListSelected(list, row, selected(row));
  }
}

void SaveSelectionMark(WindowHandle dialog) {
  const int n = ui::AskSelectionNumber(dialog, ui::kSelectionCaptionAddition, kKind);
  services::ShellState().helpContextId = kHelpContext;
  services::ShellState().activeDialog = dialog;
  if (n < 0) return;
  CollectSelection(dialog);
  ui::StoreListSelectionMark(n, kKind);
}

void Resort(WindowHandle dialog) {
  CollectSelection(dialog);
  const auto& editSortKeys = ui::Notifications().editSortKeys;
  if (!editSortKeys || !editSortKeys(dialog, kKind)) return;
  const WindowHandle list = List(dialog);
  platform::ListReset(list);
  ui::FillElementListWide(list, kKind, kLayout, ExtraWidth());
  platform::SetListCaret(list, ReselectChosen(dialog));
}

int Accept(WindowHandle dialog) {
  CollectSelection(dialog);
  bool changed = false;
  for (int group = 0; group < Count(); ++group) {
    const int mark = ui::ElementMark(group);
    if (mark == 0) continue;
    std::uint8_t& priority = model::ElementRecordAt(kKind, group)[kPriorityOffset];
    const int value = (mark & ui::kMarkChosen) != 0 ? Open().values[static_cast<std::size_t>(group)] : 0;
    changed = changed || priority != value;
    priority = static_cast<std::uint8_t>(value);
  }
  if (changed) model::Model().modifiedFlags |= kModifiedBits;
  return platform::ListSelectedCount(List(dialog));
}

void OnCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) OnListChange(dialog);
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
    case kAll:
      Open().allToggle = !Open().allToggle;
      SetOfferedRows(dialog, [](int) { return Open().allToggle; });
      break;
    case kSelect:
    case kDeselect: SelectByChoice(dialog, m.commandId == kSelect); break;
    case kInvert: SetOfferedRows(dialog, [&](int row) { return !platform::ListSelected(List(dialog), row); }); break;
    case kSaveSelection: SaveSelectionMark(dialog); break;
    case kSort: Resort(dialog); break;
    case kSearch:
    case kSearchKey: ui::SelectListItemByKey(dialog, kList, kKind, true); return;
    case kNotesKey: ui::ToggleNotesEditor(); return;
    case kHelpButton: services::ShowContextHelp(dialog); return;
    case 1: platform::EndDialog(dialog, Accept(dialog)); return;
    case 2: platform::EndDialog(dialog, -1); return;
    default:
      if (m.commandId >= kFirstMarkBox && m.commandId < kFirstMarkBox + 5) break;
      ui::HandleListLayoutCommandFor(dialog, m.commandId, kLayout, true, kKind, kList, ExtraWidth());
      return;
  }
  SyncValues(dialog);
  UpdateTotals(dialog);
}

void DrawRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.item >= Count() || item.canvas == nullptr) return;
  ui::DrawElementItem(item, kKind, ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(kLayout), ExtraWidth());
  const int value = Open().values[static_cast<std::size_t>(ElementAtRow(item.item))];
  if (value == 0) return;
  const int w = ui::ElementLists().charWidth;
  platform::Rect column = item.rect;
  column.right -= w / 2;
  column.left = column.right - 7 * w / 2;
  ui::DrawNumberRight(*item.canvas, column, static_cast<std::uint32_t>(value));
}

std::intptr_t Procedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window);
    case platform::Msg::MeasureItem:
    case platform::Msg::DrawItem: return HandleChoiceListItems(m, kList, kLayout, ExtraWidth(), DrawRow);
    case platform::Msg::Command:
      OnCommand(m.window, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunOrdenGruposPonerGroups(WindowHandle owner) {
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {kLayout, kList, kKind};
  model::SaveSortState(kKind);
  const int result = services::RunDialogInModalLevel("OrdenGruposPoner", owner, Procedure);
  model::RestoreSortState(kKind);
  ui::ElementLists().context = previous;
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace setup
