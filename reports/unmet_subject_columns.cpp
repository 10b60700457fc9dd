/*
 * Adds to the subject rows of the current report grid what the classes of the whole timetable
 * break. One walk takes the entries without teacher and another the classes of the teachers; both
 * hand them to AddClass, which puts up to three questions to the engine and adds the answers. A
 * third walk counts broken chains and split units for the subjects in them.
 */
#include "reports/unmet_subject_columns.h"

#include <algorithm>
#include <vector>

#include "generator/generator.h"
#include "generator/unmet_preferences.h"
#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/condition_counters.h"
#include "reports/report_grid.h"
#include "services/byte_fields.h"

namespace reports {
namespace {

constexpr int kNoViolation = 32;  // EvaluateUnitDaySpread: a blank
constexpr int kStaggeringWord = 170;
constexpr char kBreakLetter = 'R';

// The size columns run on from firstSize: a class of 3 sessions that breaks the staggering counts
// in column 240 + 3 - 2 = 241.
struct Relation {
  int test;       // EvaluateUnitDaySpread test
  int form;       // its answer form
  int code;       // the column of the amounts
  int firstSize;  // the column of classes of 2 sessions; 3 and 4 follow
};
constexpr Relation kAlternation = {0, 1, 23, 243};
constexpr Relation kStaggering = {1, 5, 22, 240};
constexpr Relation kDistance = {2, 5, 17, 246};

void AddSubjectValue(int subject, int code, int amount) { AddToReportCell(model::kSubjects, subject, code, amount); }

// The alternation is asked only for classes of 2 to 4 sessions, the staggering when either of its
// two settings is not zero, the distance for each class.
bool Applies(const Relation& r, int subject, int sessions) {
  const std::uint8_t* record = model::SubjectRecord(subject);
  if (r.test == kAlternation.test) return sessions >= 2 && sessions <= 4 && model::SubjectAlternation(record) != 0;
  if (r.test == kStaggering.test) return model::SubjectStaggering(record) != 0 || services::ReadU16(record + kStaggeringWord) != 0;
  return true;
}

// One class of `sessions` sessions of the subject, led by the unit, taught
// by the teacher (0: the entries without teacher).
void AddClass(int subject, int unit, int sessions, int teacher) {
  for (const Relation& r : {kAlternation, kStaggering, kDistance}) {
    if (!Applies(r, subject, sessions)) continue;
    const int answer = model::EvaluateUnitDaySpread(unit, r.test, r.form, teacher);
    if (answer == kNoViolation || answer == 0) continue;
    // An answer of form 5 carries its amount above 32, so 35 adds 3; an answer of form 1 counts
    // the class once.
    AddSubjectValue(subject, r.code, r.form == kAlternation.form ? 1 : answer - kNoViolation);
    if (sessions >= 2 && sessions <= 4) AddSubjectValue(subject, r.firstSize + sessions - 2, 1);
  }
}

void AddClassesWithoutTeacher() {
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int sessions = CountClassSessionsWithTeacher(unit, 0, seen);
    if (sessions <= 0) continue;
    const int subject = model::SubjectOfTeacherInUnit(0, unit);
    if (subject >= 0) AddClass(subject, unit, sessions, 0);
  }
}

void AddClassesOfTeachers() {
  // Teacher 0 is left out because AddClassesWithoutTeacher takes those entries.
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    generator::ForEachTeacherClassDayGroup(t, [&](int unit, int days, bool) {
      const int subject = model::SubjectOfTeacherInUnit(t, unit);
      // The cap at 7 changes no column: from 5 sessions on, a class reaches only the columns of
      // amounts.
      if (subject >= 0) AddClass(subject, unit, std::min(days, 7), t);
    });
  }
}

// Adds 1 to the column of each distinct subject of the unit's chain.
void AddToChainSubjects(int unit, int code) {
  std::vector<int> subjects;
  for (const int m : model::ChainMembers(unit)) {
    model::ForEachUnitEntry(m, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      if (std::find(subjects.begin(), subjects.end(), e.subject) == subjects.end()) subjects.push_back(e.subject);
    });
  }
  for (const int s : subjects) AddSubjectValue(s, code, 1);
}

void AddBrokenChainsAndSplits() {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!model::IsValidUnit(unit)) continue;
    // Only the chain's leading unit passes, so a chain counts once however many units it has.
    if (model::FindChainLeaderInWorkingTimetable(unit) == unit && model::UnitChainBreakLetter(unit, -1) == kBreakLetter) AddToChainSubjects(unit, 24);
    if ((model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunSplitInChain) && model::CheckSplitUnit(unit, 0) == unit) {
      AddToChainSubjects(unit, 14);
    }
  }
}

}  // namespace

void AddSubjectClassColumns() {
  AddClassesWithoutTeacher();
  AddClassesOfTeachers();
  AddBrokenChainsAndSplits();
}

}  // namespace reports
