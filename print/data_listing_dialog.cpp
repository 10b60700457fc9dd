/*
 * Runs the dialog that chooses the columns of a data listing, their order and two options. Each of
 * the four element kinds has an abbreviation box and a name box, and the order of clicking gives
 * the order of the columns. The dialog works directly on the caller's column list through a static
 * state, so that list must live until the dialog closes. One function keeps the list, the position
 * labels and the accept button in step. Accepting stores the options in the preferences and
 * returns the column count; cancelling empties the list and returns 0.
 */
#include "print/data_listing_dialog.h"

#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "print/output_options.h"
#include "print/title_step.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace print {
namespace {

constexpr int kFirstPositionLabel = 100;
constexpr int kFirstAbbreviationBox = 200;
constexpr int kFirstNameBox = 300;
constexpr int kRoomPerEntryBox = 1001;
constexpr int kPreviousTeacherBox = 1003;
constexpr int kDataListingHelpContext = 1085;
constexpr std::uint8_t kRoomPerEntryBit = 0x02;
constexpr std::uint8_t kPreviousTeacherBit = 0x04;

// Returns a reference into the shared preferences, so writing to it changes them directly.
std::uint8_t& DataListingPreferenceByte() { return services::ShellState().preferences[services::pref::kDataListingOptions]; }

struct EligeImpresionListState {
  int source = kDataListingUnits;
  DataListingColumns* columns = nullptr;
};

EligeImpresionListState& ListDialog() {
  static EligeImpresionListState state;
  return state;
}

void OnCreateEligeImpresionList(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  *ListDialog().columns = {};
  // The list is already empty, so nothing is removed; the call is made to blank the four position
  // labels and disable the accept button.
  UpdateListingColumns(dialog, *ListDialog().columns, 0, true);
  if (ListDialog().source == kDataListingBlocks) {
    EnableLevel63ButtonForBlocks(dialog);
  } else {
    EnableLevel63ButtonForUnits(dialog);
  }
  const DataListingOptions options = DataListingPreferences();
  services::SetItemChecked(dialog, kRoomPerEntryBox, options.roomPerEntry);
  services::SetItemChecked(dialog, kPreviousTeacherBox, options.takePreviousTeacher);
  FillTermKindCombo(dialog);
  services::ShellState().helpContextId = kDataListingHelpContext;
}

// A click on the abbreviation or name box of a kind.
void OnColumnBox(platform::WindowHandle dialog, int id) {
  // The last two digits of a box id are the kind: 301 is the name box of kind 1, and its
  // counterpart is 201.
  const int kind = id % 100;
  const bool names = id >= kFirstNameBox;
  const int other = (names ? kFirstAbbreviationBox : kFirstNameBox) + kind;
  DataListingColumns& columns = *ListDialog().columns;
  // The handler sets and clears the check marks itself, so the state read here is the one before
  // the click. A checked box is being switched off, and its column goes.
  if (services::IsItemChecked(dialog, id)) {
    services::SetItemChecked(dialog, id, false);
    UpdateListingColumns(dialog, columns, kind, true);
    return;
  }
  services::SetItemChecked(dialog, id, true);
  const int code = kind | (names ? kDataListingNameBit : 0);
  // A kind has one column at a time. Changing between abbreviation and name rewrites the code in
  // place, so the column keeps its position and the labels need no update.
  if (services::IsItemChecked(dialog, other)) {
    services::SetItemChecked(dialog, other, false);
    for (int c = 0; c < columns.count; ++c) {
      if (columns.Kind(c) == kind) columns.codes[static_cast<std::size_t>(c)] = code;
    }
    return;
  }
  UpdateListingColumns(dialog, columns, code, false);
}

void AcceptEligeImpresionList(platform::WindowHandle dialog) {
  const DataListingColumns& columns = *ListDialog().columns;
  // With no column chosen the dialog stays open, as a result of 0 would read as a cancel.
  if (columns.count == 0) return;
  std::uint8_t& bits = DataListingPreferenceByte();
  // Only the two option bits are cleared and set again; the other bits of the byte are kept.
  bits = static_cast<std::uint8_t>(bits & ~(kRoomPerEntryBit | kPreviousTeacherBit));
  if (services::IsItemChecked(dialog, kRoomPerEntryBox)) bits |= kRoomPerEntryBit;
  if (services::IsItemChecked(dialog, kPreviousTeacherBox)) bits |= kPreviousTeacherBit;
  platform::EndDialog(dialog, columns.count);
}

void OnEligeImpresionListCommand(const platform::Message& m) {
  const platform::WindowHandle dialog = m.window;
  const int id = m.commandId;
  if ((id >= kFirstAbbreviationBox && id < kFirstAbbreviationBox + 4) || (id >= kFirstNameBox && id < kFirstNameBox + 4)) {
    OnColumnBox(dialog, id);
  } else if (id == kLevel63Button) {
    RunPonerNivel63(dialog, CurrentLevel63Kinds());
    // Makes this dialog the active one again after the nested dialog. The button is then
    // invalidated so that it is redrawn with the current kinds.
    services::ShellState().activeDialog = dialog;
    platform::InvalidateWindow(platform::DialogItem(dialog, kLevel63Button));
  } else if (id == kTermCombo && m.notifyCode == platform::notify::kComboSelChange) {
    const int row = platform::ComboCurrent(platform::DialogItem(dialog, kTermCombo));
    // The term is set as soon as a row is picked, whereas the check boxes are stored only on
    // accepting. A negative row means no selection and is ignored.
    if (row >= 0) files::SetPrintTerm(row);
  } else if (id == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else if (id == 1) {
    AcceptEligeImpresionList(dialog);
  } else if (id == 2) {
    *ListDialog().columns = {};
    platform::EndDialog(dialog, 0);
  }
}

std::intptr_t EligeImpresionListDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreateEligeImpresionList(m.window); return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kLevel63Button) DrawLevel63Button(*m.drawItem, CurrentLevel63Kinds());
      return 1;
    case platform::Msg::Command: OnEligeImpresionListCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

void UpdateListingColumns(platform::WindowHandle dialog, DataListingColumns& columns, int code, bool remove) {
  auto& codes = columns.codes;
  if (remove) {
    const auto end = codes.begin() + columns.count;
    // Compares only the two low bits, so a kind's column goes whether it shows abbreviations or
    // names. The rest close up in order: removing kind 0 from 2, 0, 3 leaves 2, 3, and the label
    // of kind 3 changes from 3 to 2.
    const auto kept = std::remove_if(codes.begin(), end, [code](int c) { return (c & 3) == (code & 3); });
    columns.count = static_cast<int>(kept - codes.begin());
    // Zero is also the code of kind 0's abbreviation, so the count, not a zero entry, marks the
    // end of the list.
    std::fill(kept, codes.end(), 0);
  } else if (columns.count < kDataListingMaxColumns) {
    codes[static_cast<std::size_t>(columns.count++)] = code;
  }
  for (int kind = 0; kind < 4; ++kind) {
    // A kind without a column gets a blank, which wipes the position it showed before.
    std::string label = " ";
    for (int c = 0; c < columns.count; ++c) {
      if (columns.Kind(c) == kind) label = std::to_string(c + 1);
    }
    platform::SetItemText(dialog, kFirstPositionLabel + kind, label);
  }
  platform::EnableItem(dialog, 1, columns.count > 0);
}

int RunEligeImpresionList(platform::WindowHandle owner, int source, DataListingColumns& columns) {
  ListDialog() = {source, &columns};
  const int result = services::RunDialogInModalLevel("EligeImpresionList", owner, EligeImpresionListDlgProc);
  // A negative result from the dialog call also becomes 0, so callers need only test for a
  // positive count.
  return result > 0 ? result : 0;
}

DataListingOptions DataListingPreferences() {
  const std::uint8_t bits = DataListingPreferenceByte();
  return {(bits & kRoomPerEntryBit) != 0, (bits & kPreviousTeacherBit) != 0};
}

}  // namespace print
