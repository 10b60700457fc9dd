// "Partes": the attendance sheets of subjects, groups, rooms or teachers,
// one page per element and day; the options sheet "DatosImprePartes" with
// the record each kind keeps in the settings file, and the runner that
// checks the choices and sizes the page before the sheets are printed or
// written as an HTML document.
#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/command_tables.h"
#include "print/output_element_list.h"
#include "print/output_lists.h"
#include "print/output_options.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/sheets/attendance_sheets.h"
#include "print/sheets/sheet_option_controls.h"
#include "print/sheets/sheet_table.h"
#include "print/sheets/sheet_settings.h"
#include "print/timetable_options_dialog.h"
#include "print/title_step.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"

namespace print {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs the options dialog for one kind of element and turns its choices into sheets.
// RunAttendanceSheets selects the elements, then loops: the dialog stores its choices in the
// static Run() and in the settings file, and OutputSheets derives the run's options from them,
// checks them and prints or writes HTML. A cancelled title or printer step opens the dialog again.
// The dialog procedure receives only messages, so the kind reaches it through SheetOptions(),
// which must be set before the dialog opens.
constexpr int kPartesListIdBase = 103;  // + kind: the row layout of the element list
constexpr int kSheetBesideColumnsChars = 14;
constexpr int kSheetMarginChars = 16;

// Ties a check box to its bit in the options byte; loading and saving both walk the table, so a
// new option needs one row here.
struct SheetBox {
  int control;
  std::uint8_t bit;
};
constexpr SheetBox kSheetBoxes[] = {{721, kSheetRoomPerEntry}, {722, kSheetPreviousTeacher}, {724, kSheetMultipleGroups},
                                    {706, kSheetOnlyWithClasses}, {708, kSheetOneTimetable}};
constexpr int kOneTimetableBox = 708;

struct OpenSheetOptions {
  int kind = 0;
};

OpenSheetOptions& SheetOptions() {
  static OpenSheetOptions open;
  return open;
}

AttendanceRun& Run() {
  static AttendanceRun run;
  return run;
}

// Says which width boxes are clamped while the user types: those from the first edit up to index
// kTeachers, and the two extra sizes. The remaining widths are not touched until the dialog is
// accepted.
bool IsTypedCheckedWidth(int id) {
  const int index = id - kFirstSheetEdit;
  return (index >= 0 && index <= model::kTeachers) || index == kSheetExtraWidth || index == kSheetExtraHeight;
}

void LoadAttendanceSheetSettings(WindowHandle dialog) {
  SheetSettings settings;
  // When no record can be read, the boxes and Run().settings stay as they are.
  if (!ReadAttendanceSheetSettings(SheetOptions().kind, settings)) return;
  TakeViewWidthsWhenSheetKeepsNone(settings, true);
  ShowSheetSettings(dialog, settings);
  for (const SheetBox& b : kSheetBoxes) services::SetItemChecked(dialog, b.control, (settings.options & b.bit) != 0);
  platform::ShowItem(dialog, kOneTimetableBox, SheetOptions().kind == model::kSubjects);
  // Saving later overwrites this copy from the boxes, so it has to start as the record that was
  // shown.
  Run().settings = settings;
}

// The dialog's choices into the record, the run and the settings file.
void SaveAttendanceSheetSettings(WindowHandle dialog) {
  SheetSettings& settings = Run().settings;
  ReadSheetSettingsBoxes(dialog, settings);
  std::uint8_t options = 0;
  for (const SheetBox& b : kSheetBoxes) options |= services::IsItemChecked(dialog, b.control) ? b.bit : 0;
  // The one-timetable box is hidden for kinds other than subjects but may still be checked from
  // the record, so its bit is dropped here.
  if (SheetOptions().kind != model::kSubjects) options &= static_cast<std::uint8_t>(~kSheetOneTimetable);
  settings.options = options;
  WriteAttendanceSheetSettings(SheetOptions().kind, settings);
}

std::intptr_t OnCreateSheetOptions(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  platform::SetDialogCaption(dialog, services::LoadResString(kStrSheetsTitle));
  const int kind = SheetOptions().kind;
  FillOutputElementList(dialog, kind, kind + kPartesListIdBase);
  FillDayPeriodLists(dialog, kPeriodRowsPlain);
  LoadAttendanceSheetSettings(dialog);
  UpdateOutputSelectionState(dialog, kOutputElementList, kPeriodRowsPlain);
  EnableLevel63ButtonForUnits(dialog);
  ShowHourTypeBoxes(dialog, kind, false);
  FillTermKindCombo(dialog);
  services::ShellState().helpContextId = kSheetsHelpContext;
  return 0;
}

void AcceptSheetOptions(WindowHandle dialog, int button) {
  const int kind = SheetOptions().kind;
  const int chosen = ui::MarkSelectedFromListBox(platform::DialogItem(dialog, kOutputElementList), kind);
  // The dialog stays open without saving unless at least one element is selected and the day and
  // period selection is not empty.
  if (chosen < 1 || ReadDayPeriodSelection(dialog, kPeriodRowsPlain) == 0) return;
  SaveAttendanceSheetSettings(dialog);
  ReadHourTypeBoxes(dialog, kind);
  EndSheetOptions(dialog, button, chosen);
}

// Branches that leave early skip the refresh at the end: typing a width does not alter the
// selection, and accepting or cancelling may already have ended the dialog. The other branches
// fall through to it, so the selection state follows whatever they changed.
void OnSheetOptionsCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  const int kind = SheetOptions().kind;
  if (id == kOutputElementList) {
    FollowOutputElementList(dialog, m, kind);
  } else if (id == kDayList || id == kPeriodList) {
    FollowPlainDayPeriodList(dialog, id, m.notifyCode);
  } else if (id >= kFirstSheetEdit && id < kFirstSheetEdit + kSheetWidthValues) {
    if (IsTypedCheckedWidth(id) && (m.notifyCode == platform::notify::kEditUpdate || m.notifyCode == platform::notify::kEditChange)) {
      ClampTypedSheetWidth(dialog, id);
    }
    return;
  } else if (id == kLevel63Button) {
    RunPonerNivel63(dialog, CurrentLevel63Kinds());
    // The level 63 dialog ran on top of this one, so this one is made the active dialog again and
    // the button is redrawn.
    services::ShellState().activeDialog = dialog;
    platform::InvalidateWindow(platform::DialogItem(dialog, kLevel63Button));
  } else if (id >= kFirstHourTypeBox && id <= kRealGroupTeachersBox) {
    FollowHourTypeBoxes(dialog, kind, false);
  } else if (id == kTermCombo) {
    const int row = platform::ComboCurrent(platform::DialogItem(dialog, id));
    // A negative row means nothing is selected in the combo, and the stored term is then kept.
    if (row >= 0) files::SetPrintTerm(row);
  } else if (id == 1 || id == kDefaultsButton || id == kHtmlButton) {
    AcceptSheetOptions(dialog, id);
    return;
  } else if (id == 2) {
    platform::EndDialog(dialog, -1);
    return;
  } else if (id == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else if (id == services::KeyCommand(platform::key::kF2)) {
    ui::SelectListItemByKey(dialog, kOutputElementList, kind, true);
  } else if (id == services::KeyCommand(platform::key::kF12)) {
    ui::ToggleNotesEditor();
  } else if (id >= kMorningButton && id < kFirstHourTypeButton + kHourTypeBoxes) {
    SelectPeriodsByButton(dialog, id, kPeriodRowsPlain);
  } else {
    // Any command not claimed above is offered to the list layout handler, so a new control needs
    // its own branch before this one.
    ui::HandleListLayoutCommandFor(dialog, id, kind + kPartesListIdBase, true, kind, kOutputElementList, 0);
  }
  UpdateOutputSelectionState(dialog, kOutputElementList, kPeriodRowsPlain);
}

std::intptr_t DatosImprePartesDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  const int kind = SheetOptions().kind;
  // Owner-draw messages are tried first; a handled one must not reach the switch.
  if (OnOutputOptionsOwnerDraw(m, kind, kind + kPartesListIdBase)) return 1;
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSheetOptions(dialog);
    case platform::Msg::Command: OnSheetOptionsCommand(dialog, m); return 1;
    default: return 0;
  }
}

// The run's widths and options from the record.
void SetUpAttendanceRun(int kind) {
  AttendanceRun& run = Run();
  run.kind = kind;
  // Done before OutputSheets tests the class column, so the test sees the width that is left here.
  run.fontCategories = WidenSheetClassColumn(run.settings);
  const std::uint8_t options = run.settings.options;
  // Filled by position, so the order must follow the members of SheetClassOptions. The last one
  // needs both the bit and the subjects kind: a teachers run with the bit set still gets false.
  run.classOptions = {(options & kSheetRoomPerEntry) != 0, (options & kSheetPreviousTeacher) != 0,
                      (options & kSheetMultipleGroups) != 0, kind == model::kSubjects && (options & kSheetOneTimetable) != 0};
  run.onlyWithClasses = (options & kSheetOnlyWithClasses) != 0;
}

// kAgain sends RunAttendanceSheets back to the options dialog; kDone ends its loop, whether or not
// sheets were produced.
enum class SheetStep { kDone, kAgain };

// Sets the model's filters and the run first, because the checks and the class count below depend
// on them. A class column under 2 shows an error and reopens the options, while no chosen day or
// period, or no element with classes, ends quietly.
SheetStep OutputSheets(WindowHandle owner, int kind) {
  BuildDayPeriodOutputFlags();
  model::Output().level63Kinds = CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
  SetUpAttendanceRun(kind);
  if (Run().settings.widths[kSheetClassColumn] < 2) {
    services::ShowErrorById(kStrSheetColumnTooSmall);
    return SheetStep::kAgain;
  }
  const PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  if (flags.chosenDays == 0 || flags.chosenPeriods == 0) return SheetStep::kDone;
  if (CountElementsWithClasses(kind) <= 0) return SheetStep::kDone;
  // HTML needs neither title step nor printer, so it branches off before both. It reports kDone
  // even if the user gives up there.
  if (PrintState().outputTarget == kOutputHtml) {
    WriteAttendanceSheetsHtml(owner, Run());
    return SheetStep::kDone;
  }
  if (RunTitleStep(owner, 0, kSheetsReportBit) == 0) return SheetStep::kAgain;
  // ReleasePrinter is reached only after this succeeds; every earlier return leaves without it.
  if (!SetUpSheetPrinter(owner, Run().settings, Run().fontCategories, kSheetBesideColumnsChars, kSheetMarginChars)) return SheetStep::kAgain;
  // Must be set before printing, as PrintAttendanceSheets starts the job under this name.
  services::PrintEngine().documentName = services::LoadResString(kStrSheetsTitle).substr(0, kSheetDocumentNameLimit);
  PrintAttendanceSheets(owner, Run());
  services::ReleasePrinter();
  return SheetStep::kDone;
}

}  // namespace

int RunDatosImprePartes(WindowHandle owner, int kind) {
  SheetOptions() = {kind};
  return services::RunDialogInModalLevel("DatosImprePartes", owner, DatosImprePartesDlgProc);
}

void RunAttendanceSheets(WindowHandle owner, int kind) {
  if (model::UnitCount() <= 0) {
    services::ShowErrorById(kStrNoUnitsForSheets);
    return;
  }
  PrintState().elementKind = kind;
  // Held by reference so that the last line can reset it to 0. The return for a timetable without
  // units comes before it is set.
  int& command = services::ShellState().currentCommandId;
  command = kSheetsCommandId;
  const int offer = kind == model::kRooms || kind == model::kTeachers ? ui::kOfferAllButNone : ui::kOfferAll;
  services::ShellState().dialogPurposeCode = kSheetsSelectionPurpose;
  if (ui::RunHazSelImpresion1(owner, offer, kind, kStrSheetsTitle) > 0) {
    services::PrintEngine().copies = ui::ElementSelection().copies;
    TimetablePrintState& state = PrintState();
    state.dialogReentry = false;
    // dialogReentry is true only while the options are open for a second or later time after
    // kAgain. It is cleared as soon as the dialog returns, so the output steps see it false.
    for (;;) {
      const int chosen = RunDatosImprePartes(owner, kind);
      state.dialogReentry = false;
      if (chosen < 1 || OutputSheets(owner, kind) != SheetStep::kAgain) break;
      state.dialogReentry = true;
    }
  }
  command = 0;
}

void AttendanceSheetsCommand(WindowHandle owner, int kind) {
  LastCommandKind() = kAttendanceSheetsCommand;
  // Zero means the tables were built. They are released in either case.
  if (model::BuildPlacementTables(2, 0) == 0) RunAttendanceSheets(owner, kind);
  ReleaseCommandTables();
}

}  // namespace print
