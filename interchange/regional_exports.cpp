// The front end shared by the exports to the school-administration systems:
// the codes must be active for the system; every element whose code the
// system's tables do not hold is flagged, after the user agreed to leave
// such codes out; the units to export are chosen; the system's options
// dialog runs; and what the writer needs is handed to the system's writer.
#include "interchange/regional_exports.h"

#include <map>
#include <string>

#include "files/admin_codes.h"
#include "files/session_map.h"
#include "interchange/general_export_link.h"
#include "interchange/interchange.h"
#include "interchange/timetable_exports.h"
#include "model/fields/occurrence_index.h"
#include "model/model.h"
#include "model/selection/listed_units.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

constexpr int kStrWrongCodes = 4182;
constexpr int kStrFirstKindName = 529;  // "Asignaturas", "Grupos", "Aulas", "Profesores"
constexpr int kStrSessionMapWrong = 10756;
constexpr int kElementKinds = 4;
constexpr int kItacaPlaceholderFlags = (1 << model::kRooms) | (1 << model::kTeachers);
// The first criterion is one element of a kind when its code is a kind
// (0-3) and its value names no range.
constexpr int kFirstNonElementCriterion = 4;
constexpr std::uint32_t kRangeHighWord = 0xFFFF0000u;

std::map<int, RegionalWriter>& Writers() {
  static std::map<int, RegionalWriter> writers;
  return writers;
}

// The main-menu command of each system, the current command while its
// export runs.
int MainMenuCommand(int system) {
  constexpr int kCommands[files::kAdministrationSystems] = {1069, 1088, 1091, 1135, 1172, 1833};
  return kCommands[system];
}

bool IsSenecaFamily(int system) { return system == files::kSeneca || system == files::kRayuela || system == files::kDelphos; }

// A front end's work: the system and the state it keeps until the end,
// whatever happens (the current command, the writers' work structures).
class RegionalExportRun {
 public:
  explicit RegionalExportRun(int system, bool fromMainMenu) : system_(system), fromMainMenu_(fromMainMenu) {
    services::ShellState().currentCommandId = MainMenuCommand(system);
    if (IsSenecaFamily(system)) model::FreeElementOccurrenceIndex();
  }
  ~RegionalExportRun() {
    if (fromMainMenu_) model::FreeSelectionBuffers();
    if (IsSenecaFamily(system_)) model::FreeElementOccurrenceIndex();
    services::ShellState().currentCommandId = 0;
  }
  RegionalExportRun(const RegionalExportRun&) = delete;
  RegionalExportRun& operator=(const RegionalExportRun&) = delete;

 private:
  int system_;
  bool fromMainMenu_;
};

// The codes are active for the system (ITACA: with its session map).
bool CodesServe(int system) {
  return files::CodesActiveFor(system) && (system != files::kItaca || files::SessionMapInUse());
}

// ITACA: a session map that lacks cells is made anew, empty, after the
// message; the export ends then.
bool SessionMapUsable() {
  if (files::SessionMapComplete()) return true;
  services::ShowErrorById(kStrSessionMapWrong);
  files::RecreateSessionMap();
  return false;
}

int NextWrongPosition(int system, int kind, int last, bool& itacaNotice) {
  return system == files::kItaca ? FindElementWithWrongCode(kind, last, &itacaNotice) : FindWrongCode(kind, last);
}

// Flags the elements with wrong codes, kind by kind; false when the user
// would rather not export without them. SAGA asks but flags nothing.
bool FlagWrongCodes(int system, WrongCodeFlags& flags) {
  bool itacaNotice = true;
  for (int kind = 0; kind < kElementKinds; ++kind) {
    bool asked = false;
    for (int last = -1;;) {
      const int position = NextWrongPosition(system, kind, last, itacaNotice);
      if (position <= last) break;
      if (!asked) {
        const std::string text = services::LoadResString(kStrFirstKindName + kind) + ". " + services::LoadResString(services::kStrContinue);
        if (services::AskYesNoByIdWithText(kStrWrongCodes, services::kStyleQuestion | services::kStyleSecondDefault, text) !=
            platform::kAnswerYes) {
          return false;
        }
        asked = true;
      }
      if (system != files::kSaga && position < model::ElementCountOfKind(kind)) {
        const int element = model::ElementAtOrderPosition(kind, position);
        if (element >= 0 && static_cast<std::size_t>(element) < flags.size()) flags[static_cast<std::size_t>(element)] |= 1 << kind;
      }
      last = position;
    }
  }
  return true;
}

// Parameter 1 (the option of the related elements disabled) unless the units
// window's first criterion is one subject, group, room or teacher.
int OptionsParameter(bool fromMainMenu) {
  if (fromMainMenu) return 1;
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int code = model::CriterionCode(state, 0);
  const auto value = static_cast<std::uint32_t>(model::CriterionValue(state, 0));
  return code < 0 || code >= kFirstNonElementCriterion || (value & kRangeHighWord) != 0 ? 1 : 0;
}

int RunOptionsDialog(platform::WindowHandle owner, RegionalExportRequest& request, int parameter) {
  switch (request.system) {
    case files::kSaga: return RunPideTipoExpSaga(owner, parameter, request.sagaDayCodes);
    case files::kSice: {
      const int options = RunPideTipoExpSice(owner, parameter);
      request.dayLetters = DayLetters();
      return options;
    }
    case files::kItaca: return RunPideTipoExpItaca(owner, parameter);
    default: return RunPideTipoExpSeneca(owner, request.system, parameter);
  }
}

void RunRegionalExport(int system, platform::WindowHandle owner, bool fromMainMenu) {
  const RegionalExportRun run(system, fromMainMenu);
  if (!CodesServe(system)) return;
  if (system == files::kItaca && !SessionMapUsable()) return;
  RegionalExportRequest request;
  request.system = system;
  if (system != files::kSaga) request.wrongCodes.assign(kWrongCodeFlagsBytes, 0);
  if (!FlagWrongCodes(system, request.wrongCodes)) return;
  if (system == files::kItaca) request.wrongCodes[0] |= kItacaPlaceholderFlags;
  if (fromMainMenu && !model::SelectAllUnitsInParkedOrder()) return;
  request.units = model::SelectedUnits();
  if (system != files::kSaga && system != files::kItaca) request.elementKind = model::kTeachers;
  request.options = RunOptionsDialog(owner, request, OptionsParameter(fromMainMenu));
  if (request.options < 0) return;
  WriteRegionalExport(owner, request);
}

}  // namespace

void RegisterRegionalWriter(int system, RegionalWriter writer) {
  if (writer) {
    Writers()[system] = std::move(writer);
  } else {
    Writers().erase(system);
  }
}

bool HasRegionalWriter(int system) { return Writers().count(system) != 0; }

bool WriteRegionalExport(platform::WindowHandle owner, const RegionalExportRequest& request) {
  const auto writer = Writers().find(request.system);
  return writer != Writers().end() && writer->second(owner, request);
}

void ExportSenecaCommand(platform::WindowHandle owner, bool fromMainMenu) {
  RunRegionalExport(files::CodesActiveFor(files::kRayuela) ? files::kRayuela : files::kSeneca, owner, fromMainMenu);
}
void ExportDelphosCommand(platform::WindowHandle owner, bool fromMainMenu) { RunRegionalExport(files::kDelphos, owner, fromMainMenu); }
void ExportSagaCommand(platform::WindowHandle owner, bool fromMainMenu) { RunRegionalExport(files::kSaga, owner, fromMainMenu); }
void ExportSiceCommand(platform::WindowHandle owner, bool fromMainMenu) { RunRegionalExport(files::kSice, owner, fromMainMenu); }
void ExportItacaCommand(platform::WindowHandle owner, bool fromMainMenu) { RunRegionalExport(files::kItaca, owner, fromMainMenu); }

void ExportToAdministrationSystem(int system, platform::WindowHandle owner, bool fromMainMenu) {
  switch (system) {
    case files::kSeneca:
    case files::kRayuela: ExportSenecaCommand(owner, fromMainMenu); break;
    case files::kDelphos: ExportDelphosCommand(owner, fromMainMenu); break;
    case files::kSaga: ExportSagaCommand(owner, fromMainMenu); break;
    case files::kSice: ExportSiceCommand(owner, fromMainMenu); break;
    case files::kItaca: ExportItacaCommand(owner, fromMainMenu); break;
    default: break;
  }
}

}  // namespace interchange
