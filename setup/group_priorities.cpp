/*
 * Lets the user pick groups or teachers in a list and gives the picked ones a number from 1 to
 * 255, stored as one byte per element, with 0 for none. One dialog serves both placing priorities
 * and grouping values; RunValueDialog sets the kind, byte and mode before it opens. Stored bytes
 * are copied into working values indexed by element number. The list's selection leads: after it
 * changes, SyncValues gives newly selected rows the edit's number and clears the others. Only
 * accepting writes back, by way of the marks that CollectSelection fills.
 */
#include "setup/group_priorities.h"

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/level_type_choice.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_selection.h"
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
constexpr int kTeacherGroupingLayout = 181;
constexpr int kPriorityOffset = 170;
constexpr int kListHeading = 101;
constexpr int kPriorityLabel = 30;
constexpr int kPriorityNoValue = 105;
constexpr int kStrGroupGroupingCaption = 7261;  // "Elija los grupos a considerar y cuáles se agrupan"
constexpr int kStrGroupGroupingHeading = 7262;  // "Grupos - se agruparán los del mismo valor"
constexpr int kStrTeacherGroupingCaption = 7263;
constexpr int kStrTeacherGroupingHeading = 7264;
// Given to "Sin grupo" when values come from the levels, as it has no level of its own.
constexpr int kNoGroupLevelValue = 64;
// The range is what one stored byte can hold without 0, which is reserved for "no value"
// throughout the dialog.
constexpr int kMinValue = 1;
constexpr int kMaxValue = 255;
constexpr int kPriorityHelpContext = 31149;
constexpr int kModifiedBits = 0x3FB;

// What the list gives its chosen rows: the placing priority of the ordinary
// groups, or a grouping value of every group and "Sin grupo" (a last row
// whose value the model header keeps) or of every teacher.
struct ValueTarget {
  int kind;
  int layout;
  int offset;  // the byte of the element record
  bool grouping;
};

// The working state of the open dialog. Values are kept by element number and not by row, so
// sorting the list again does not move them to other elements. Nothing in it reaches the model
// until the dialog is accepted.
struct PriorityDialog {
  ValueTarget target{model::kGroups, kPriorityLayout, kPriorityOffset, false};
  std::vector<int> values;  // per element number, "Sin grupo" after the groups
  bool allToggle = false;
  // The level and type lists each keep their own shift state, because the shared one in
  // ui::ElementLists() holds only one at a time.
  ui::ShiftSelection levelShift;
  ui::ShiftSelection typeShift;
};
PriorityDialog& OpenPriorities() {
  static PriorityDialog dialog;
  return dialog;
}

const ValueTarget& OpenTarget() { return OpenPriorities().target; }
int ValueKind() { return OpenTarget().kind; }
bool HasNoGroupRow() { return OpenTarget().grouping && ValueKind() == model::kGroups; }
int ValueElementCount() { return model::ElementCountOfKind(ValueKind()); }
int ValueRowCount() { return ValueElementCount() + (HasNoGroupRow() ? 1 : 0); }
// The extra row's element number is the element count, one past the last group: with 40 elements
// it is number 40 and uses the last slot of the values.
bool IsNoGroupRow(int element) { return HasNoGroupRow() && element == ValueElementCount(); }
WindowHandle PriorityList(WindowHandle dialog) { return platform::DialogItem(dialog, kPriorityList); }
int ValueElementAtRow(int row) { return model::ElementAtOrderPosition(ValueKind(), row); }
bool Offered(int element) { return (ui::ElementMark(element) & ui::kMarkOffered) != 0; }
int PriorityExtraWidth() { return 4 * ui::ElementLists().charWidth; }

// The stored byte of the element's value ("Sin grupo": the model header's).
std::uint8_t& StoredElementValue(int element) {
  if (IsNoGroupRow(element)) return model::Model().header[model::kNoGroupGroupingOffset];
  return model::ElementRecordAt(ValueKind(), element)[OpenTarget().offset];
}

int& ValueOfElement(int element) { return OpenPriorities().values[static_cast<std::size_t>(element)]; }

int EditValue(WindowHandle dialog) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, kValueEdit, &ok);
  // An empty or unreadable edit counts as 1, 0 becomes 1 and 300 becomes 255, so a selected row
  // never receives 0.
  return std::clamp(ok ? value : kMinValue, kMinValue, kMaxValue);
}

// A row that becomes selected takes the edit's number; one that is not
// selected, or whose group is not offered, loses its value.
void SyncValues(WindowHandle dialog) {
  const WindowHandle list = PriorityList(dialog);
  for (int row = 0; row < ValueRowCount(); ++row) {
    const int element = ValueElementAtRow(row);
    int& value = ValueOfElement(element);
    // Deselected first, so that the next test clears its value too. Commands may therefore select
    // rows freely; those not offered are put right here.
    if (!Offered(element) && platform::ListSelected(list, row)) platform::SetListSelected(list, row, false);
    if (!platform::ListSelected(list, row)) {
      value = 0;
    } else if (value == 0) {
      // Only a row still at 0 takes the number. Select one row with 5 in the edit, change it to 7
      // and select another: the first keeps 5 and the second gets 7. To change a row's value it
      // has to be deselected and selected again.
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

// The rows' state into the chosen bits of the offered elements.
void CollectSelection(WindowHandle dialog) {
  std::uint8_t* marks = model::ElementMarkArray();
  const WindowHandle list = PriorityList(dialog);
  for (int row = 0; row < ValueRowCount(); ++row) {
    const int element = ValueElementAtRow(row);
    // Replaces the whole mark with these two bits. Elements not offered are skipped and keep the
    // mark they had.
    if (Offered(element)) marks[element] = static_cast<std::uint8_t>(ui::kMarkOffered | (platform::ListSelected(list, row) ? ui::kMarkChosen : 0));
  }
}

// Returns the last row selected, or 0 when none is, for use as the caret position.
int ReselectChosen(WindowHandle dialog) {
  const WindowHandle list = PriorityList(dialog);
  int last = 0;
  for (int row = 0; row < ValueRowCount(); ++row) {
    if ((ui::ElementMark(ValueElementAtRow(row)) & ui::kMarkChosen) != 0) {
      platform::SetListSelected(list, row, true);
      last = row;
    }
  }
  return last;
}

// The elements, "Sin grupo" last when it is a row.
void FillValueList(WindowHandle list) {
  ui::FillElementListWide(list, ValueKind(), OpenTarget().layout, PriorityExtraWidth());
  // Added after the elements, so its row index is the element count, as ValueRowCount expects.
  if (HasNoGroupRow()) platform::ListAddItem(list, std::string(1, ui::ExtraRowLetter(ValueKind(), OpenTarget().layout)));
}

// The texts of the mode: the priority's labels, or the grouping's caption,
// heading, label and "Agrupar por niveles".
void ShowModeTexts(WindowHandle dialog) {
  const bool grouping = OpenTarget().grouping;
  for (int id : {kPriorityLabel, kPriorityNoValue}) platform::ShowItem(dialog, id, !grouping);
  for (int id : {kGroupingLabel, kGroupByLevels}) platform::ShowItem(dialog, id, grouping);
  if (!grouping) return;
  const bool groups = ValueKind() == model::kGroups;
  platform::SetWindowTitle(dialog, services::LoadResString(groups ? kStrGroupGroupingCaption : kStrTeacherGroupingCaption));
  platform::SetItemText(dialog, kListHeading, services::LoadResString(groups ? kStrGroupGroupingHeading : kStrTeacherGroupingHeading));
}

// Priorities are for ordinary groups only; a grouping value for every row.
bool IsOfferedOnOpening(int element) { return OpenTarget().grouping || model::IsMultipleGroup(element) == 0; }

std::intptr_t OnCreatePriorities(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = PriorityList(dialog);
  FillValueList(list);
  ShowModeTexts(dialog);
  std::uint8_t* marks = model::ElementMarkArray();
  // Sized by rows and not by elements, to leave a slot for "Sin grupo". It must precede the loop,
  // which writes into it.
  OpenPriorities().values.assign(static_cast<std::size_t>(ValueRowCount()), 0);
  int last = 0;
  for (int row = 0; row < ValueRowCount(); ++row) {
    const int element = ValueElementAtRow(row);
    // A mark of 0 also protects the stored byte: AcceptPriorities passes over such an element.
    marks[element] = IsOfferedOnOpening(element) ? ui::kMarkOffered : 0;
    const int value = StoredElementValue(element);
    ValueOfElement(element) = value;
    // The value is already in place when its row is selected, so SyncValues later leaves it alone
    // instead of replacing it with the edit's number.
    if (value != 0) {
      platform::SetListSelected(list, row, true);
      last = row;
    }
  }
  platform::SetListCaret(list, last);
  FillLevelsAndTypes(dialog, ValueKind());
  // Three digits are enough for 255; larger numbers such as 999 are cut by EditValue.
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
  // The list can get the focus again because of a message box; such notifications are ignored
  // while one is up, and neither values nor totals change.
  if (services::ShellState().messageBoxUp) return;
  const WindowHandle list = PriorityList(dialog);
  const int caret = platform::ListCaret(list);
  if (caret >= 0) {
    platform::SetItemInt(dialog, kPriorityCaretRow, caret + 1);
    const int element = ValueElementAtRow(caret);
    platform::SetItemText(dialog, kPriorityDescription,
                          IsNoGroupRow(element) ? services::LoadResString(ui::kStrNoGroup)
                                                : platform::Utf8From1252(ui::ElementShortDescription(ValueKind(), element)));
    // The range is selected before SyncValues runs, so rows added with Shift receive the edit's
    // number in the same step.
    ui::ShiftSelectEligibleRange(dialog, caret, kPriorityList);
  }
  SyncValues(dialog);
  UpdateTotals(dialog);
}

void OnChoiceListChange(WindowHandle dialog, int id) {
  const int caret = platform::ListCaret(platform::DialogItem(dialog, id));
  if (caret < 0) return;
  if (id == kLevelList) platform::SetItemInt(dialog, kPriorityCaretLevel, caret + 1);
  platform::SetItemText(dialog, kPriorityDescription, id == kLevelList ? LevelText(ValueKind(), caret) : TypeText(ValueKind(), caret));
  // The list's own shift state is lent to the shared slot for the range selection and taken back
  // afterwards, so a range begun in one list does not continue in the other.
  ui::ElementLists().shift = id == kLevelList ? OpenPriorities().levelShift : OpenPriorities().typeShift;
  ui::ShiftSelectRange(dialog, caret, id);
  (id == kLevelList ? OpenPriorities().levelShift : OpenPriorities().typeShift) = ui::ElementLists().shift;
}

void SelectByChoice(WindowHandle dialog, bool select) {
  const WindowHandle list = PriorityList(dialog);
  for (int pass : ChoicePasses(dialog)) {
    // Stops before "Sin grupo", which has no level or type to be picked by. Only the selection
    // changes here; the values follow when OnPriorityCommand ends.
    for (int row = 0; row < ValueElementCount(); ++row) {
      const int element = ValueElementAtRow(row);
      if (Offered(element) && PickedByPass(dialog, ValueKind(), element, pass)) platform::SetListSelected(list, row, select);
    }
  }
  ClearChoice(dialog);
}

// The predicate is asked about each row just before that row is set, so inverting reads the old
// state. Rows not offered are left as they are.
template <typename F>
void SetOfferedRows(WindowHandle dialog, F selected) {
  const WindowHandle list = PriorityList(dialog);
  for (int row = 0; row < ValueRowCount(); ++row) {
    if (Offered(ValueElementAtRow(row))) platform::SetListSelected(list, row, selected(row));
  }
}

void SavePrioritySelectionMark(WindowHandle dialog) {
  const int n = ui::AskSelectionNumber(dialog, ui::kSelectionCaptionAddition, ValueKind());
  // Set back before the cancel test, because the number dialog may have changed them whether or
  // not a number was chosen.
  services::ShellState().helpContextId = kPriorityHelpContext;
  services::ShellState().activeDialog = dialog;
  if (n < 0) return;
  CollectSelection(dialog);
  ui::StoreListSelectionMark(n, ValueKind());
}

void Resort(WindowHandle dialog) {
  // Rows are about to move, so the selection is first saved by element in the marks, and
  // ReselectChosen finds it again in the new order. If the sort keys are not changed, the list is
  // left untouched.
  CollectSelection(dialog);
  const auto& editSortKeys = ui::Notifications().editSortKeys;
  if (!editSortKeys || !editSortKeys(dialog, ValueKind())) return;
  const WindowHandle list = PriorityList(dialog);
  platform::ListReset(list);
  FillValueList(list);
  platform::SetListCaret(list, ReselectChosen(dialog));
}

// Every row gets a value by the levels: groups their level plus 1 and
// "Sin grupo" 64; teacher 0 gets 1 and every other teacher its level plus 2.
void GiveValuesByLevels(WindowHandle dialog) {
  for (int element = 0; element < ValueRowCount(); ++element) {
    if (IsNoGroupRow(element)) {
      ValueOfElement(element) = kNoGroupLevelValue;
    } else if (ValueKind() == model::kGroups) {
      // One is added because level 0 would otherwise give 0, which means no value.
      ValueOfElement(element) = model::ElementLevel(ValueKind(), element) + 1;
    } else {
      // Teacher 0 has 1 to itself; the others start at 2, so a teacher of level 0 gets 2 and one
      // of level 3 gets 5.
      ValueOfElement(element) = element == 0 ? 1 : model::ElementLevel(ValueKind(), element) + 2;
    }
  }
  // Comes after the values: the rows are no longer at 0 when selected, so SyncValues keeps the
  // level values and the edit's number is not used.
  SetOfferedRows(dialog, [](int) { return true; });
}

int AcceptPriorities(WindowHandle dialog) {
  CollectSelection(dialog);
  bool changed = false;
  for (int element = 0; element < ValueRowCount(); ++element) {
    const int mark = ui::ElementMark(element);
    // Elements not offered, such as multiple groups in priority mode, keep their stored byte.
    if (mark == 0) continue;
    std::uint8_t& stored = StoredElementValue(element);
    const int value = (mark & ui::kMarkChosen) != 0 ? ValueOfElement(element) : 0;
    // Compared before the byte is overwritten, so accepting without a real change does not mark
    // the model as modified.
    changed = changed || stored != value;
    stored = static_cast<std::uint8_t>(value);
  }
  if (changed) model::Model().modifiedFlags |= kModifiedBits;
  // May be 0 when no row is selected, which still means accepted; cancelling gives -1.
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
        // Shows the number that will really be used: an emptied edit turns into 1 and 999 into
        // 255. A valid number is not rewritten.
        if (!ok || typed != EditValue(dialog)) platform::SetItemInt(dialog, kValueEdit, EditValue(dialog));
      }
      return;
    case kPriorityAll:
      // Starts false for each dialog, so the first press selects the offered rows and the next one
      // deselects them.
      OpenPriorities().allToggle = !OpenPriorities().allToggle;
      SetOfferedRows(dialog, [](int) { return OpenPriorities().allToggle; });
      break;
    case kPrioritySelect:
    case kPriorityDeselect: SelectByChoice(dialog, m.commandId == kPrioritySelect); break;
    case kGroupByLevels: GiveValuesByLevels(dialog); break;
    case kPriorityInvert: SetOfferedRows(dialog, [&](int row) { return !platform::ListSelected(PriorityList(dialog), row); }); break;
    case kPrioritySaveSelection: SavePrioritySelectionMark(dialog); break;
    case kSort: Resort(dialog); break;
    case kSearch:
    case kSearchKey: ui::SelectListItemByKey(dialog, kPriorityList, ValueKind(), true); return;
    case kNotesKey: ui::ToggleNotesEditor(); return;
    case kHelpButton: services::ShowContextHelp(dialog); return;
    case 1: platform::EndDialog(dialog, AcceptPriorities(dialog)); return;
    case 2: platform::EndDialog(dialog, -1); return;
    default:
      // The five mark boxes go to the common update below and must not reach the list layout
      // handler.
      if (m.commandId >= kFirstMarkBox && m.commandId < kFirstMarkBox + 5) break;
      ui::HandleListLayoutCommandFor(dialog, m.commandId, OpenTarget().layout, true, ValueKind(), kPriorityList, PriorityExtraWidth());
      return;
  }
  // Selecting rows from code sends no list notification, so commands that do so end here to bring
  // values, counts and buttons in line. Cases that return have done this themselves or do not need
  // it.
  SyncValues(dialog);
  UpdateTotals(dialog);
}

void DrawPriorityRow(const platform::DrawItemInfo& item) {
  // The item number is negative when an empty list is drawn; without this test the value lookup
  // would go out of range.
  if (item.item < 0 || item.item >= ValueRowCount() || item.canvas == nullptr) return;
  ui::DrawElementItem(item, ValueKind(), ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(OpenTarget().layout), PriorityExtraWidth());
  const int value = ValueOfElement(ValueElementAtRow(item.item));
  if (value == 0) return;
  const int w = ui::ElementLists().charWidth;
  platform::Rect column = item.rect;
  column.right -= w / 2;
  // With a character width of 8 the number ends 4 pixels from the right edge and has 28 for
  // itself, which together fill the 32 of PriorityExtraWidth. Change these figures together.
  column.left = column.right - 7 * w / 2;
  ui::DrawNumberRight(*item.canvas, column, static_cast<std::uint32_t>(value));
}

std::intptr_t PriorityProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePriorities(m.window);
    case platform::Msg::MeasureItem:
    case platform::Msg::DrawItem:
      return HandleChoiceListItems(m, ValueKind(), kPriorityList, OpenTarget().layout, PriorityExtraWidth(), DrawPriorityRow);
    case platform::Msg::Command:
      OnPriorityCommand(m.window, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

namespace {

int RunValueDialog(WindowHandle owner, const ValueTarget& target) {
  // The list context is shared with other dialogs, so the caller's is kept and put back once this
  // one closes.
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {target.layout, kPriorityList, target.kind};
  OpenPriorities() = PriorityDialog{};
  // The whole state is reset first and the target set afterwards; the other way round the reset
  // would wipe the target.
  OpenPriorities().target = target;
  // Paired with the restore below, so that sorting inside the dialog does not change the order
  // used elsewhere.
  model::SaveSortState(target.kind);
  const int result = services::RunDialogInModalLevel("OrdenGruposPoner", owner, PriorityProcedure);
  model::RestoreSortState(target.kind);
  ui::ElementLists().context = previous;
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int RunOrdenGruposPonerGroups(WindowHandle owner, int groupingByte) {
  // Any number other than the two grouping bytes opens the priority mode with its fixed byte, and
  // the number itself is then ignored.
  const bool grouping = groupingByte == kGroupingByteFirst || groupingByte == kGroupingByteSecond;
  return RunValueDialog(owner, {model::kGroups, kPriorityLayout, grouping ? groupingByte : kPriorityOffset, grouping});
}

int RunOrdenGruposPonerTeachers(WindowHandle owner) {
  return RunValueDialog(owner, {model::kTeachers, kTeacherGroupingLayout, model::kTeacherGroupingOffset, true});
}

}  // namespace setup
