// "Evaluaciones...": the evaluation sheets of the chosen groups, each
// listing the teachers who teach the group in the listed units with the
// subjects they teach it; the options sheet "DatosImprePartEva" with its
// record in the settings file, and the runner that sizes the page before
// the sheets are printed or written as an HTML document.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "print/command_tables.h"
#include "print/data_listing_rows.h"
#include "print/output_element_list.h"
#include "print/output_lists.h"
#include "print/output_options.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/sheets/evaluation_sheets.h"
#include "print/sheets/sheet_option_controls.h"
#include "print/sheets/sheet_settings.h"
#include "print/sheets/sheet_table.h"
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
#include "ui/range_selection.h"

namespace print {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kEvaluationListLayout = 182;
constexpr int kEvaluationGroupCount = 103;  // the list's id + 3
constexpr int kSubgroupsBox = 700;
constexpr int kEvaluationBesideChars = 4;

EvaluationRun& Evaluation() {
  static EvaluationRun run;
  return run;
}

// The widths checked as they are typed; the group width and the others
// only on acceptance.
bool IsEvaluationTypedWidth(int id) {
  const int index = id - kFirstSheetEdit;
  return index == model::kSubjects || index == model::kTeachers || index == kSheetExtraWidth || index == kSheetExtraHeight;
}

// The number of chosen groups, and the output buttons enabled only with one.
void ShowEvaluationGroupCount(WindowHandle dialog) {
  const int chosen = platform::ListSelectedCount(platform::DialogItem(dialog, kOutputElementList));
  platform::SetItemText(dialog, kEvaluationGroupCount, std::to_string(chosen));
  for (int button : {1, kDefaultsButton, kHtmlButton}) platform::EnableItem(dialog, button, chosen > 0);
}

void LoadEvaluationSheetSettings(WindowHandle dialog) {
  SheetSettings settings;
  if (!ReadEvaluationSheetSettings(settings)) return;
  TakeViewWidthsWhenSheetKeepsNone(settings, false);
  ShowSheetSettings(dialog, settings);
  services::SetItemChecked(dialog, kSubgroupsBox, settings.options != 0);
  Evaluation().settings = settings;
}

// The dialog's choices into the record, the run and the settings file; the
// room width is always 0.
void SaveEvaluationSheetSettings(WindowHandle dialog) {
  EvaluationRun& run = Evaluation();
  ReadSheetSettingsBoxes(dialog, run.settings);
  run.settings.widths[model::kRooms] = 0;
  run.subgroups = services::IsItemChecked(dialog, kSubgroupsBox);
  run.settings.options = run.subgroups ? kSheetWithSubgroups : 0;
  WriteEvaluationSheetSettings(run.settings);
}

std::intptr_t OnCreateEvaluationOptions(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  FillOutputElementList(dialog, model::kGroups, kEvaluationListLayout);
  LoadEvaluationSheetSettings(dialog);
  ShowEvaluationGroupCount(dialog);
  EnableLevel63ButtonForUnits(dialog);
  FillTermKindCombo(dialog);
  services::ShellState().helpContextId = kSheetsHelpContext;
  return 0;
}

void AcceptEvaluationOptions(WindowHandle dialog, int button) {
  const int chosen = ui::MarkSelectedFromListBox(platform::DialogItem(dialog, kOutputElementList), model::kGroups);
  if (chosen < 1) return;
  SaveEvaluationSheetSettings(dialog);
  EndSheetOptions(dialog, button, chosen);
}

void OnEvaluationOptionsCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (id == kOutputElementList) {
    FollowOutputElementList(dialog, m, model::kGroups);
    ShowEvaluationGroupCount(dialog);
  } else if (id >= kFirstSheetEdit && id < kFirstSheetEdit + kSheetWidthValues) {
    if (IsEvaluationTypedWidth(id) && (m.notifyCode == platform::notify::kEditUpdate || m.notifyCode == platform::notify::kEditChange)) {
      ClampTypedSheetWidth(dialog, id);
    }
  } else if (FollowLevel63OrTermCommand(dialog, id)) {
  } else if (id == 1 || id == kDefaultsButton || id == kHtmlButton) {
    AcceptEvaluationOptions(dialog, id);
  } else if (id == 2) {
    platform::EndDialog(dialog, -1);
  } else if (id == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else if (id == services::KeyCommand(platform::key::kF2)) {
    ui::SelectListItemByKey(dialog, kOutputElementList, model::kGroups, true);
    ShowEvaluationGroupCount(dialog);
  } else if (id == services::KeyCommand(platform::key::kF12)) {
    ui::ToggleNotesEditor();
  } else if (id != kSubgroupsBox) {
    ui::HandleListLayoutCommandFor(dialog, id, kEvaluationListLayout, true, model::kGroups, kOutputElementList, 0);
  }
}

std::intptr_t DatosImprePartEvaDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  if (OnOutputOptionsOwnerDraw(m, model::kGroups, kEvaluationListLayout)) return 1;
  switch (m.id) {
    case platform::Msg::Create: return OnCreateEvaluationOptions(dialog);
    case platform::Msg::Command: OnEvaluationOptionsCommand(dialog, m); return 1;
    default: return 0;
  }
}

enum class EvaluationStep { kDone, kAgain };

// The rows of the listed units, one per teacher, group and subject. The
// classes are taken as they stand: a class without a teacher takes none
// from the class before it, nor a room.
void BuildEvaluationRows(std::span<const int> units) {
  DataListingColumns columns;
  columns.count = 3;
  columns.codes = {model::kTeachers, model::kGroups, model::kSubjects, 0};
  Evaluation().rows = BuildListingRows(kDataListingUnits, units, columns, DataListingOptions{});
}

EvaluationStep OutputEvaluationSheets(WindowHandle owner, std::span<const int> units) {
  model::Output().level63Kinds = CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
  BuildEvaluationRows(units);
  EvaluationRun& run = Evaluation();
  if (run.rows.empty()) return EvaluationStep::kDone;
  run.fontCategories = WidenSheetClassColumn(run.settings);
  if (run.settings.widths[kSheetClassColumn] < 2) {
    services::ShowErrorById(kStrSheetColumnTooSmall);
    return EvaluationStep::kDone;
  }
  if (PrintState().outputTarget == kOutputHtml) {
    WriteEvaluationSheetsHtml(owner, run);
    return EvaluationStep::kDone;
  }
  if (RunTitleStep(owner, 0, kSheetsReportBit) == 0) return EvaluationStep::kAgain;
  if (!SetUpSheetPrinter(owner, run.settings, run.fontCategories, kEvaluationBesideChars, kEvaluationBesideChars)) {
    return EvaluationStep::kAgain;
  }
  services::PrintEngine().documentName = services::LoadResString(kStrSheetsTitle).substr(0, kSheetDocumentNameLimit);
  PrintEvaluationSheets(owner, run);
  services::ReleasePrinter();
  return EvaluationStep::kDone;
}

// The group selection, then the options and the sheets (the options again
// after a cancelled title or printer).
void RunEvaluationSheets(WindowHandle owner, std::span<const int> units) {
  if (model::UnitCount() <= 0) {
    services::ShowErrorById(kStrNoUnitsForSheets);
    return;
  }
  PrintState().elementKind = model::kGroups;
  int& command = services::ShellState().currentCommandId;
  command = kSheetsCommandId;
  services::ShellState().dialogPurposeCode = kSheetsSelectionPurpose;
  if (ui::RunHazSelImpresion1(owner, ui::kOfferAll, model::kGroups, kStrSheetsTitle) > 0) {
    services::PrintEngine().copies = ui::ElementSelection().copies;
    for (;;) {
      const int chosen = services::RunDialogInModalLevel("DatosImprePartEva", owner, DatosImprePartEvaDlgProc);
      PrintState().dialogReentry = false;
      if (chosen < 1 || OutputEvaluationSheets(owner, units) != EvaluationStep::kAgain) break;
    }
  }
  command = 0;
}

}  // namespace

void EvaluationSheetsCommand(WindowHandle owner) {
  LastCommandKind() = kDataListingCommand;
  const std::vector<int> units = model::UnitsOfParkedSelection();
  RunEvaluationSheets(owner, units);
  Evaluation() = {};
  ReleaseCommandTables();
}

}  // namespace print
