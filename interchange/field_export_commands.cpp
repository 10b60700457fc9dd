// The commands of the timetable field export: "Exportar para SGD..." (every
// field into "horario.dbf"), "De campos > Formato DBF / SDF / DEL..." and
// the general export of the placed classes, from the main menu (all units
// in the units list's order) or from the units window (its selection).
#include <filesystem>
#include <string>

#include "files/files.h"
#include "interchange/field_export.h"
#include "interchange/general_export_link.h"
#include "interchange/timetable_exports.h"
#include "model/model.h"
#include "model/records/parameter_block.h"
#include "model/selection/listed_units.h"
#include "interchange/export_dialogs.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

constexpr int kStrFieldExportDone = 621;
constexpr int kStrMissingPeriodTimes = 4495;
constexpr int kStrSgdBaseName = 978;  // "horario"
constexpr int kSaveAs = 3;
constexpr int kSaveAsNamed = 13;  // save as, the name checked against the proposed one
constexpr int kTermWithoutMultipleGroups = 1;

bool EveryPeriodHasTimes() {
  for (int period = 0; period < model::PeriodsPerDay(); ++period) {
    if (model::ParameterWord(model::kPeriodStartOffset + 2 * period) == 0 ||
        model::ParameterWord(model::kPeriodEndOffset + 2 * period) == 0) {
      return false;
    }
  }
  return true;
}

// The folder "horario.dbf" is proposed in: that of the last interchange
// file, else the open timetable's, else the current folder.
std::filesystem::path SgdFolder() {
  if (!files::LastFolder().empty()) return files::LastFolder();
  const std::string& current = services::ShellState().currentFilePath;
  if (!current.empty()) return std::filesystem::path(current).parent_path();
  std::error_code error;
  return std::filesystem::current_path(error);
}

// The level-63 kinds and the term chosen in the dialog become the output
// filter of the records.
void TakeOutputChoice() {
  model::Output().level63Kinds = print::CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
}

// Writes the export of the kind: the save dialog, then "Terminado
// correctamente" once the file was written.
void SaveExport(platform::WindowHandle owner, int kind, int mode, std::string& name) {
  if (files::ChooseDataFileWithName(owner, kind, mode, name) == 1) services::ShowNoticeById(kStrFieldExportDone);
}

}  // namespace

void RegisterFieldExports() {
  for (int format = 0; format < kFieldExportFormats; ++format) {
    files::RegisterDataKindWriter(kFieldExportFirstKind + format, [](std::vector<std::uint8_t>& out, int kind) {
      WriteTimetableFieldFile(out, kind - kFieldExportFirstKind, model::SelectedUnits(), CurrentFieldExportChoice());
      return true;
    });
  }
}

void ExportForSgdCommand() {
  if (!EveryPeriodHasTimes()) {
    services::ShowErrorById(kStrMissingPeriodTimes);
    return;
  }
  TimetableFieldFlagSet& flags = TimetableFieldFlags();
  flags.fill(true);
  flags[kUnplacedUnitsFlag] = false;
  flags[kOemTextFlag] = false;
  KeepPreviousRoom() = true;
  if (RunPideTipoHorExp(kTermWithoutMultipleGroups) < 0) return;
  TakeOutputChoice();
  if (model::SelectAllUnitsInParkedOrder()) {
    std::string name = (SgdFolder() / (services::LoadResString(kStrSgdBaseName) + ".dbf")).string();
    SaveExport(services::ShellState().mainWindow, kFieldExportFirstKind, kSaveAsNamed, name);
  }
  model::FreeSelectionBuffers();
}

void ExportDataCommand(platform::WindowHandle owner, int format, bool fromMainMenu) {
  if (RunExporta(owner, format) == 0) return;
  TakeOutputChoice();
  if (!fromMainMenu || model::SelectAllUnitsInParkedOrder()) {
    std::string name;
    SaveExport(owner, kFieldExportFirstKind + format, kSaveAs, name);
  }
  if (fromMainMenu) model::FreeSelectionBuffers();
}

void ExportAllDataCommand(platform::WindowHandle owner, bool fromMainMenu) {
  ExportPlacedClasses(owner, [fromMainMenu] { return !fromMainMenu || model::SelectAllUnitsInParkedOrder(); });
  if (fromMainMenu) model::FreeSelectionBuffers();
}

}  // namespace interchange
