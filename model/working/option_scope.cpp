#include "model/working/option_scope.h"

#include "model/model.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

constexpr int kTeacherSetScopeByte = 1192;
constexpr int kSubjectIgnoredSetsByte = 163;
enum Scope { kAllUnits, kWithGroup, kWithOrdinaryGroup, kChosenSubjects };

bool HasScopedEntry(int unit, int index, int teacher) {
  bool found = false;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (found || e.teacher != teacher || e.subject >= ElementCountOfKind(kSubjects)) return;
    found = !(SubjectRecord(e.subject)[kSubjectIgnoredSetsByte] >> index & 1);
  });
  return found;
}

}  // namespace

int IsUnitInOptionScopeOf(int unit, int set, int teacher) {
  const int index = set - kFirstTeacherSet;
  if (!IsValidUnit(unit) || IsUnitInvalid(unit) || index < 0 || index > 2) return 0;
  switch (Parameters()[kTeacherSetScopeByte] >> (2 * index) & 3) {
    case kAllUnits: return 1;
    case kWithGroup: return (UnitGroupKinds(unit) & (kUnitHasMultipleGroup | kUnitHasOrdinaryGroup)) != 0;
    case kWithOrdinaryGroup: return (UnitGroupKinds(unit) & kUnitHasOrdinaryGroup) != 0;
    default: return HasScopedEntry(unit, index, teacher) ? 1 : 0;
  }
}

}  // namespace model
