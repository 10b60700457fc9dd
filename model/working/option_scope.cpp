#include "model/working/option_scope.h"

#include "model/model.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

constexpr int kHourTypeIndex = 4;  // the MCTH bit of subject byte 163
constexpr int kSubjectIgnoredSetsByte = 163;
enum Scope { kAllUnits, kWithGroup, kWithOrdinaryGroup, kChosenSubjects };

// An entry of the unit (of the teacher, except for the MCTH scope) whose
// subject is not exempt from the condition `index`.
bool HasScopedEntry(int unit, int index, int teacher) {
  bool found = false;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (found || (index != kHourTypeIndex && e.teacher != teacher) || e.subject >= ElementCountOfKind(kSubjects)) return;
    found = !(SubjectRecord(e.subject)[kSubjectIgnoredSetsByte] >> index & 1);
  });
  return found;
}

// The unit against a two-bit scope choice; `index` and `teacher` serve the
// choice by subjects.
int IsUnitInScope(int unit, int choice, int index, int teacher) {
  if (!IsValidUnit(unit) || IsUnitInvalid(unit)) return 0;
  switch (choice & 3) {
    case kAllUnits: return 1;
    case kWithGroup: return (UnitGroupKinds(unit) & (kUnitHasMultipleGroup | kUnitHasOrdinaryGroup)) != 0;
    case kWithOrdinaryGroup: return (UnitGroupKinds(unit) & kUnitHasOrdinaryGroup) != 0;
    default: return HasScopedEntry(unit, index, teacher) ? 1 : 0;
  }
}

}  // namespace

int IsUnitInOptionScopeOf(int unit, int set, int teacher) {
  const int index = set - kFirstTeacherSet;
  if (index < 0 || index > 2) return 0;
  return IsUnitInScope(unit, Parameters()[kTeacherSetScopeOffset] >> (2 * index), index, teacher);
}

int IsUnitInOptionScope(int unit) {
  return IsUnitInScope(unit, Parameters()[kHourTypeScopeOffset], kHourTypeIndex, -1);
}

}  // namespace model
