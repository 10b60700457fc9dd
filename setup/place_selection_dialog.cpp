// HazSelPoner: the elements of one kind with the units each has placed, to
// place and remaining; the rows chosen are the kind's part of the placing
// selection.
#include <algorithm>
#include <string>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/level_type_choice.h"
#include "setup/placing_summary.h"
#include "setup/selection_to_place.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_selection.h"
#include "ui/hover_tip_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/text_search_dialog.h"

namespace setup {
namespace {

using platform::WindowHandle;

// Shows the elements of one kind with their unit counts and turns the chosen rows into that kind's
// part of the placing selection. Kind, display order, counters and the starting copy are shared
// through SelectionToPlace(), whose kind and copy must be set before the dialog opens. Most
// commands change the rows and then call ApplyRows, which writes them to the model, recounts and
// refreshes; where the model changes first, ReselectFromFlags brings the rows into line. Sorting
// rearranges the order list alone, so a row number has to go through it to reach an element. The
// changes take effect at once, not when the dialog is accepted.
constexpr int kClearSelection = 99;
constexpr int kFirstKindButton = 100;
constexpr int kUnitCriteriaButton = 104;
constexpr int kOrderToData = 149;
constexpr int kAll = 150;
constexpr int kUndoKind = 151;
constexpr int kList = 200;
constexpr int kCaretRow = 201;
constexpr int kChosenCount = 204;
constexpr int kDescription = 205;
// Four buttons, 220 to 223, for sort modes 0 to 3: data order, placed, to place and remaining.
constexpr int kFirstSortButton = 220;
constexpr int kCaretLevel = 301;
constexpr int kLevelCount = 304;
constexpr int kTypeCount = 404;
constexpr int kDifficult = 495;
constexpr int kShowCounts = 498;
constexpr int kSelect = 500;
constexpr int kDeselect = 501;
constexpr int kSaveSelection = 502;
constexpr int kInvert = 503;
constexpr int kPlacedLabel = 800;
constexpr int kToPlaceLabel = 801;
constexpr int kRemainingLabel = 802;
constexpr int kFirstCountText = 803;
constexpr int kLastSelections = 105;
constexpr int kPlaceSearchButton = 999;

constexpr int kStrCaption = 827;       // "Selección de "
constexpr int kStrFirstKindName = 529;  // "Asignaturas" ...
constexpr int kStrTeachersOfGroup = 4202;
constexpr int kStrOrderToData = 42;
constexpr int kHelpContext = 1130;
constexpr int kFirstListLayout = 86;
constexpr int kCountsPreference = 169;  // bit 3 "Ver núm. unidades"
constexpr std::uint8_t kCountsBit = 0x08;
// One byte per kind from here on: the low two bits hold the sort mode and 0x80 the descending
// direction.
constexpr int kFirstSortPreference = 181;
constexpr int kDescending = 0x80;
// Three counts of 4 characters, as DrawCounts paints them, take 12; one more is left over as
// space.
constexpr int kCountColumns = 13;
constexpr std::uint8_t kDifficultBit = 0x80;

// Each criteria list has its own range state because the shared one in ui::ElementLists() holds a
// single list's at a time.
struct DialogState {
  bool allToggle = false;
  ui::ShiftSelection levelShift;
  ui::ShiftSelection typeShift;
};
DialogState& Open() {
  static DialogState state;
  return state;
}

int Kind() { return SelectionToPlace().kind; }
int ListLayout() { return kFirstListLayout + Kind(); }
WindowHandle List(WindowHandle dialog) { return Item(dialog, kList); }
// "Sin grupo" is the index just past the last group: with 20 groups, numbered 0 to 19, it is 20.
// It has no element record, so code that reads records must test for it first.
bool IsNoGroup(int element) { return Kind() == model::kGroups && element == model::ElementCountOfKind(model::kGroups); }
// Gives -1 for a row outside the list, which covers a caret of -1 in an empty list.
int ElementAtRow(int row) { return row >= 0 && row < static_cast<int>(SelectionToPlace().order.size()) ? SelectionToPlace().order[row] : -1; }
bool TwoShifts() { return model::DayTables().dayHalfCount >= 2; }
// The raw preference byte, direction bit included; callers mask it with 3 to get the mode.
int SortMode() { return services::pref::Byte(kFirstSortPreference + Kind()); }
bool ShowCounts() { return services::pref::AnyBit(kCountsPreference, kCountsBit); }
int ExtraWidth() { return ShowCounts() ? kCountColumns * ui::ElementLists().charWidth : 0; }

// ---- The list.

int SortKey(int element, int mode) {
  // "Sin grupo" has no order position to look up, so its own index serves as its key.
  if (mode == 0) return IsNoGroup(element) ? element : model::OrderPositionOf(Kind(), element);
  const ElementCounters& c = SelectionToPlace().counters[element];
  return c[mode == 1 ? kPlacedCounters : mode == 2 ? kToPlaceCounters : kRemainingCounters];
}

// Sorts the display order in place; equal keys keep their relative order in
// both directions, and element 0 of rooms and teachers stays first.
void SortOrder() {
  std::vector<int>& order = SelectionToPlace().order;
  const int mode = SortMode() & 3;
  const bool descending = (SortMode() & kDescending) != 0;
  const bool keepFirst = Kind() == model::kRooms || Kind() == model::kTeachers;
  auto first = order.begin() + (keepFirst && !order.empty() ? 1 : 0);
  // For groups the last entry is "Sin grupo". It starts at the end of the order and is kept out of
  // the sort, so it stays there.
  auto end = order.end() - (Kind() == model::kGroups ? 1 : 0);
  // Descending swaps the comparison instead of reversing the result, which is what lets equal keys
  // keep their order. Using >= would break the strict ordering that the sort requires.
  std::stable_sort(first, end, [mode, descending](int a, int b) {
    return descending ? SortKey(a, mode) > SortKey(b, mode) : SortKey(a, mode) < SortKey(b, mode);
  });
}

void FillList(WindowHandle dialog) {
  SortOrder();
  const WindowHandle list = List(dialog);
  platform::ListReset(list);
  ui::SetElementListColumnWide(list, ListLayout(), ExtraWidth());
  for (int element : SelectionToPlace().order) {
    const std::string text = IsNoGroup(element) ? "S" : ui::ElementRowTexts(Kind(), element, false).first;
    // The first letter is enough here, since DrawRow paints the visible text from the element
    // itself.
    platform::ListAddItem(list, text.substr(0, 1));
  }
  // Resetting the list lost the selected rows, so they are set again from the model, where
  // ApplyRows had stored them.
  for (int row = 0; row < static_cast<int>(SelectionToPlace().order.size()); ++row) {
    if (model::IsElementInPlacingSelection(Kind(), SelectionToPlace().order[row])) platform::SetListSelected(list, row, true);
  }
}

// ---- Counts and texts.

bool AnySelected() {
  for (int kind = 0; kind < 4; ++kind) {
    if (CountSelectedOfKind(kind) > 0) return true;
  }
  return model::PlacingSelectionHasCriteria();
}

bool KindDiffersFromStart() {
  const int count = ShownRowCount();
  const model::PlacingSelectionCopy& copy = SelectionToPlace().elementsAtStart;
  for (int i = 0; i < count; ++i) {
    // The copy holds one byte per index with a bit for each kind: kind 2 is 0x04. "Sin grupo" has
    // its own bit, as its index may also belong to an element of another kind.
    const std::uint8_t bit = static_cast<std::uint8_t>(IsNoGroup(i) ? model::kNoGroupCopyBit : 1 << Kind());
    // An index beyond the end of the copy counts as not selected at the start.
    const bool before = static_cast<std::size_t>(i) < copy.size() && (copy[i] & bit) != 0;
    if (before != model::IsElementInPlacingSelection(Kind(), i)) return true;
  }
  return false;
}

// Expects four counters in a row from base: the total, then M, T and I. Values 12, 7, 4 and 1 give
// "12 (M:7-T:4-I:1)".
std::string ShiftLine(int element, int base) {
  const ElementCounters& c = SelectionToPlace().counters[element];
  return std::to_string(c[base]) + " (M:" + std::to_string(c[base + 1]) + "-T:" + std::to_string(c[base + 2]) +
         "-I:" + std::to_string(c[base + 3]) + ")";
}

void ShowElementCounts(WindowHandle dialog, int element) {
  // These texts are hidden unless the day has two shifts, and a negative element would index
  // outside the counters.
  if (!TwoShifts() || element < 0) return;
  platform::SetItemText(dialog, kFirstCountText, ShiftLine(element, kPlacedCounters));
  platform::SetItemText(dialog, kFirstCountText + 1, ShiftLine(element, kToPlaceCounters));
  if (Kind() != model::kGroups) platform::SetItemText(dialog, kFirstCountText + 2, ShiftLine(element, kRemainingCounters));
}

// Reads the controls as they stand, so it has to follow a change of rows or criteria for the
// counts and the enabled buttons to agree with the screen.
void UpdateCounts(WindowHandle dialog) {
  const int chosen = platform::ListSelectedCount(List(dialog));
  platform::SetItemInt(dialog, kChosenCount, chosen);
  platform::SetItemInt(dialog, kLevelCount, platform::ListSelectedCount(Item(dialog, kLevelList)));
  platform::SetItemInt(dialog, kTypeCount, platform::ListSelectedCount(Item(dialog, kTypeList)));
  platform::EnableItem(dialog, kSaveSelection, chosen > 0);
  platform::EnableItem(dialog, kSelect, AnyChoice(dialog));
  platform::EnableItem(dialog, kDeselect, AnyChoice(dialog));
  ShowSelectedCounts(dialog);
  platform::EnableItem(dialog, kClearSelection, AnySelected());
  platform::EnableItem(dialog, kUndoKind, KindDiffersFromStart());
}

void ShowRowDescription(WindowHandle dialog, int row) {
  const int element = ElementAtRow(row);
  // With no valid row, the previous number and text stay on screen.
  if (element < 0) return;
  platform::SetItemInt(dialog, kCaretRow, row + 1);
  platform::SetItemText(dialog, kDescription, IsNoGroup(element) ? services::LoadResString(kStrNoGroup)
                                                                  : ui::ElementDescription(Kind(), element));
  ShowElementCounts(dialog, element);
}

// The rows' state becomes the kind's part of the selection.
void ApplyRows(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  for (int row = 0; row < static_cast<int>(SelectionToPlace().order.size()); ++row) {
    model::SetElementInPlacingSelection(Kind(), SelectionToPlace().order[row], platform::ListSelected(list, row));
  }
  model::UpdatePlacingSelectionFlag();
  ComputeUnitStates();
  ComputeElementCounters();
  ShowRowDescription(dialog, platform::ListCaret(list));
  platform::RedrawList(list);
  UpdateCounts(dialog);
}

// The opposite direction to ApplyRows: the model decides and the rows follow. The ApplyRows at the
// end writes the same state back and is there for the recount and refresh.
void ReselectFromFlags(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  for (int row = 0; row < static_cast<int>(SelectionToPlace().order.size()); ++row) {
    platform::SetListSelected(list, row, model::IsElementInPlacingSelection(Kind(), SelectionToPlace().order[row]));
  }
  ApplyRows(dialog);
}

// ---- Opening.

std::intptr_t OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const std::string kindName = services::LoadResString(kStrFirstKindName + Kind());
  platform::SetDialogCaption(dialog, services::LoadResString(kStrCaption) + kindName);
  platform::SetItemText(dialog, kFirstSortButton, kindName);
  if (Kind() == model::kGroups) platform::SetItemText(dialog, kFirstSortButton + 3, services::LoadResString(kStrTeachersOfGroup));
  platform::ShowItem(dialog, kDifficult, Kind() != model::kSubjects);
  services::SetItemChecked(dialog, kShowCounts, ShowCounts());
  SelectionToPlace().order.clear();
  // Starts from index order at each opening, which puts "Sin grupo" last as SortOrder expects.
  for (int i = 0; i < ShownRowCount(); ++i) SelectionToPlace().order.push_back(i);
  ComputeUnitStates();
  // Must precede FillList, which may sort by these counters.
  ComputeElementCounters();
  FillList(dialog);
  const bool twoShifts = TwoShifts();
  for (int id : {kPlacedLabel, kToPlaceLabel, kFirstCountText, kFirstCountText + 1}) platform::ShowItem(dialog, id, twoShifts);
  for (int id : {kRemainingLabel, kFirstCountText + 2}) platform::ShowItem(dialog, id, twoShifts && Kind() != model::kGroups);
  FillLevelsAndTypes(dialog, Kind());
  // The button of the kind on show is disabled, as pressing it would only reopen the same list.
  platform::EnableItem(dialog, kFirstKindButton + Kind(), false);
  platform::SetControlFont(Item(dialog, kDescription), services::ShellState().fonts.boldFont);
  // The state is static and would otherwise keep the toggle and shift ranges of the previous
  // opening.
  Open() = DialogState{};
  ShowRowDescription(dialog, 0);
  UpdateCounts(dialog);
  platform::FocusItem(dialog, kList);
  // Returns 0 because the focus was set by hand; another value would let the system move it to its
  // default control.
  return 0;
}

// ---- Commands.

void SelectByCriteria(WindowHandle dialog, bool select) {
  const WindowHandle list = List(dialog);
  for (int pass : ChoicePasses(dialog)) {
    for (int row = 0; row < static_cast<int>(SelectionToPlace().order.size()); ++row) {
      const int element = SelectionToPlace().order[row];
      // Rows that no pass picks keep their state, so selecting adds to the choice and deselecting
      // takes away from it. "Sin grupo" is left out, having no level or type to compare.
      if (!IsNoGroup(element) && PickedByPass(dialog, Kind(), element, pass)) platform::SetListSelected(list, row, select);
    }
  }
  // Cleared before ApplyRows, so that its UpdateCounts already finds no criteria and disables the
  // two buttons.
  ClearChoice(dialog);
  ApplyRows(dialog);
}

template <typename F>
void SetRows(WindowHandle dialog, F selected) {
  const WindowHandle list = List(dialog);
  // The function is asked about a row just before that row is changed, so it may read the row's
  // old state, as inverting does.
  for (int row = 0; row < static_cast<int>(SelectionToPlace().order.size()); ++row) platform::SetListSelected(list, row, selected(row));
  ApplyRows(dialog);
}

void SaveSelectionMark(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  if (platform::ListSelectedCount(list) == 0) return;
  std::uint8_t* marks = model::ElementMarkArray();
  for (int row = 0; row < static_cast<int>(SelectionToPlace().order.size()); ++row) {
    const int element = SelectionToPlace().order[row];
    // Marks are kept by element, not by row, so they do not depend on the current sort. Elements
    // past the end of the array and "Sin grupo" are skipped.
    if (element < model::kElementMarkArraySize && !IsNoGroup(element)) {
      marks[element] = platform::ListSelected(list, row) ? ui::kMarkChosen : 0;
    }
  }
  const int n = ui::AskSelectionNumber(dialog, ui::kSelectionCaptionAddition, Kind());
  // The number dialog may have taken over the shared active dialog and help context, so both are
  // set back even when it was cancelled.
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kHelpContext;
  if (n >= 0) ui::StoreListSelectionMark(n, Kind());
}

void OrderToData() {
  if (services::AskYesNoById(kStrOrderToData, services::kStyleYesNo | services::kStyleQuestion) != platform::kAnswerYes) return;
  int changed = 0;
  int position = 0;
  for (int element : SelectionToPlace().order) {
    // The position moves on only for real elements, which keeps the slots without gaps. The |=
    // calls the function for every such element, even once a change has been recorded.
    if (!IsNoGroup(element)) changed |= model::SetOrderSlotAt(Kind(), position++, element);
  }
  if (changed != 0) model::MarkDataModified();
}

void ChooseSort(WindowHandle dialog, int mode) {
  const int current = SortMode();
  // A second click on the same button flips the direction: 2 becomes 0x82, then 2 again. Another
  // button starts ascending.
  const int next = (current & 3) == mode ? current ^ kDescending : mode;
  services::pref::SetByte(kFirstSortPreference + Kind(), static_cast<std::uint8_t>(next));
  // Sorts the order already on screen, so rows with equal keys keep the arrangement of the
  // previous sort.
  FillList(dialog);
  platform::RedrawList(List(dialog));
}

void ToggleCounts(WindowHandle dialog) {
  const bool on = services::IsItemChecked(dialog, kShowCounts);
  const std::uint8_t b = services::pref::Byte(kCountsPreference);
  services::pref::SetByte(kCountsPreference, static_cast<std::uint8_t>(on ? b | kCountsBit : b & ~kCountsBit));
  ui::SetElementListColumnWide(List(dialog), ListLayout(), ExtraWidth());
  platform::RedrawList(List(dialog));
}

// Puts back just the kind shown; the other kinds and the unit criteria keep their changes.
void UndoKind(WindowHandle dialog) {
  const model::PlacingSelectionCopy& copy = SelectionToPlace().elementsAtStart;
  for (int i = 0; i < ShownRowCount(); ++i) {
    const std::uint8_t bit = static_cast<std::uint8_t>(IsNoGroup(i) ? model::kNoGroupCopyBit : 1 << Kind());
    model::SetElementInPlacingSelection(Kind(), i, static_cast<std::size_t>(i) < copy.size() && (copy[i] & bit) != 0);
  }
  ReselectFromFlags(dialog);
}

void OnCriteriaListChange(WindowHandle dialog, int id) {
  const int caret = platform::ListCaret(Item(dialog, id));
  if (caret < 0) return;
  if (id == kLevelList) platform::SetItemInt(dialog, kCaretLevel, caret + 1);
  platform::SetItemText(dialog, kDescription, id == kLevelList ? LevelText(Kind(), caret) : TypeText(Kind(), caret));
  // ShiftSelectRange works on the one shared range state, so this list's own is put in before the
  // call and taken out after it. Without the exchange, a shift click in one list would extend from
  // a row of the other.
  ui::ElementLists().shift = id == kLevelList ? Open().levelShift : Open().typeShift;
  ui::ShiftSelectRange(dialog, caret, id);
  (id == kLevelList ? Open().levelShift : Open().typeShift) = ui::ElementLists().shift;
  UpdateCounts(dialog);
}

void OnListChange(WindowHandle dialog) {
  // Notices that arrive while a message box is up are ignored, so the selection does not change
  // behind it.
  if (services::ShellState().messageBoxUp) return;
  // Extends the range first, because ApplyRows then reads whatever rows are selected.
  ui::ShiftSelectRange(dialog, platform::ListCaret(List(dialog)), kList);
  ApplyRows(dialog);
}

// "Buscar (f2)": the next element whose name holds the searched text, from
// the caret row in the list's order; the row found is selected as a click
// selects it.
void SearchByName(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  const std::vector<int>& order = SelectionToPlace().order;
  const int rows = static_cast<int>(order.size()) - (Kind() == model::kGroups ? 1 : 0);  // not "Sin grupo"
  // A caret of -1 is raised to 0, so the search starts at the first row. What it returns is a row
  // in display order, not an element.
  const int found = ui::FindInRows(dialog, Kind(), std::max(platform::ListCaret(list), 0), rows, [&order](int row) {
    const model::ConstRecord r = model::ElementRecordAt(Kind(), order[static_cast<std::size_t>(row)]);
    return std::string_view(reinterpret_cast<const char*>(r), ui::kSearchedRecordBytes);
  });
  services::ShellState().activeDialog = dialog;
  if (found < 0) return;
  platform::GiveFocus(list);
  platform::SetListSelected(list, found, true);
  platform::SetListCaret(list, found);
  // Called by hand because a list box sends no change notice for rows selected by the program.
  OnListChange(dialog);
}

void EndWith(WindowHandle dialog, int result) {
  platform::EndDialog(dialog, result);
}

void OnCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  // Ends with 0 to 4: a kind to show next, or 4 for the unit criteria. The caller can then open
  // that dialog.
  if (id >= kFirstKindButton && id <= kUnitCriteriaButton) return EndWith(dialog, id - kFirstKindButton);
  if (id >= kFirstSortButton && id < kFirstSortButton + 4) return ChooseSort(dialog, id - kFirstSortButton);
  switch (id) {
    case kList:
      // Gaining the focus is handled like a change, which also brings back the description of the
      // caret row after a criteria text was shown.
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) {
        OnListChange(dialog);
      }
      return;
    case kLevelList:
    case kTypeList:
      if (m.notifyCode == platform::notify::kListSelChange) OnCriteriaListChange(dialog, id);
      return;
    case kSelect:
    case kDeselect: return SelectByCriteria(dialog, id == kSelect);
    case kInvert: return SetRows(dialog, [&](int row) { return !platform::ListSelected(List(dialog), row); });
    case kAll:
      // Alternates: the first press after opening selects every row, "Sin grupo" included, and the
      // next one deselects them.
      Open().allToggle = !Open().allToggle;
      return SetRows(dialog, [](int) { return Open().allToggle; });
    case kDifficult:
      return SetRows(dialog, [&](int row) {
        // Adds the difficult elements to the rows already selected instead of replacing them.
        const int element = ElementAtRow(row);
        return platform::ListSelected(List(dialog), row) ||
               (!IsNoGroup(element) && (model::ElementRecordAt(Kind(), element)[model::kLevelByteOffset] & kDifficultBit) != 0);
      });
    case kSaveSelection: return SaveSelectionMark(dialog);
    case kLastSelections:
      // A negative result leaves the rows alone; otherwise the saved selection is in the model and
      // the rows are read from it.
      if (RunSavedSelectionDialog(dialog) >= 0) ReselectFromFlags(dialog);
      services::ShellState().activeDialog = dialog;
      return;
    case kOrderToData: return OrderToData();
    case kShowCounts: return ToggleCounts(dialog);
    case kClearSelection:
      model::ClearPlacingSelection();
      return ReselectFromFlags(dialog);
    case kUndoKind: return UndoKind(dialog);
    case kPlaceSearchButton:
    case kSearchKey: return SearchByName(dialog);
    case kNotesKey: return ui::ToggleNotesEditor();
    case kHelpButton: return services::ShowContextHelp(dialog);
    case 1: return EndWith(dialog, kSelectionAccepted);
    // Only reports the cancel. The rows were written to the model as they changed, and nothing is
    // put back here.
    case 2: return EndWith(dialog, kSelectionCancelled);
    default:
      if (id >= kFirstMarkBox && id < kFirstMarkBox + 5) return UpdateCounts(dialog);
      ui::HandleListLayoutCommandFor(dialog, id, ListLayout(), true, Kind(), kList, ExtraWidth());
  }
}

// ---- Painting.

void DrawCounts(const platform::DrawItemInfo& item, int element) {
  const ElementCounters& c = SelectionToPlace().counters[element];
  const int w = 4 * ui::ElementLists().charWidth;
  platform::Rect cell = item.rect;
  // "Sin grupo" has no remaining count, so its last cell is left blank to keep the columns
  // aligned. With a width of 8 and a right edge at 400, the cells start at 368, 336 and 304; here
  // painting begins at 336 with the units to place.
  cell.right -= IsNoGroup(element) ? w : 0;
  const int values[] = {c[kPlacedCounters], c[kToPlaceCounters], c[kRemainingCounters]};
  for (int i = IsNoGroup(element) ? 1 : 2; i >= 0; --i) {
    cell.left = cell.right - w;
    // A negative counter is shown as 0, since the conversion to unsigned would turn it into a huge
    // number.
    ui::DrawNumberRight(*item.canvas, cell, static_cast<std::uint32_t>(std::max(values[i], 0)));
    cell.right = cell.left;
  }
}

void DrawRow(const platform::DrawItemInfo& item) {
  const int element = ElementAtRow(item.item);
  // An empty list can ask for row -1 to be painted, for which there is no element.
  if (element < 0 || item.canvas == nullptr) return;
  if (IsNoGroup(element)) {
    ui::DrawTextListItem(item, ui::kRowOnePiece | ui::kRowNoElement, ui::kColourBySelection, ui::kViewDialogs);
    platform::Rect text = item.rect;
    item.canvas->DrawText(text, services::LoadResString(kStrNoGroup), platform::kTextSingleLine | platform::kTextVCentre);
  } else {
    ui::DrawElementItemRect(item, static_cast<unsigned>(Kind()), model::OrderPositionOf(Kind(), element),
                            ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(ListLayout()), ExtraWidth());
  }
  if (ShowCounts()) DrawCounts(item, element);
}

std::intptr_t Procedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window);
    case platform::Msg::MeasureItem:
    case platform::Msg::DrawItem: return HandleChoiceListItems(m, Kind(), kList, ListLayout(), ExtraWidth(), DrawRow);
    case platform::Msg::Command:
      OnCommand(m.window, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunPlaceSelectionDialog(WindowHandle owner) {
  // The list context is shared with whichever dialog or view was using it, so it is saved here and
  // put back once this one closes.
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {ListLayout(), kList, Kind()};
  const int result = services::RunDialogWithHelp("HazSelPoner", owner, Procedure, kHelpContext);
  ui::ElementLists().context = previous;
  // A dialog that could not be opened is reported as cancelled, so the caller has no separate
  // failure to handle.
  return result == platform::kDialogFailed ? kSelectionCancelled : result;
}

}  // namespace setup
