// The data of groups, rooms, teachers, blocks and units as "Probar horario"
// checks it: types 16, incompatible hours, difficult classes, distances,
// maximum gaps, elements without units and elements that stand for one
// another without sharing a unit, blocks without or behind their units.
#include "model/fields/element_criteria.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/trial_data_checks.h"
#include "runs/trial_stages.h"
#include "services/shell_state.h"
#include "ui/block_unit_warnings.h"
#include "ui/data_warnings.h"

namespace runs {
namespace {

constexpr int kIncompatibleTypes = 3;
constexpr int kTeacherSetsBit = 4;
constexpr int kUnusedGroups = 15105;
constexpr int kStandInGroups = 15106;
constexpr int kUnusedTeachers = 15264;
constexpr int kStandInTeachers = 15265;
constexpr int kStrTotalUnits = 17438;
constexpr int kStrNoGroupDistance = 17439;
constexpr int kStrRoomColumns = 17440;
constexpr int kStrNoGapLimits = 17441;
constexpr int kBlocksWithoutUnits = 15300;

bool Finds(int kind, int code, int value = 0) { return model::MarkElementsByCriterion(kind, code, value, 0) != 0; }

int Types16(int kind) {
  if (!Finds(kind, 5, 1)) return kTrialGoOn;
  return ui::RunVerCambiarTipos16(services::ShellState().mainWindow, kind) < 0 ? kTrialStop : kTrialGoOn;
}

bool TypeDefined(int kind, int t) {
  const int bit = kind == model::kGroups ? t : kTeacherSetsBit + t;
  return (model::DayTables().periodClassBits & (1 << bit)) != 0;
}

// Incompatible hours of type t + 1 asked by elements while the type is not
// defined (respect false) or while its switch is off (respect true).
int IncompatibleHours(TrialRun& run, int kind, int code, int messageCode, int respectWord, bool respect) {
  for (int t = 0; t < kIncompatibleTypes; ++t) {
    const bool applies = respect ? (model::ParameterWord(2 * respectWord) & (1 << t)) == 0 : !TypeDefined(kind, t);
    if (!applies || !Finds(kind, code, 1 << t)) continue;
    if (ReportTrialFinding(run, respect ? respectWord : messageCode, kStrTotalUnits, setup::kListMarked, char('1' + t)) < 0) {
      return kTrialStop;
    }
  }
  return kTrialGoOn;
}

// A finding listed with the kind's elements when the test marked some.
int WhenFound(TrialRun& run, bool found, int messageCode, int textId = kStrTotalUnits) {
  return found ? ReportTrialFinding(run, messageCode, textId, setup::kListMarked) : kTrialGoOn;
}

// A switch on while no element asks for its condition.
int WhenUnused(TrialRun& run, int word, bool anyElement, int textId) {
  if (model::ParameterWord(2 * word) == 0 || anyElement) return kTrialGoOn;
  return ReportTrialFinding(run, word, textId, setup::kListValue);
}


}  // namespace

int CheckGroupData(TrialRun& run) {
  run.listKind = model::kGroups;
  const int g = model::kGroups;
  return RunTrialChecks(run, 8, [&](int k) {
    switch (k) {
      case 0: return Types16(g);
      case 1: return IncompatibleHours(run, g, 41, 2049, model::kWordGroupIncompatibleSetsAlways, false);
      case 2: return IncompatibleHours(run, g, 41, 2049, model::kWordGroupIncompatibleSetsAlways, true);
      case 3: return WhenFound(run, !Finds(model::kSubjects, 26) && Finds(g, 42), 2048);
      case 4:
        return WhenFound(run, model::Condition(model::kWordGroupIncompatibleDistanceRespect) == 0 && Finds(g, 47),
                         model::kWordGroupIncompatibleDistanceRespect);
      case 5: return WhenUnused(run, model::kWordGroupIncompatibleDistanceRespect, Finds(g, 47), kStrNoGroupDistance);
      case 6: return WhenFound(run, Finds(g, kUnusedGroups), 2050);
      case 7: return WhenFound(run, Finds(g, kStandInGroups), 2051);
      default: return kTrialGoOn;
    }
  });
}

int CheckRoomData(TrialRun& run) {
  run.listKind = model::kRooms;
  return RunTrialChecks(run, 2, [&](int k) {
    if (k == 0) return Types16(model::kRooms);
    return WhenFound(run, Finds(model::kRooms, 3075), 3075, kStrRoomColumns);
  });
}

int CheckTeacherData(TrialRun& run) {
  run.listKind = model::kTeachers;
  const int t = model::kTeachers;
  return RunTrialChecks(run, 7, [&](int k) {
    switch (k) {
      case 0: return Types16(t);
      case 1: return IncompatibleHours(run, t, 77, 4098, model::kWordTeacherIncompatibleSetsAlways, false);
      case 2: return IncompatibleHours(run, t, 77, 4098, model::kWordTeacherIncompatibleSetsAlways, true);
      case 3:
        return WhenFound(run, model::Condition(model::kWordTeacherGapLimitsRespect) == 0 && Finds(t, 81),
                         model::kWordTeacherGapLimitsRespect);
      case 4: return WhenUnused(run, model::kWordTeacherGapLimitsRespect, Finds(t, 81), kStrNoGapLimits);
      case 5: return WhenFound(run, Finds(t, kUnusedTeachers), 4114);
      case 6: return WhenFound(run, Finds(t, kStandInTeachers), 4115);
      default: return kTrialGoOn;
    }
  });
}

int CheckBlockAndUnitData(TrialRun& run) {
  // The elements each check lists, and the message code of its finding.
  struct ElementCheck {
    int kind;
    int code;
    int messageCode;
  };
  static constexpr ElementCheck kElementChecks[] = {{model::kGroups, kUnusedGroups, 5120},
                                                    {model::kGroups, kStandInGroups, 5121},
                                                    {model::kTeachers, kUnusedTeachers, 5122},
                                                    {model::kTeachers, kStandInTeachers, 5123}};
  const int checked = RunTrialChecks(run, 6, [&](int k) {
    switch (k) {
      case 0:
        if (model::UnitCount() == 0 || model::FindBlockWithoutUnits() == 0) return kTrialGoOn;
        return ui::RunAvisosBloUni(services::ShellState().mainWindow, kBlocksWithoutUnits, setup::kListBlocks) < 0
                   ? kTrialStop : kTrialGoOn;
      case 1:
        // Without the viewer of modified blocks in place the step finds nothing to show.
        if (!setup::TrialDialogs().reviewModifiedBlocks || model::ModifiedBlocksWithUnits().empty()) return kTrialGoOn;
        return setup::TrialDialogs().reviewModifiedBlocks() == 0 ? kTrialStop : kTrialGoOn;
      default: {
        const ElementCheck& c = kElementChecks[k - 2];
        run.listKind = c.kind;
        return WhenFound(run, Finds(c.kind, c.code), c.messageCode);
      }
    }
  });
  if (checked == kTrialStop || !setup::TrialDialogs().reviewSameTeacherPairs) return checked;
  return setup::TrialDialogs().reviewSameTeacherPairs() < 0 ? kTrialStop : kTrialGoOn;
}

}  // namespace runs
