// Counting the elements that use a field: those whose value differs from
// the one that leaves the field unused.
#include "model/fields/field_codes.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/teacher_conditions.h"

namespace model {
namespace {

constexpr int kNoValue = -1;

// The field's value in the record, kNoValue for a field not counted here.
int CountedValue(int kind, Record r, int code) {
  switch (code) {
    case 24: return kind == kSubjects ? (KindFlag(r, kInseparableBreaksBit) ? 1 : 0) : kNoValue;
    case 26: return kind == kSubjects ? SubjectDifficulty(r) : kNoValue;
    case 42: return kind == kGroups ? *MaxRepetitionByte(r) & 0x3F : kNoValue;
    case 47: return kind == kGroups ? *GroupDistanceByte(r) & 0x3F : kNoValue;
    default: return kind == kTeachers ? ConditionValueByLetter(r, code, -1) : kNoValue;
  }
}

}  // namespace

int MarkElementsByCriterion(int kind, int code) {
  const int neutral = code == 24 ? 0 : ConditionNeutralValue(code);
  if (neutral < 0) return 0;
  int count = 0;
  for (int e = 0; e < ElementCountOfKind(kind); ++e) {
    const int value = CountedValue(kind, ElementRecordAt(kind, e), code);
    if (value != kNoValue && value != neutral) ++count;
  }
  return count;
}

}  // namespace model
