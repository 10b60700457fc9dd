/*
 * Derives two flags from the parameters and the subject records and stores them where the views
 * and totals read them. Both are computed afresh from the data, so they must be refreshed after it
 * changes.
 */
#include "model/records/data_flags.h"

#include <cstdint>

#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/element_totals.h"
#include "model/records/elements.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

constexpr int kPlainModuleValue = 7;  // "1": one hour per class

bool SomeSubjectHasModuleValue() {
  // One differing subject is enough; with no subjects the answer is false.
  for (int s = 0; s < ElementCountOfKind(kSubjects); ++s) {
    if (SubjectCategoryRaw(SubjectRecord(s)) != kPlainModuleValue) return true;
  }
  return false;
}

}  // namespace

int RecomputePeriodFlag() {
  DerivedDayTables& t = Model().dayTables;
  const int periods = PeriodsPerDay();
  t.periodFlag = 0;
  for (int p = 0; p < periods && p < kMaxPeriods; ++p) {
    // The stored byte is read as signed, so 0x80 to 0xFF count as negative.
    if (static_cast<std::int8_t>(Parameters()[kPeriodValuesOffset + p]) < 0) t.periodFlag = 1;
  }
  const ModelNotifications& n = Model().notifications;
  // The listener is called on every recomputation, even when the flag keeps its value.
  if (n.periodFlagChanged) n.periodFlagChanged(t.periodFlag != 0);
  return t.periodFlag;
}

int UpdateDataFlags() {
  RecomputePeriodFlag();
  ElementTotalsOptions().byCategory = SomeSubjectHasModuleValue();
  return ElementTotalsOptions().byCategory ? 1 : 0;
}

}  // namespace model
