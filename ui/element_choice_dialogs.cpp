/*
 * Runs modal dialogs that pick a type, elements from up to four lists, or blocks against units.
 * The list dialogs share one setup record, which RunListsDialog fills before the dialog starts and
 * which the Create step, the drawing and the commands then read. Each procedure offers a command
 * to ListCommand first and handles it itself only when that returns false. Results leave through
 * the number given to EndDialog and, depending on the dialog, through ChosenForDeletion, the
 * element mark array or the element records.
 */
#include "ui/element_choice_dialogs.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/wait_cursor.h"
#include "services/shell_state.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kAccept = 1;
constexpr int kCancel = 2;
constexpr int kFirstChoiceSearchButton = 990;  // 990 + kind
constexpr int kDescriptionLabel = 99;
constexpr int kStrDone = 621;
constexpr int kStrAny = 535;
constexpr int kDifficultBit = 0x80;   // level byte 144
constexpr int kType16Bit = 0x80;      // byte 143
constexpr int kType16Byte = 143;

// The list of kind k is control 100 k + 102; its number label is two below,
// its count label one above.
int ListControl(int kind) { return 100 * kind + 102; }
// Inverts ListControl: 302 gives (302 - 102) / 100 = 2. The division drops remainders, so 303
// gives 2 as well; test a command id with IsListControl first.
int KindOfControl(int id) { return (id - 102) / 100; }
// Accepts just 102, 202, 302 and 402; the labels beside the lists, such as 100 or 103, fail the
// remainder test or the range.
bool IsListControl(int id) { return id >= 102 && id <= 402 && (id - 102) % 100 == 0; }
WindowHandle ListOf(WindowHandle dialog, int kind) { return platform::DialogItem(dialog, ListControl(kind)); }

// The dialog with element lists while it is open.
struct ListsDialog {
  // List id of kind 0; the others follow by kind, so a base of 75 gives teachers (kind 3) list id
  // 78.
  int baseListId = 0;
  // Must not be empty: the first kind becomes the current list when the dialog opens.
  std::vector<int> kinds;
  bool multiple = false;
  bool anyRow = false;   // ElijaAPABorrar: each list ends with "Cualquiera"
  // When set, Accept is enabled only while at least one row is selected in the lists taken
  // together.
  bool countsAccept = false;
  // Indexed by the kind itself, not by its position in kinds.
  std::array<int, 4> extraWidth{};
};

// There is one record for all the list dialogs and each run overwrites it, so two of them cannot
// be open at once.
ListsDialog& Lists() {
  static ListsDialog d;
  return d;
}

int ListIdOf(int kind) { return Lists().baseListId + kind; }
int CurrentKind() { return ElementLists().context.kind; }

// Makes the list of this kind the current one. The search key and the layout commands find their
// target through this context, so it has to change whenever another list gets the focus.
void SetContext(WindowHandle dialog, int kind) {
  ElementLists().context = {ListIdOf(kind), ListControl(kind), kind};
  ShowListCountCaptionFor(dialog, ListIdOf(kind), false, kind);
}

// The "any" row is added after the elements, so its row number equals the element count.
// ElijaAPABorrar relies on that when it makes this row current and when it reads a choice back.
void FillLists(WindowHandle dialog) {
  for (int kind : Lists().kinds) {
    const WindowHandle list = ListOf(dialog, kind);
    platform::ListReset(list);
    FillElementListWide(list, kind, ListIdOf(kind), Lists().extraWidth[kind]);
    if (Lists().anyRow) platform::ListAddItem(list, std::string(1, ExtraRowLetter(kind, ListIdOf(kind))));
  }
}

// Refreshes the count label of each list and returns the sum. It has to be called after code
// changes a selection, as the Create steps and the buttons do, or the labels and the Accept button
// would show the old state.
int UpdateSelectionCounts(WindowHandle dialog) {
  int total = 0;
  for (int kind : Lists().kinds) {
    const int count = platform::ListSelectedCount(ListOf(dialog, kind));
    platform::SetItemText(dialog, ListControl(kind) + 1, "S: " + std::to_string(count));
    total += count;
  }
  if (Lists().countsAccept) platform::EnableItem(dialog, kAccept, total > 0);
  return total;
}

// The common part of the Create step. RunListsDialog must have stored the setup by now, including
// any extra widths, because the lists are filled with them here.
void OpenListsDialog(WindowHandle dialog, int helpTopic) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  SetContext(dialog, Lists().kinds.front());
  FillLists(dialog);
  platform::SetControlFont(platform::DialogItem(dialog, kDescriptionLabel), services::ShellState().fonts.boldFont);
  services::ShellState().helpContextId = helpTopic;
}

void ShowChoiceRow(WindowHandle dialog, int kind) {
  const WindowHandle list = ListOf(dialog, kind);
  // In a multiple-selection list the row of interest is the one with the caret, as several rows
  // can be selected at once.
  const int row = Lists().multiple ? platform::ListCaret(list) : platform::ListCurrent(list);
  if (row < 0) return;
  // Rows are shown counted from 1, so row 0 reads "1". The "any" row gets a number too, but has no
  // element and leaves the description as it was.
  platform::SetItemText(dialog, ListControl(kind) - 2, std::to_string(row + 1));
  if (row < model::ElementCountOfKind(kind)) {
    const int element = model::ElementAtOrderPosition(kind, row);
    platform::SetItemText(dialog, kDescriptionLabel, platform::Utf8From1252(ElementShortDescription(kind, element)));
  }
}

// What every dialog with element lists does with a command; false when the
// command is the dialog's own.
bool ListCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (IsListControl(id)) {
    const int kind = KindOfControl(id);
    if (m.notifyCode == platform::notify::kListSetFocus) {
      SetContext(dialog, kind);
      // Keeps the caret row and the number of selected rows as they were when the list got the
      // focus. While a message box is up the stored values are left alone, so focus moves around
      // the box do not replace them.
      if (Lists().multiple && !services::MessageBoxUp()) {
        const WindowHandle list = ListOf(dialog, kind);
        ElementLists().shift = {platform::ListCaret(list), platform::ListSelectedCount(list)};
      }
      return false;
    }
    if (m.notifyCode == platform::notify::kListSelChange) {
      ShowChoiceRow(dialog, kind);
      if (Lists().multiple) {
        // The range step runs before the counting, so that the labels and Accept take in whatever
        // it changed in the selection.
        ShiftSelectRange(dialog, platform::ListCaret(ListOf(dialog, kind)), ListControl(kind));
        UpdateSelectionCounts(dialog);
      }
    }
    // Also false after a selection change that was dealt with above, so that the dialog can add
    // its own step; ElijaAPABorrar records the new choice that way.
    return false;
  }
  if (id >= kFirstChoiceSearchButton && id <= kFirstChoiceSearchButton + 3) {
    const int kind = id - kFirstChoiceSearchButton;
    // Button 992 searches kind 2. The context moves to that list first, so later search and layout
    // keys stay on it.
    SetContext(dialog, kind);
    SelectListItemByKey(dialog, ListControl(kind), kind, Lists().multiple);
    return true;
  }
  switch (id) {
    case kSearchKey: SelectListItemByKey(dialog, ListControl(CurrentKind()), CurrentKind(), Lists().multiple); return true;
    case kNotesKey:
      ToggleNotesEditor();
      return true;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return true;
    case kCmdRefillList:
    case kCmdToggleNames:
    case kCmdNarrower:
    case kCmdTaller:
    case kCmdWider:
    case kCmdLower:
      // Layout commands act on the list whose context was set last, not on every list in the
      // dialog.
      HandleListLayoutCommandFor(dialog, id, ListIdOf(CurrentKind()), Lists().multiple, CurrentKind(),
                                 ListControl(CurrentKind()), Lists().extraWidth[CurrentKind()]);
      return true;
    default: return false;
  }
}

int KindOfList(const platform::DrawItemInfo& item) { return KindOfControl(item.controlId); }

// The kind comes from the control being drawn, not from the current context, since a list without
// the focus must be painted too.
void DrawChoiceRow(const platform::DrawItemInfo& item, int colourState) {
  const int kind = KindOfList(item);
  DrawElementItem(item, static_cast<unsigned>(kind), colourState, kViewDialogs, ListRowWord(ListIdOf(kind)),
                  Lists().extraWidth[kind]);
}

// Answers the row measuring that the list dialogs have in common. It reads the shared setup, which
// is one more reason for that to be in place before the dialog runs.
bool ListMessage(const platform::Message& m) {
  if (m.id == platform::Msg::MeasureItem && m.measureItem != nullptr) {
    const int kind = KindOfControl(m.measureItem->controlId);
    MeasureListItem(*m.measureItem, ListIdOf(kind), Lists().extraWidth[kind]);
    return true;
  }
  return false;
}

int RunListsDialog(const char* name, WindowHandle owner, platform::DialogProcedure procedure, ListsDialog setup) {
  // The window underneath may have its own current list. Its context is saved here and put back
  // after the dialog, otherwise its keys would go on using the control ids of a closed dialog.
  const DialogListContext previous = ElementLists().context;
  Lists() = std::move(setup);
  const int result = services::RunDialogInModalLevel(name, owner, procedure);
  ElementLists().context = previous;
  // A dialog that could not be opened is reported as -1, the same as a cancelled one, so callers
  // have one value to test.
  return result == platform::kDialogFailed ? -1 : result;
}

// Elements selected in the list of a kind, by element number.
std::vector<int> SelectedElements(WindowHandle dialog, int kind) {
  std::vector<int> elements;
  for (int row : platform::ListSelectedItems(ListOf(dialog, kind))) {
    // Rows follow the display order, so each is translated to its element number. A selected row
    // past the elements stands for none and is skipped.
    if (row < model::ElementCountOfKind(kind)) elements.push_back(model::ElementAtOrderPosition(kind, row));
  }
  return elements;
}

// ---- ElijaTipo
constexpr int kChoiceTypeList = 200;
constexpr int kTypeCaption = 101;
constexpr unsigned kTypeRowFlags = 0xC5;
constexpr int kTypeLabels = 16;
constexpr const char* kTypesOf = "Tipos de ";

struct TypeDialog {
  int kind = 0;
};
// Carries the kind from RunElijaTipoDialog to the Create step, which has no parameter for it.
TypeDialog& TypeChoice() {
  static TypeDialog d;
  return d;
}

std::intptr_t ElijaTipoDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      const int kind = TypeChoice().kind;
      platform::SetItemText(m.window, kTypeCaption,
                            std::string(kTypesOf) + services::LoadResString(kStrKindPlural + kind));
      const WindowHandle list = platform::DialogItem(m.window, kChoiceTypeList);
      // The labels are added in type order, because the row number is what the dialog returns as
      // the type: the fourth row means type 3.
      for (int type = 0; type < kTypeLabels; ++type) {
        // Zeroed for each type, so a label that writes nothing gives an empty row instead of the
        // previous text.
        char text[80] = {};
        model::TypeLabelText(kind, type, text);
        platform::ListAddItem(list, platform::Utf8From1252(text));
      }
      return 1;
    }
    case platform::Msg::MeasureItem:
      m.measureItem->height = services::ShellState().fonts.fixedLineHeight;
      return 1;
    case platform::Msg::DrawItem: DrawListItem(*m.drawItem, kTypeRowFlags, kColourBySelection); return 1;
    case platform::Msg::Command:
      // A double click on a row counts as Accept.
      if (m.commandId == kAccept ||
          (m.commandId == kChoiceTypeList && m.notifyCode == platform::notify::kListDoubleClick)) {
        platform::EndDialog(m.window, platform::ListCurrent(platform::DialogItem(m.window, kChoiceTypeList)));
      } else if (m.commandId == kCancel) {
        platform::EndDialog(m.window, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- ElijaAPABorrar
constexpr int kFirstChosenLabel = 501;  // 501 subject, 503 room, 504 teacher

int ChosenLabel(int kind) { return kind == 0 ? kFirstChosenLabel : kFirstChosenLabel + kind + 1; }
// Elements are numbered from 0, so the element count is the first number that names none: with 12
// rooms, 11 is the last room and 12 means "any".
bool IsAny(int kind) { return ChosenForDeletion()[kind] >= model::ElementCountOfKind(kind); }

void ShowChosen(WindowHandle dialog, int kind) {
  const int element = ChosenForDeletion()[kind];
  platform::SetItemText(dialog, ChosenLabel(kind),
                        IsAny(kind) ? services::LoadResString(kStrAny)
                                    : platform::Utf8From1252(ElementShortDescription(kind, element)));
  // Accept needs at least one named subject, room or teacher; "any" in all three would restrict
  // nothing.
  platform::EnableItem(dialog, kAccept, !IsAny(0) || !IsAny(2) || !IsAny(3));
}

std::intptr_t ElijaAPABorrarDlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      OpenListsDialog(dialog, 0);
      for (int kind : Lists().kinds) {
        // Choices of an earlier run are discarded. While the loop runs, a later kind may still
        // hold an old choice and enable Accept for a moment, but the last pass sees all three at
        // "any" and disables it.
        ChosenForDeletion()[kind] = model::ElementCountOfKind(kind);
        platform::SetListCurrent(ListOf(dialog, kind), model::ElementCountOfKind(kind));
        ShowChosen(dialog, kind);
      }
      return 1;
    case platform::Msg::DrawItem: DrawChoiceRow(*m.drawItem, kColourBySelection); return 1;
    case platform::Msg::Command:
      if (ListCommand(dialog, m)) return 1;
      if (IsListControl(m.commandId) && m.notifyCode == platform::notify::kListSelChange) {
        const int kind = KindOfControl(m.commandId);
        const int row = platform::ListCurrent(ListOf(dialog, kind));
        const int count = model::ElementCountOfKind(kind);
        // No current row, or the row past the elements, is stored as the count, that is "any".
        ChosenForDeletion()[kind] = row >= 0 && row < count ? model::ElementAtOrderPosition(kind, row) : count;
        ShowChosen(dialog, kind);
      } else if (m.commandId == kAccept) {
        // The condition is tested again here, so an Accept command that does not come from the
        // enabled button cannot end the dialog with nothing chosen.
        if (!IsAny(0) || !IsAny(2) || !IsAny(3)) platform::EndDialog(dialog, 1);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return ListMessage(m) ? 1 : 0;
  }
}

// ---- ElijaFicticios
std::intptr_t ElijaFicticiosDlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      OpenListsDialog(dialog, 31105);
      for (int kind : Lists().kinds) {
        const WindowHandle list = ListOf(dialog, kind);
        // The elements that are fictitious now start out selected. The lists have just been
        // filled, so the remaining rows need no clearing.
        for (int row = 0; row < model::ElementCountOfKind(kind); ++row) {
          if (model::IsFictitiousElement(kind, model::ElementAtOrderPosition(kind, row)) != 0) {
            platform::SetListSelected(list, row, true);
          }
        }
      }
      UpdateSelectionCounts(dialog);
      return 1;
    case platform::Msg::DrawItem: DrawChoiceRow(*m.drawItem, kColourBySelection); return 1;
    case platform::Msg::Command:
      if (ListCommand(dialog, m)) return 1;
      if (m.commandId == kAccept) {
        // The whole array is cleared, since the kinds share it: one byte per element number with
        // one bit per kind. If group 5 and teacher 5 are both chosen, byte 5 becomes 2 | 8 = 10
        // and the result counts 2.
        std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, std::uint8_t{0});
        int chosen = 0;
        for (int kind : Lists().kinds) {
          for (int element : SelectedElements(dialog, kind)) {
            model::ElementMarkArray()[element] |= static_cast<std::uint8_t>(1 << kind);
            ++chosen;
          }
        }
        // With nothing chosen the dialog stays open, so a result of 0 does not occur here.
        if (chosen != 0) platform::EndDialog(dialog, chosen);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return ListMessage(m) ? 1 : 0;
  }
}

// ---- ElijaGrAuPrDificiles
constexpr int kTotalsBox = 498;
constexpr int kFindDifficult = 996;
constexpr int kSetType16 = 997;
constexpr int kChoiceClearAll = 998;
constexpr int kChoiceSaveSelection = 999;
constexpr int kTotalsPreference = 75;
constexpr std::uint8_t kTotalsBit = 0x80;

bool TotalsOn() { return services::pref::AnyBit(kTotalsPreference, kTotalsBit); }

// Sets the room for the totals beside the normal columns: with a character width of 8 it is 112
// when the day has more than one half, 32 otherwise, and 0 with totals off. Without a window only
// the widths are stored, for use before the lists exist.
void SetTotalsWidths(WindowHandle dialog) {
  const int width = TotalsOn() ? (model::DayTables().dayHalfCount > 1 ? 14 : 4) * ElementLists().charWidth : 0;
  for (int kind = 1; kind <= 3; ++kind) {
    Lists().extraWidth[kind] = width;
    ElementLists().extraWidth[kind] = width;
    if (dialog != platform::kNoWindow) SetElementListColumnWide(ListOf(dialog, kind), ListIdOf(kind), width);
  }
}

void DrawTotals(const platform::DrawItemInfo& item) {
  const int kind = KindOfList(item);
  // Nothing is drawn with totals off, without room for them, or on a row that has no element.
  if (!TotalsOn() || Lists().extraWidth[kind] == 0 || item.item >= model::ElementCountOfKind(kind)) return;
  // The first row gets a number only in the groups list.
  if (kind != 1 && item.item == 0) return;
  model::ElementTotals totals;
  model::CountElementTotals(kind, model::ElementAtOrderPosition(kind, item.item), &totals, 0, nullptr);
  const int cw = ElementLists().charWidth;
  // The number goes half a character right of the normal columns in a field three characters wide:
  // with a row starting at 0, columns of 200 and a character width of 8, it spans 204 to 228.
  const int left = item.rect.left + ListColumnWidth(ListIdOf(kind)) + cw / 2;
  DrawNumberCentred(*item.canvas, {left, item.rect.top, left + 3 * cw, item.rect.bottom},
                    static_cast<std::uint32_t>(totals.values[0] + totals.values[1]));
}

void PreselectDifficult(WindowHandle dialog) {
  for (int kind = 1; kind <= 3; ++kind) {
    const WindowHandle list = ListOf(dialog, kind);
    for (int row = 0; row < model::ElementCountOfKind(kind); ++row) {
      const auto record = model::ElementRecordAt(kind, model::ElementAtOrderPosition(kind, row));
      // Sets each row on or off from the stored bit, so the selection matches the records whatever
      // it was before.
      platform::SetListSelected(list, row, (record[model::kLevelByteOffset] & kDifficultBit) != 0);
    }
  }
}

// Writes straight into the records, so cancelling the dialog afterwards does not take it back. The
// bit is only ever set here; elements left unselected keep theirs.
void SetType16OfSelected(WindowHandle dialog) {
  for (int kind = 1; kind <= 3; ++kind) {
    for (int element : SelectedElements(dialog, kind)) model::ElementRecordAt(kind, element)[kType16Byte] |= kType16Bit;
  }
  services::ShowNoticeById(kStrDone);
}

void SaveAsSelectionZero(WindowHandle dialog) {
  for (int kind = 1; kind <= 3; ++kind) {
    // The kinds take turns with the same mark array, so each one is cleared, marked and stored
    // before the next begins.
    std::fill_n(model::ElementMarkArray(), model::ElementCountOfKind(kind), std::uint8_t{0});
    // This value has to contain the bit that StoreListSelectionMark tests, or the selection would
    // be stored as empty.
    for (int element : SelectedElements(dialog, kind)) model::ElementMarkArray()[element] = 2;
    StoreListSelectionMark(0, kind);
  }
  services::ShowNoticeById(kStrDone);
}

// Selects, beside the rows already selected, the rooms and teachers that the
// difficulty analysis of the generation preparation finds difficult.
void SelectDifficultRoomsAndTeachers(WindowHandle dialog) {
  // Without a unit index there is nothing to analyse and the selection stays as it is.
  if (model::RebuildUnitIndex() == nullptr) return;
  services::WaitCursor wait;
  // Twice the largest element count, but at least 512: 300 elements give 600 bytes, 200 give 512.
  const auto size = static_cast<std::size_t>(std::max(512, 2 * model::GetLargestElementCount()));
  std::vector<std::uint8_t> difficulty(size, 0);
  std::vector<std::uint8_t> shifts(size, 0);
  model::AnalyseShiftsAndDifficulty(difficulty.data(), shifts.data());
  // Rooms and teachers share one result buffer indexed by element number, so each kind must look
  // at its own bit. Room 7 and teacher 7 both read byte 7.
  constexpr std::pair<int, std::uint8_t> kFound[] = {{model::kRooms, 0x02}, {model::kTeachers, 0x04}};
  for (const auto& [kind, bit] : kFound) {
    const WindowHandle list = ListOf(dialog, kind);
    for (int row = 0; row < model::ElementCountOfKind(kind); ++row) {
      if (difficulty[static_cast<std::size_t>(model::ElementAtOrderPosition(kind, row))] & bit) {
        platform::SetListSelected(list, row, true);
      }
    }
  }
}

void AcceptDifficult(WindowHandle dialog) {
  // The old bits go first, otherwise an element that the user has deselected would stay difficult.
  ClearDifficultFlags();
  for (int kind = 1; kind <= 3; ++kind) {
    for (int element : SelectedElements(dialog, kind)) {
      model::ElementRecordAt(kind, element)[model::kLevelByteOffset] |= kDifficultBit;
    }
  }
  // Set without comparing, so accepting an unchanged selection also marks the data as modified.
  model::Model().modifiedFlags |= 6;
  platform::EndDialog(dialog, 1);
}

std::intptr_t ElijaGrAuPrDificilesDlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      // The widths must be known before OpenListsDialog fills the lists; no list window is touched
      // yet.
      SetTotalsWidths(platform::kNoWindow);
      OpenListsDialog(dialog, 1138);
      services::SetItemChecked(dialog, kTotalsBox, TotalsOn());
      PreselectDifficult(dialog);
      UpdateSelectionCounts(dialog);
      return 1;
    case platform::Msg::DrawItem:
      DrawChoiceRow(*m.drawItem, kColourBySelection);
      // Drawn after the row, so that painting the row does not cover the number.
      DrawTotals(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (ListCommand(dialog, m)) return 1;
      switch (m.commandId) {
        case kAccept: AcceptDifficult(dialog); break;
        case kCancel: platform::EndDialog(dialog, -1); break;
        case kTotalsBox: {
          // Only the totals bit changes and the rest of the preference byte is kept: 0x85 with the
          // box cleared becomes 0x05.
          std::uint8_t byte = services::pref::Byte(kTotalsPreference) & ~kTotalsBit;
          if (services::IsItemChecked(dialog, kTotalsBox)) byte |= kTotalsBit;
          services::pref::SetByte(kTotalsPreference, byte);
          SetTotalsWidths(dialog);
          for (int kind = 1; kind <= 3; ++kind) platform::RedrawList(ListOf(dialog, kind));
          break;
        }
        case kFindDifficult:
          SelectDifficultRoomsAndTeachers(dialog);
          UpdateSelectionCounts(dialog);
          services::ShowNoticeById(kStrDone);
          break;
        case kSetType16: SetType16OfSelected(dialog); break;
        case kChoiceClearAll:
          // Row -1 addresses all rows of the list in one call.
          for (int kind = 1; kind <= 3; ++kind) platform::SetListSelected(ListOf(dialog, kind), -1, false);
          UpdateSelectionCounts(dialog);
          break;
        case kChoiceSaveSelection: SaveAsSelectionZero(dialog); break;
        default: break;
      }
      return 1;
    default: return ListMessage(m) ? 1 : 0;
  }
}

// ---- TomarDatosBloUni
constexpr int kBlocksButton = 100;
constexpr int kUnitsButton = 101;
constexpr int kTakeBlocks = 4;
constexpr int kTakeUnits = 6;

std::intptr_t TomarDatosBloUniDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      platform::FocusItem(m.window, kUnitsButton);
      // Returning 0 tells the system that the focus has already been set; with 1 it would move to
      // the default control.
      return 0;
    case platform::Msg::Command:
      if (m.commandId == kBlocksButton) platform::EndDialog(m.window, kTakeBlocks);
      if (m.commandId == kUnitsButton) platform::EndDialog(m.window, kTakeUnits);
      if (m.commandId == kCancel) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

}  // namespace

// Read it only after a result of 1, because picks are written as they are made and a cancelled
// dialog leaves them here. The entry for groups is not used.
std::array<int, 4>& ChosenForDeletion() {
  static std::array<int, 4> chosen{};
  return chosen;
}

int RunElijaTipoDialog(WindowHandle owner, int kind) {
  // Keeps the kind within 0..3, so 5 becomes 1.
  TypeChoice().kind = kind & 3;
  const int result = services::RunDialogInModalLevel("ElijaTipo", owner, ElijaTipoDlgProc);
  return result == platform::kDialogFailed ? -1 : result;
}

int RunElijaAPABorrar(WindowHandle owner) {
  // List ids 70, 72 and 73, single selection with an "any" row. Accept is left to ShowChosen,
  // since the row count would treat "any" as a choice.
  return RunListsDialog("ElijaAPABorrar", owner, ElijaAPABorrarDlgProc, {70, {0, 2, 3}, false, true, false, {}});
}

int RunElijaFicticios(WindowHandle owner) {
  return RunListsDialog("ElijaFicticios", owner, ElijaFicticiosDlgProc, {75, {0, 1, 2, 3}, true, false, true, {}});
}

int RunElijaGrAuPrDificiles(WindowHandle owner) {
  const int result =
      RunListsDialog("ElijaGrAuPrDificiles", owner, ElijaGrAuPrDificilesDlgProc, {78, {1, 2, 3}, true, false, false, {}});
  // SetTotalsWidths also wrote the widths into the state shared with other lists; they are reset,
  // even after cancelling, so that those lists do not keep the room for totals.
  for (int kind = 1; kind <= 3; ++kind) ElementLists().extraWidth[kind] = 0;
  return result;
}

// Clears the one bit and keeps the rest of the level byte: 0x83 becomes 0x03. Marking the data as
// modified is up to the caller, as AcceptDifficult does.
void ClearDifficultFlags() {
  for (int kind = 1; kind <= 3; ++kind) {
    for (int element = 0; element < model::ElementCountOfKind(kind); ++element) {
      model::ElementRecordAt(kind, element)[model::kLevelByteOffset] &= ~kDifficultBit;
    }
  }
}

int RunTomarDatosBloUni(WindowHandle owner) {
  // Tested first, so with neither units nor blocks the answer is blocks, without a question.
  if (model::UnitCount() == 0) return kTakeBlocks;
  if (model::BlockCount() == 0) return kTakeUnits;
  const int result = services::RunDialogInModalLevel("TomarDatosBloUni", owner, TomarDatosBloUniDlgProc);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace ui
