// Whether a field applies now: some fields mean nothing in the school as it
// is (no incompatible hours defined, one shift only) or in the
// single-element data window.
#include "editors/field_availability.h"

#include <algorithm>
#include <iterator>

#include "editors/data_window_host.h"
#include "model/model.h"

namespace editors {
namespace {

constexpr int kGroupIncompatibleHours = 41;
constexpr int kTeacherIncompatibleHours = 77;
constexpr int kPeriodTypes = 80;
constexpr int kGroupSetsBit = 1;
constexpr int kTeacherSetsBit = 4;
constexpr int kPeriodTypesBit = 8;
constexpr int kOutsideSingleElementWindow[] = {43, 45, 46, 66, 67, 74, 112};
constexpr int kTwoShiftsOnly[] = {78, 87, 91, 92, 96, 97, 98, 99, 101};

}  // namespace

bool IsFieldUnavailable(int /*kind*/, int code) {
  const int options = model::DayTables().periodSetFlags;
  if (code == kGroupIncompatibleHours) return (options & kGroupSetsBit) == 0;
  if (code == kTeacherIncompatibleHours) return (options & kTeacherSetsBit) == 0;
  if (code == kPeriodTypes) return (options & kPeriodTypesBit) == 0;
  if (std::ranges::find(kOutsideSingleElementWindow, code) != std::end(kOutsideSingleElementWindow)) {
    return DataWindow().CurrentFieldEditTarget().singleElement;
  }
  if (std::ranges::find(kTwoShiftsOnly, code) != std::end(kTwoShiftsOnly)) return model::DayTables().dayHalfCount < 2;
  return false;
}

}  // namespace editors
