// "Elija horario a exportar" and "Exportar a": the term of a timetable
// export and the fields of the timetable field export.
#include "interchange/export_dialogs.h"

#include <string>
#include <utility>

#include "files/print_settings.h"
#include "interchange/general_export_link.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "print/output_options.h"
#include "print/title_step.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace interchange {
namespace {

// "Elija horario a exportar".
constexpr int kExportTermList = 200;
constexpr int kMultipleGroupsBox = 800;
constexpr int kTermAccept = 110;
// "Exportar a".
constexpr int kFirstExportFieldBox = 100;
// Lies outside the range of field boxes (100 to 127), so IsFieldBox never claims it and
// OnExportaCommand can treat it apart.
constexpr int kKeepPreviousRoomBox = 704;
// The format number is added to this id, so the format constants must keep the order of the
// strings: DEL, format 2, loads 4845.
constexpr int kStrFirstFormatName = 4843;  // "DBF", "SDF", "DEL"
constexpr int kExportaHelpContext = 31062;

// Ids 100 to 127 belong to the flags. The counted ones end at 125, so boxes 126 and 127 are ticked
// and stored like the rest but never count as a field.
bool IsFieldBox(int id) { return id >= kFirstExportFieldBox && id < kFirstExportFieldBox + kTimetableFieldFlags; }
bool IsCountedFieldBox(int id) { return id >= kFirstExportFieldBox && id < kFirstExportFieldBox + kCountedFieldFlags; }

// The parameter of the running "Elija horario a exportar".
int& TermDialogParameter() {
  // Set by RunPideTipoHorExp before the dialog opens, because the dialog procedure receives
  // nothing but the message.
  static int parameter = 0;
  return parameter;
}

// Shared by both dialogs. Once the level 63 call returns, this dialog is made the active one again
// and the button is repainted, since its drawing depends on the kinds that may have changed.
void OnLevel63Button(platform::WindowHandle dialog, int button) {
  print::RunPonerNivel63(dialog, print::CurrentLevel63Kinds());
  services::ShellState().activeDialog = dialog;
  platform::InvalidateWindow(platform::DialogItem(dialog, button));
}

// The result tells whether the item was the level 63 button; the term dialog draws any other item
// as a list row.
bool DrawExportLevel63Button(const platform::Message& m) {
  if (m.drawItem == nullptr || m.drawItem->controlId != print::kExportLevel63Button) return false;
  print::DrawLevel63Button(*m.drawItem, print::CurrentLevel63Kinds());
  return true;
}

void OnCreatePideTipoHorExp(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  const platform::WindowHandle list = platform::DialogItem(dialog, kExportTermList);
  // Rows are added in the order of the term kinds, so a row's index is the term itself and
  // AcceptTerm can store it without a lookup.
  for (int i = 0; i < print::kTermKinds; ++i) platform::ListAddItem(list, services::LoadResString(print::kStrFirstTermKind + i));
  const bool fixed = print::TermFixedBySubjects();
  // A stored term beyond the list falls back to row 0. The row is selected even when the subjects
  // fix the term and the list is disabled, so accepting still finds a choice.
  platform::SetListCurrent(list, files::PrintTerm() < print::kTermKinds ? files::PrintTerm() : 0);
  platform::EnableItem(dialog, kExportTermList, !fixed);
  platform::ShowItem(dialog, kMultipleGroupsBox, TermDialogParameter() == 0);
  print::EnableLevel63Controls(dialog);
}

void AcceptTerm(platform::WindowHandle dialog) {
  const int term = platform::ListCurrent(platform::DialogItem(dialog, kExportTermList));
  // Without a selected row the dialog stays open and the stored term is untouched.
  if (term < 0) return;
  files::SetPrintTerm(term);
  // A hidden box counts as not ticked. The flag lies above every term number, so both fit in one
  // result: term 3 with the box ticked ends the dialog with 0x103.
  const bool multiple = platform::ItemShown(dialog, kMultipleGroupsBox) && services::IsItemChecked(dialog, kMultipleGroupsBox);
  platform::EndDialog(dialog, term | (multiple ? kMultipleGroupsExported : 0));
}

void OnPideTipoHorExpCommand(const platform::Message& m) {
  const platform::WindowHandle dialog = m.window;
  switch (m.commandId) {
    case kExportTermList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::EnableItem(dialog, kTermAccept, platform::ListCurrent(platform::DialogItem(dialog, kExportTermList)) >= 0);
      } else if (m.notifyCode == platform::notify::kListDoubleClick) {
        AcceptTerm(dialog);
      }
      break;
    case kTermAccept:
    // Command 1 is the dialog's standard OK, as sent by the Enter key, and 2 is the standard
    // Cancel, sent by Escape.
    case 1: AcceptTerm(dialog); break;
    case 2: platform::EndDialog(dialog, -1); break;
    case print::kExportLevel63Button: OnLevel63Button(dialog, print::kExportLevel63Button); break;
    default: break;
  }
}

std::intptr_t PideTipoHorExpDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreatePideTipoHorExp(m.window); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (!DrawExportLevel63Button(m) && m.drawItem != nullptr) ui::DrawListItem(*m.drawItem, ui::kRowOnePiece, ui::kColourBySelection);
      return 1;
    case platform::Msg::Command: OnPideTipoHorExpCommand(m); return 1;
    default: return 0;
  }
}

// "Aceptar" while one of the boxes that are fields is ticked.
void FollowFieldBoxes(platform::WindowHandle dialog) {
  bool any = false;
  // Stops at the counted flags: ticking only box 126 or 127 leaves the button disabled, as no
  // field would be written.
  for (int i = 0; i < kCountedFieldFlags; ++i) any = any || services::IsItemChecked(dialog, kFirstExportFieldBox + i);
  platform::EnableItem(dialog, 1, any);
}

// A period of the day without a start (end) time: the start (end) times
// cannot be exported.
bool SomePeriodLacksTime(int offset) {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    // Each period holds a two-byte word, so the third period (p = 2) is read at offset + 4; zero
    // means no time was entered.
    if (model::ParameterWord(offset + 2 * p) == 0) return true;
  }
  return false;
}

int& ExportaFormat() {
  static int format = kExportFormatDbf;
  return format;
}

void OnCreateExporta(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + services::LoadResString(kStrFirstFormatName + ExportaFormat()));
  TimetableFieldFlagSet& flags = TimetableFieldFlags();
  for (const auto& [flag, offset] : {std::pair{kStartTimeFlag, model::kPeriodStartOffset}, std::pair{kEndTimeFlag, model::kPeriodEndOffset}}) {
    if (!SomePeriodLacksTime(offset)) continue;
    // Cleared in the kept set before the boxes are filled from it below, so the disabled box also
    // shows unticked.
    flags[flag] = false;
    platform::EnableItem(dialog, kFirstExportFieldBox + flag, false);
  }
  for (int i = 0; i < kTimetableFieldFlags; ++i) services::SetItemChecked(dialog, kFirstExportFieldBox + i, flags[static_cast<std::size_t>(i)]);
  FollowFieldBoxes(dialog);
  services::SetItemChecked(dialog, kKeepPreviousRoomBox, KeepPreviousRoom());
  print::EnableLevel63Controls(dialog);
  print::FillTermKindCombo(dialog);
  services::ShellState().helpContextId = kExportaHelpContext;
}

// Stores all 28 flags but counts only fields: boxes 100, 105 and 127 ticked give 2. A count of 0
// would read as a cancel, which is why FollowFieldBoxes disables the button when no field is
// ticked.
void AcceptExporta(platform::WindowHandle dialog) {
  int fields = 0;
  for (int i = 0; i < kTimetableFieldFlags; ++i) {
    const bool on = services::IsItemChecked(dialog, kFirstExportFieldBox + i);
    TimetableFieldFlags()[static_cast<std::size_t>(i)] = on;
    if (on && IsCountedFieldBox(kFirstExportFieldBox + i)) ++fields;
  }
  platform::EndDialog(dialog, fields);
}

void OnExportaCommand(const platform::Message& m) {
  const platform::WindowHandle dialog = m.window;
  const int id = m.commandId;
  if (IsFieldBox(id)) {
    // The tick is turned over here by the program, and the accept button is updated after it so
    // that it sees the new state.
    services::SetItemChecked(dialog, id, !services::IsItemChecked(dialog, id));
    FollowFieldBoxes(dialog);
  } else if (id == kKeepPreviousRoomBox) {
    // Taken over at once, as is the term below, so cancelling the dialog does not bring back the
    // earlier choice; the field flags wait for AcceptExporta.
    KeepPreviousRoom() = services::IsItemChecked(dialog, kKeepPreviousRoomBox);
  } else if (id == print::kExportLevel63Button) {
    OnLevel63Button(dialog, print::kExportLevel63Button);
  } else if (id == print::kTermCombo && m.notifyCode == platform::notify::kComboSelChange) {
    const int row = platform::ComboCurrent(platform::DialogItem(dialog, print::kTermCombo));
    if (row >= 0) files::SetPrintTerm(row);
  } else if (id == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else if (id == 1) {
    AcceptExporta(dialog);
  } else if (id == 2) {
    platform::EndDialog(dialog, 0);
  }
}

std::intptr_t ExportaDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreateExporta(m.window); return 1;
    case platform::Msg::DrawItem: DrawExportLevel63Button(m); return 1;
    case platform::Msg::Command: OnExportaCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

int RunPideTipoHorExp(int parameter) {
  TermDialogParameter() = parameter;
  const int result = services::RunDialogInModalLevel("PideTipoHorExp", services::ShellState().mainWindow, PideTipoHorExpDlgProc);
  // Folds every negative result into -1, so callers have one value to test; 0 is a valid term and
  // must not be taken for a cancel.
  return result < 0 ? -1 : result;
}

TimetableFieldFlagSet& TimetableFieldFlags() {
  // At start-up: the number, name and code of each element and the day and
  // period; the level texts, abbreviations, times and ranks off.
  static TimetableFieldFlagSet flags = [] {
    TimetableFieldFlagSet initial{};
    // After day and period (0 and 1) come four blocks of five flags. The first starts at 2, so its
    // name, number and code are 4, 5 and 6, and each later block adds 5.
    for (int field : {0, 1, 4, 5, 6, 9, 10, 11, 14, 15, 16, 19, 20, 21}) initial[static_cast<std::size_t>(field)] = true;
    return initial;
  }();
  return flags;
}

int RunExporta(platform::WindowHandle owner, int format) {
  // Must be set before the dialog runs, because its creation picks the caption from it.
  ExportaFormat() = format;
  const int result = services::RunDialogInModalLevel("Exporta", owner, ExportaDlgProc);
  return result > 0 ? result : 0;
}

}  // namespace interchange
