// "Elija código de " with SAGA codes (CodigoDatSaga): the records of the
// kind's ".cdg" table by number and name; an element's code is the number
// of its record. The record after the nearest numbered element is offered
// first.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "interchange/code_dialog_state.h"
#include "interchange/code_list_drawing.h"
#include "interchange/code_lookup_list.h"
#include "interchange/interchange.h"
#include "interchange/seneca_code_dialog.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/notes_editor.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

// Lets the user pick one record of a code table and writes that record's number into the code
// field of one element. RunSagaCodeDialog loads the table into a single static state, puts it in
// order and runs the modal dialog, whose handlers take what they need from that state. Rows of the
// list box are positions in the list's view, while codes stay tied to the record's place in the
// file, so a change of order has to rebuild the view and refill the box together. Nothing is
// written to the model until the user accepts a row.
constexpr int kSagaNumberLabel = 102;
constexpr int kSagaOrderBox = 105;
constexpr int kSagaList = 200;
constexpr int kSagaSearch = 999;
constexpr int kSagaSkip = 109;
constexpr int kSagaAccept = 110;
constexpr int kSagaHelp = 31092;
// Size of one list entry: what precedes the text, then the name at its full table width.
constexpr int kSagaEntry = kEntryTextOffset + files::saga::kNameWidth;
constexpr int kSagaNameColumn = 8;
constexpr int kSagaRowsAbove = 5;
constexpr int kSagaModifiedBits = 0x3FB;

struct SagaDialogState {
  int kind = 0;
  int element = 0;
  CodeLookupList list;  // the record's number as code, its name as text
};
// The dialog procedure receives only a message, so its data lives in this one static object. A
// second dialog opened over the first would overwrite it.
SagaDialogState& SagaDialog() {
  static SagaDialogState state;
  return state;
}

// Decides both whether the search button is shown and whether the command is obeyed, because F2
// can send the command while the button is hidden.
bool SagaSearches() { return SagaDialog().kind == model::kSubjects || SagaDialog().kind == model::kTeachers; }
WindowHandle SagaBox(WindowHandle dialog) { return platform::DialogItem(dialog, kSagaList); }

// The records in file order, or by name (equal names in file order); rooms
// always in file order.
void SortSagaCodeList() {
  CodeLookupList& list = SagaDialog().list;
  if (SagaDialog().kind != model::kRooms && CodeListAlphabetical()) {
    SortCodeLookupList(list, true, false);
    return;
  }
  // The entries are one flat run of bytes, so their number is the size divided by the entry size.
  // Three entries give the view 0, 1, 2, which is the file order.
  list.view.resize(list.entries.size() / static_cast<std::size_t>(list.entrySize));
  std::iota(list.view.begin(), list.view.end(), 0);
}

// Turns a zero-based record index into its row in the current order, or -1 when the view does not
// hold it.
int SagaViewIndexOfRecord(int record) {
  const auto& view = SagaDialog().list.view;
  const auto at = std::find(view.begin(), view.end(), record);
  return at == view.end() ? -1 : static_cast<int>(at - view.begin());
}

// Back from the element to the nearest one with a record number: its record
// when it is the element itself, the record shown after it otherwise.
int PreselectSagaRecord() {
  const int kind = SagaDialog().kind;
  // Steps back through the display order of the elements, which need not be the order of their
  // numbers.
  for (int position = model::OrderPositionOf(kind, SagaDialog().element); position >= 0; --position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    const int record = files::SagaCodeRecordIndex(kind, element);
    if (record < 0) continue;
    const int index = SagaViewIndexOfRecord(record);
    // The nearest numbered element decides, even when its record is not in the table: the first
    // row is then offered instead of searching further back.
    if (index < 0) return 0;
    // If an earlier element has the record at row 3, row 4 is offered. In alphabetical order that
    // is the next name, not the next number. A row past the end is left for SelectSagaIndex to
    // bring back.
    return element == SagaDialog().element ? index : index + 1;
  }
  return 0;
}

// Items hold just the first character of the name; the visible row is painted in DrawItem, which
// looks the entry up by item number. Box and view must therefore have the same order and length.
void FillSagaList(WindowHandle dialog) {
  const WindowHandle box = SagaBox(dialog);
  platform::ListReset(box);
  const CodeLookupList& list = SagaDialog().list;
  for (int index = 0; index < list.Count(); ++index) platform::ListAddItem(box, platform::Utf8From1252(std::string(list.Text(index).substr(0, 1))));
}

// Selects the item and, unless told otherwise, brings it five rows below
// the top of the list.
void SelectSagaIndex(WindowHandle dialog, int index, bool bringBelowTop = true) {
  // With no rows the upper bound of the clamp would be -1, below its lower bound, which std::clamp
  // does not allow.
  if (SagaDialog().list.Count() == 0) return;
  // With 20 rows, a request for row 20 (the one after the last) selects row 19.
  index = std::clamp(index, 0, SagaDialog().list.Count() - 1);
  platform::SetListCurrent(SagaBox(dialog), index);
  // Row 12 puts row 7 at the top; row 3 would give -2 and is held at 0.
  if (bringBelowTop) platform::SetListTopIndex(SagaBox(dialog), std::max(index - kSagaRowsAbove, 0));
  // The label shows the one-based row in the current order, which differs from the stored code
  // when the list is sorted by name.
  platform::SetItemText(dialog, kSagaNumberLabel, std::to_string(index + 1));
}

// Fills the box before anything is selected in it; the selection comes last, once the controls are
// arranged.
std::intptr_t OnCreateSagaDialog(WindowHandle dialog) {
  services::PlaceAtRunPosition(dialog, CodeDialogPosition());
  FillSagaList(dialog);
  const bool rooms = SagaDialog().kind == model::kRooms;
  platform::ShowItem(dialog, kSagaOrderBox, !rooms);
  if (!rooms) platform::CheckItem(dialog, kSagaOrderBox, CodeListAlphabetical() ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  platform::ShowItem(dialog, kSagaSearch, SagaSearches());
  if (SagaSearches()) {
    const model::Record r = model::ElementRecordAt(SagaDialog().kind, SagaDialog().element);
    // The name is a fixed-width field, so its length is passed rather than relying on a
    // terminator.
    PresetSearchTextFromName(std::string(reinterpret_cast<const char*>(r + model::kNameOffset), model::kNameLength));
  }
  services::ShellState().helpContextId = kSagaHelp;
  char line[512] = {};
  model::DescribeElementLine(SagaDialog().element, SagaDialog().kind, line);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + platform::Utf8From1252(line));
  platform::EnableItem(dialog, kSagaAccept, SagaDialog().list.Count() > 0);
  platform::FocusItem(dialog, kSagaList);
  // Rooms, listed in file order, open on their selection without scrolling.
  SelectSagaIndex(dialog, PreselectSagaRecord(), !rooms);
  return 0;
}

// The record's number, blank-filled to the code's 16 characters.
void StoreSagaRecord(WindowHandle dialog) {
  const int index = platform::ListCurrent(SagaBox(dialog));
  // Double click and the default command arrive here without passing through the accept button, so
  // its enabled state is tested as well as the selection.
  if (index < 0 || !platform::ItemEnabled(dialog, kSagaAccept)) return;
  std::string code(SagaDialog().list.Code(index));
  code.resize(model::kCodeLength, ' ');
  std::uint8_t* field = model::ElementRecordAt(SagaDialog().kind, SagaDialog().element) + model::kCodeOffset;
  // Choosing the code the element already has leaves the school's modified flags as they were.
  if (std::memcmp(field, code.data(), code.size()) != 0) {
    std::memcpy(field, code.data(), code.size());
    model::Model().modifiedFlags |= kSagaModifiedBits;
  }
  services::RememberRunPosition(dialog, CodeDialogPosition());
  platform::EndDialog(dialog, 1);
}

// Keeps the chosen record across the change of order. The record is read from the old view before
// sorting, because the same row means another record afterwards.
void ReorderSagaRecords(WindowHandle dialog) {
  const int index = platform::ListCurrent(SagaBox(dialog));
  const int record = index >= 0 ? SagaDialog().list.view[static_cast<std::size_t>(index)] : -1;
  SetCodeListAlphabetical(platform::ItemCheck(dialog, kSagaOrderBox) == platform::CheckState::Checked);
  SortSagaCodeList();
  FillSagaList(dialog);
  if (record >= 0) SelectSagaIndex(dialog, SagaViewIndexOfRecord(record));
}

void SearchSagaNames(WindowHandle dialog) {
  if (!SagaSearches()) return;
  // The search starts from the selected row, or from the first when none is selected.
  const int found = SearchCodeList(dialog, SagaDialog().list, std::max(platform::ListCurrent(SagaBox(dialog)), 0), false,
                                   kEntryTextOffset, files::saga::kNameWidth);
  if (found >= 0) SelectSagaIndex(dialog, found);
}

std::intptr_t OnSagaCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kSagaList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::SetItemText(dialog, kSagaNumberLabel, std::to_string(platform::ListCurrent(SagaBox(dialog)) + 1));
      }
      if (m.notifyCode == platform::notify::kListDoubleClick) StoreSagaRecord(dialog);
      return 1;
    case kSagaOrderBox: ReorderSagaRecords(dialog); return 1;
    // 1 and 2 are the standard dialog commands for OK and Cancel, which Enter and Escape send.
    case 1:
    case kSagaAccept: StoreSagaRecord(dialog); return 1;
    case kSagaSkip:
      services::RememberRunPosition(dialog, CodeDialogPosition());
      // Skipping ends with the same 1 as accepting but writes no code, so the result does not tell
      // the caller whether the element changed.
      platform::EndDialog(dialog, 1);
      return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kSagaSearch:
    case services::KeyCommand(platform::key::kF2): SearchSagaNames(dialog); return 1;
    case services::KeyCommand(platform::key::kF12): ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t SagaCodeProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSagaDialog(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureCodeListRow(*m.measureItem);
      return 1;
    case platform::Msg::DrawItem:
      // An owner-drawn list that is empty can ask for item -1, so the number is checked at both
      // ends before the entry is read.
      if (m.drawItem != nullptr && m.drawItem->item >= 0 && m.drawItem->item < SagaDialog().list.Count()) {
        const CodeLookupList& list = SagaDialog().list;
        DrawCodeListRow(*m.drawItem, {{0, ShiftedText(list.Code(m.drawItem->item), 0)}, {kSagaNameColumn, ShiftedText(list.Text(m.drawItem->item), 0)}});
      }
      return 1;
    case platform::Msg::Command: return OnSagaCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Gives 1 when a record was accepted or the element skipped, -1 on cancel or when the dialog could
// not be shown, and 0 when the arguments, the active system or the table do not allow it to open.
int RunSagaCodeDialog(WindowHandle owner, int kind, int element) {
  if (!files::CodesActiveFor(files::kSaga) || kind < 0 || kind > model::kTeachers || element < 0 ||
      element >= model::ElementCountOfKind(kind)) {
    return 0;
  }
  const std::optional<std::vector<std::uint8_t>> table = ReadCodeTable(files::KindCodeTable(kind), files::saga::kRecord, false, owner);
  if (!table) return 0;
  SagaDialogState& state = SagaDialog();
  state = SagaDialogState{kind, element, {}};
  state.list.entrySize = kSagaEntry;
  for (std::size_t at = 0; at < table->size(); at += files::saga::kRecord) {
    const std::string_view name(reinterpret_cast<const char*>(table->data()) + at + files::saga::kName, files::saga::kNameWidth);
    // Record numbers start at 1: the record at byte 0 gets "1" and the next one "2". The SAGA
    // import counts the same way when it codes new elements.
    state.list.Add(std::to_string(at / files::saga::kRecord + 1), 0, name);
  }
  // The view must be in order before the dialog runs, since creation fills the box from it.
  SortSagaCodeList();
  const int result = services::RunDialogInModalLevel("CodigoDatSaga", owner, SagaCodeProcedure);
  // Releases the copy of the table; the static state would otherwise hold it until the next run.
  state.list = {};
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace interchange
