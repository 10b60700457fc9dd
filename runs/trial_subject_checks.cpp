// The data of the subjects as "Probar horario" checks it: types of
// staggering and cells, alternations, recesses, difficult classes,
// positions, separation and the preferences of meetings and subjects.
#include <string>
#include <vector>

#include "model/fields/element_criteria.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/lists/meeting_entries.h"
#include "runs/complementary_subjects.h"
#include "runs/trial_data_checks.h"
#include "runs/trial_panel.h"
#include "setup/trial_check_titles.h"
#include "runs/trial_stages.h"
#include "ui/data_warnings.h"
#include "ui/recess_preferences_dialog.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace runs {
namespace {

// The check numbers run from 0 to kChecks - 1, which are the cases 0 to 21 in CheckSubjectData; a
// new case needs a higher count here.
constexpr int kChecks = 22;
constexpr int kStaggeringTypes = 8;
constexpr int kCellTypes = 16;
constexpr int kStaggeringRespectOffset = 1184;
constexpr int kCellRespectOffset = 10218;
constexpr int kStrAnyPeriod = 17430;
constexpr int kStrNoStaggered = 17432;
constexpr int kStrSubjectUnit = 17433;
constexpr int kStrNoAlternated = 17434;
constexpr int kStrNoRecessDefined = 17435;
constexpr int kStrNoDifficult = 17436;
constexpr int kStrNoSeparated = 17437;
constexpr int kStrCheckSubjectPreferences = 4793;
// The type number is added to these bases, so the two ranges touch without overlapping: staggering
// types 0 to 7 give 256 to 263, cell types 0 to 15 give 264 to 279.
constexpr int kFirstStaggeringCode = 256;
constexpr int kFirstCellTypeCode = 264;
constexpr int kUndefinedStaggeringCode = 1026;
constexpr int kUndefinedCellTypeCode = 1027;
constexpr int kMeetingsInGroupsCode = 1024;
constexpr int kNonMeetingsWithoutGroupCode = 1025;
constexpr int kRecessesUndefinedCode = 1028;
constexpr int kDifficultWithoutGroupsCode = 1031;
constexpr int kGroupsLimitDifficult = 42;

// Only the low three bits of the byte count: a byte of 9 gives 1, while a byte of 8 gives 0 and
// reads as a type without respect.
int Respect(int offset, int type) { return Block()[offset + type] & 7; }
// Even types take lower-case letters and odd types upper-case ones, two types to a letter: 0 is a,
// 1 is A, 2 is b, and 15 is H.
char CellTypeLetter(int type) { return static_cast<char>(type % 2 == 0 ? 'a' + type / 2 : 'A' + type / 2); }
// The search does more than answer: it marks the subjects it finds. Below, the reports with
// kListMarked follow a search that found some, and the reports with kListValue follow one that
// found none.
bool FindsSubjects(int code, int value, int mode = 0) {
  return model::MarkElementsByCriterion(model::kSubjects, code, value, mode) != 0;
}

// One report per type, in type order, for the types the test picks.
int EachType(int types, const std::function<int(int)>& report) {
  // The first report below 0 ends the loop, so the later types are neither searched nor shown.
  for (int t = 0; t < types; ++t) {
    if (report(t) < 0) return kTrialStop;
  }
  return kTrialGoOn;
}

// The first valid unit with meeting classes and no fix code; 0 when none.
int FindLooseMeetingUnit() {
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) == 0 && model::CountMeetingEntries(u, model::kCountMeetings) > 0 && model::GetUnitCodeLetter(u) == ' ') return u;
  }
  return 0;
}

// A result of 0 from the window stops the trial as well, whereas the reports of findings stop it
// only below 0. Periods that hold classes are passed over.
int ReviewRecessPeriods() {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (model::IsNoClassPeriod(p) && ui::RunRecessPreferences(services::ShellState().mainWindow, p) < 1) return kTrialStop;
  }
  return kTrialGoOn;
}

// The search fills units, and an empty result leaves the run's message code untouched. The code
// goes into run and not into problem because ShowTrialProblem overwrites the problem's own code
// with it. The title depends on run.step, so the step in hand must be current here.
int ReportMismatches(TrialRun& run, int mode, int code) {
  std::vector<int> units;
  if (FindComplementarySubjectMismatches(mode, units) == 0) return kTrialGoOn;
  run.messageCode = code;
  setup::TrialProblem problem;
  problem.titleId = setup::TrialCheckTitleId(run.stage, run.step);
  problem.textId = kStrSubjectUnit;
  problem.units = units;
  return ShowTrialProblem(run, problem) < 0 ? kTrialStop : kTrialGoOn;
}

}  // namespace

// Each check is a numbered case of one lambda, and a second lambda around it prepares what checks
// 15 and 16 share. RunTrialChecks receives the outer one with the number of checks. The cases
// mostly come in opposed pairs: data present without its respect condition, then the condition set
// without any data that uses it.
int CheckSubjectData(TrialRun& run) {
  run.listKind = model::kSubjects;
  bool groupsLimitDifficult = false;
  const auto check = [&](int k) -> int {
    using model::Condition;
    switch (k) {
      case 0:
        return FindsSubjects(5, 1) ? (ui::RunVerCambiarTipos16(services::ShellState().mainWindow, model::kSubjects) < 0
                                  ? kTrialStop : kTrialGoOn)
                           : kTrialGoOn;
      case 1: return EachType(kStaggeringTypes, [&](int t) {
          // Criterion 22 takes a bit mask with one bit per type, while the message shows the type
          // counted from 1: t = 3 searches with 8 and shows 4. The test for an undefined type
          // comes first, so a defined type costs no search.
          if (!IsStaggeringTypeUndefined(t) || !FindsSubjects(22, 1 << t, 1)) return kTrialGoOn;
          return ReportTrialFinding(run, kUndefinedStaggeringCode, kStrAnyPeriod, setup::kListMarked, char('1' + t));
        });
      case 2: return EachType(kStaggeringTypes, [&](int t) {
          // Subjects use the type but its respect value is 0. The next case is the reverse: the
          // value is set and no subject uses the type, so there is nothing marked to list and the
          // report shows a value instead.
          if (Respect(kStaggeringRespectOffset, t) != 0 || !FindsSubjects(22, 1 << t, 1)) return kTrialGoOn;
          return ReportTrialFinding(run, kFirstStaggeringCode + t, kStrSubjectColumns, setup::kListMarked, char('1' + t));
        });
      case 3: return EachType(kStaggeringTypes, [&](int t) {
          if (Respect(kStaggeringRespectOffset, t) == 0 || FindsSubjects(22, 1 << t)) return kTrialGoOn;
          return ReportTrialFinding(run, kFirstStaggeringCode + t, kStrNoStaggered, setup::kListValue, char('1' + t));
        });
      case 4: return EachType(kCellTypes, [&](int t) {
          // Cell types follow the same scheme as staggering types under criterion 34, with sixteen
          // bits: the last type, 15, searches with 32768.
          if (!IsCellTypeUndefined(t) || !FindsSubjects(34, 1 << t)) return kTrialGoOn;
          return ReportTrialFinding(run, kUndefinedCellTypeCode, kStrAnyPeriod, setup::kListMarked, CellTypeLetter(t));
        });
      case 5: return EachType(kCellTypes, [&](int t) {
          if (Respect(kCellRespectOffset, t) != 0 || !FindsSubjects(34, 1 << t)) return kTrialGoOn;
          return ReportTrialFinding(run, kFirstCellTypeCode + t, kStrSubjectColumns, setup::kListMarked, CellTypeLetter(t));
        });
      case 6: return EachType(kCellTypes, [&](int t) {
          if (Respect(kCellRespectOffset, t) == 0 || FindsSubjects(34, 1 << t)) return kTrialGoOn;
          return ReportTrialFinding(run, kFirstCellTypeCode + t, kStrNoStaggered, setup::kListValue, CellTypeLetter(t));
        });
      case 7: return ReportMismatches(run, 0, kMeetingsInGroupsCode);
      case 8: return ReportMismatches(run, 1, kNonMeetingsWithoutGroupCode);
      case 9: return EachType(3, [&](int t) {
          // The three pattern conditions must stay consecutive in ConditionWord, because the word
          // is found by adding t. The criterion value and the character shown run alongside from
          // 2: t = 1 takes the second word, value 3 and the character 3. The word itself also
          // serves as message code.
          const int word = model::kWordTwoDaySubjectPatternRespect + t;
          if (Condition(static_cast<model::ConditionWord>(word)) != 0 || !FindsSubjects(23, t + 2)) return kTrialGoOn;
          return ReportTrialFinding(run, word, kStrSubjectColumns, setup::kListMarked, char('2' + t));
        });
      case 10: return EachType(3, [&](int t) {
          const int word = model::kWordTwoDaySubjectPatternRespect + t;
          if (Condition(static_cast<model::ConditionWord>(word)) == 0 || FindsSubjects(23, t + 2)) return kTrialGoOn;
          return ReportTrialFinding(run, word, kStrNoAlternated, setup::kListValue, char('2' + t));
        });
      case 11: return ReviewRecessPeriods();
      case 12:
        // This check needs a week without recess periods and without group breaks, the next one
        // needs either of them, so at most one of the two reports for the same data.
        if (HasRecessPeriod() || HasGroupBreakInterval() || !FindsSubjects(24, 0)) return kTrialGoOn;
        return ReportTrialFinding(run, kRecessesUndefinedCode, kStrNoRecessDefined, setup::kListMarked);
      case 13:
        if (Condition(model::kWordRecessRespect) != 0 || !(HasRecessPeriod() || HasGroupBreakInterval()) ||
            !FindsSubjects(24, 0)) {
          return kTrialGoOn;
        }
        return ReportTrialFinding(run, model::kWordRecessRespect, kStrSubjectColumns, setup::kListMarked);
      case 14:
        if (Condition(model::kWordGroupDifficultClassesRespect) != 0 || !FindsSubjects(26, 0)) return kTrialGoOn;
        return ReportTrialFinding(run, model::kWordGroupDifficultClassesRespect, kStrSubjectColumns, setup::kListMarked);
      case 15:
        // Looks at the same subjects as the check before, but reports them when no group was found
        // to limit difficult classes, whatever the respect condition says.
        if (groupsLimitDifficult || !FindsSubjects(26, 0)) return kTrialGoOn;
        return ReportTrialFinding(run, kDifficultWithoutGroupsCode, kStrSubjectColumns, setup::kListMarked);
      case 16:
        // Reports only when the respect condition is set and neither a group nor a subject gives
        // it anything to act on; one group that limits difficult classes is enough to pass.
        if (groupsLimitDifficult || Condition(model::kWordGroupDifficultClassesRespect) == 0 || FindsSubjects(26, 0)) {
          return kTrialGoOn;
        }
        return ReportTrialFinding(run, model::kWordGroupDifficultClassesRespect, kStrNoDifficult, setup::kListValue);
      case 17:
        // Criterion 31 serves two conditions: value 2 goes with the position of subjects here,
        // value 1 with their separation in the two checks that follow.
        if (Condition(model::kWordSubjectPositionRespect) != 0 || !FindsSubjects(31, 2)) return kTrialGoOn;
        return ReportTrialFinding(run, model::kWordSubjectPositionRespect, kStrSubjectColumns, setup::kListMarked);
      case 18:
        if (Condition(model::kWordSubjectSeparationRespect) != 0 || !FindsSubjects(31, 1)) return kTrialGoOn;
        return ReportTrialFinding(run, model::kWordSubjectSeparationRespect, kStrSubjectColumns, setup::kListMarked);
      case 19:
        if (Condition(model::kWordSubjectSeparationRespect) == 0 || FindsSubjects(31, 1)) return kTrialGoOn;
        return ReportTrialFinding(run, model::kWordSubjectSeparationRespect, kStrNoSeparated, setup::kListValue);
      case 20: {
        std::uint8_t* marks = model::ElementMarkArray();
        // The marks of earlier searches are wiped before the dialog can open; without this it
        // would start with subjects left marked by another check.
        std::fill(marks, marks + model::ElementCountOfKind(model::kSubjects), 0);
        // One loose meeting unit is enough to open the review, and a result of 0 from it stops the
        // trial just as a negative one does.
        if (FindLooseMeetingUnit() == 0) return kTrialGoOn;
        return setup::TrialDialogs().reviewSubjectPreferences(0) < 1 ? kTrialStop : kTrialGoOn;
      }
      case 21:
        if (!setup::FindSubjectsWithPartialPreferences()) return kTrialGoOn;
        return setup::TrialDialogs().reviewSubjectPreferences(kStrCheckSubjectPreferences) < 1 ? kTrialStop : kTrialGoOn;
      default: return kTrialGoOn;
    }
  };
  // The groups that limit difficult classes are counted once step 15 is
  // reached, even when the resume step skips it.
  const auto counted = [&](int k) {
    // Check 15 normally makes the count and check 16 reuses it. A run resumed at 16 never passes
    // through 15, so the count is made there too; otherwise the flag would still be false and
    // check 16 could report although groups do limit difficult classes. The group search comes
    // before check(k), so that the subject search is the last one made before a report.
    if (k == 15 || (k == 16 && run.resumeStep == 16)) {
      groupsLimitDifficult = model::MarkElementsByCriterion(model::kGroups, kGroupsLimitDifficult, 0, 0) != 0;
      run.listKind = model::kSubjects;
    }
    return check(k);
  };
  return RunTrialChecks(run, kChecks, counted);
}

}  // namespace runs
