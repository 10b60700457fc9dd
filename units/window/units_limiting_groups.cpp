// "Condiciones grupos limitadores..." (1443): a limiting group chosen, the
// groups and rooms given to the limiting groups, the elements whose classes
// are asked about, each class of the listed units decided in
// PonerLimitAulas, and the group added to the classes decided G1 after a
// backup of the timetable.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/named_backup.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"
#include "units/dialogs/limiting_assignment_dialogs.h"
#include "units/dialogs/limiting_groups_dialog.h"
#include "units/links/limiting_groups.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrIncompatibleHours = 422;  // "Hay horas incompatibles totales o para grupos\ny para grupos múltiples no influyen."
constexpr int kStrGroupInUnits = 429;       // "Hay unidades con el grupo seleccionado."
constexpr int kStrLimitChoose = 4179;            // "Elija "
constexpr int kStrLimitKindPlurals = 529;        // + kind
constexpr int kStrToAskAbout = 4180;        // " para preguntar si hay que poner el grupo"
constexpr int kStrNoValidUnits = 4149;      // "No hay unidades válidas"
constexpr int kStrNoErrorCheck = 157;       // "No se comprobarán errores de horario."
constexpr int kPurposeLimitingGroup = 27;
constexpr int kPurposeAskedElements = 129;
constexpr int kUndoLimitingGroups = 175;
constexpr int kIncompatibleHourFlags = 0x03;  // group incompatibilities and non-simultaneous periods
constexpr int kTimetableFileKind = 6;
constexpr int kSaveAsFileMode = 3;
constexpr const char* kBackupTag = "grupo_multiple";
constexpr std::uint8_t kDecidedG1 = 1;

bool Continues(int id) { return services::AskContinueById(id, '\n') == platform::kAnswerYes; }

bool AnyListedUnitHasGroup(const std::vector<int>& units, int group) {
  for (int unit : units) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    for (const EntryWords& e : ReadUnitWords(unit).entries) {
      if (std::find(e.groups.begin(), e.groups.end(), group) != e.groups.end()) return true;
    }
  }
  return false;
}

// The elements of each kind whose classes are asked about: bit k of an
// element's byte for kind k. False when a choice was cancelled.
bool ChooseAskedElements(std::vector<std::uint8_t>& asked) {
  asked.assign(static_cast<std::size_t>(model::kElementMarkArraySize), 0);
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    const std::string title =
        services::LoadResString(kStrLimitChoose) + services::LoadResString(kStrLimitKindPlurals + kind) + services::LoadResString(kStrToAskAbout);
    services::ShellState().dialogPurposeCode = kPurposeAskedElements;
    if (ui::RunHazSelImpresion(UnitsWindow().window, title, ui::kOfferAll, kind) < 0) return false;
    const std::uint8_t* marks = model::ElementMarkArray();
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      if ((marks[e] & ui::kMarkChosen) != 0) asked[static_cast<std::size_t>(e)] |= static_cast<std::uint8_t>(1 << kind);
    }
  }
  return true;
}

bool IsAsked(const std::vector<std::uint8_t>& asked, int kind, int element) {
  return element >= 0 && element < static_cast<int>(asked.size()) && (asked[static_cast<std::size_t>(element)] & (1 << kind)) != 0;
}

int AssignedG(const std::vector<int>& table, int element) {
  return element >= 0 && element < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(element)] : kNoLimitingGroup;
}

// A class starts decided by the assignments (a room or group given G1 to
// G9: G1; given G0: "No"), else undecided when it concerns an element asked
// about, else "No".
std::uint8_t InitialDecision(const EntryWords& e, const std::vector<int>& groups, const std::vector<std::uint8_t>& asked,
                             const std::vector<int>& groupG, const std::vector<int>& roomG, int limiting) {
  int assigned = AssignedG(roomG, e.room & 0xFF);
  bool concerned = IsAsked(asked, model::kSubjects, e.subject & 0xFFF) || IsAsked(asked, model::kRooms, e.room & 0xFF) ||
                   IsAsked(asked, model::kTeachers, e.teacher & 0x1FF);
  for (int g : groups) {
    if (g != limiting && assigned == kNoLimitingGroup) assigned = AssignedG(groupG, g);
    concerned = concerned || IsAsked(asked, model::kGroups, g);
  }
  if (assigned != kNoLimitingGroup) return assigned == 0 ? kLimitNo : kDecidedG1;
  return concerned ? kLimitUndecided : kLimitNo;
}

std::vector<int> ListedUnitsInOrder() {
  std::vector<int> units;
  for (int p = 0; p < model::UnitSelectionList().count; ++p) units.push_back(model::SelectedItemAt(p));
  return units;
}

// The backup named "grupo_multiple", or the save dialog when there is none.
void BackUpTimetable() {
  if (!files::MakeNamedBackup(kBackupTag)) files::ChooseDataFile(UnitsWindow().window, kTimetableFileKind, kSaveAsFileMode);
}

}  // namespace

void PlaceLimitingGroups(int) {
  if ((model::DayTables().periodSetFlags & kIncompatibleHourFlags) != 0 && !Continues(kStrIncompatibleHours)) return;
  services::ShellState().dialogPurposeCode = kPurposeLimitingGroup;
  const int limiting = ui::ChooseElement(UnitsWindow().window, 0, ui::kChooseAny, model::kGroups, 0, -1);
  if (limiting < 0 || limiting >= model::ElementCountOfKind(model::kGroups)) return;
  const std::vector<int> units = ListedUnitsInOrder();
  if (AnyListedUnitHasGroup(units, limiting) && !Continues(kStrGroupInUnits)) return;
  std::vector<int> groupG(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)), kNoLimitingGroup);
  groupG[static_cast<std::size_t>(limiting)] = kDecidedG1;
  std::vector<int> roomG(static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms)), kNoLimitingGroup);
  if (RunLimitingGroupAssignment(UnitsWindow().window, groupG) < 0 || RunLimitingRoomAssignment(UnitsWindow().window, groupG, roomG) < 0) {
    return;
  }
  std::vector<std::uint8_t> asked;
  if (!ChooseAskedElements(asked)) return;
  LimitingWork work = BuildLimitingWork(units, [&](const EntryWords& e, const std::vector<int>& groups) {
    return InitialDecision(e, groups, asked, groupG, roomG, limiting);
  });
  if (work.decisions.empty()) {
    services::ShowErrorById(kStrNoValidUnits);
    return;
  }
  work.record[0] = limiting;
  if (RunLimitingGroupsDialog(UnitsWindow().window, work) < 1 || !Continues(kStrNoErrorCheck)) return;
  BackUpTimetable();
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoLimitingGroups, 0);
  WriteLimitingGroups(work);
  model::Model().modifiedFlags |= kUnitsChanged;
  ReapplyUnitSelection();
}

}  // namespace units
