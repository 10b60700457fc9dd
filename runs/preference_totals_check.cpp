/*
 * Compares the availability grids of teachers and groups cell by cell and stops at the first cell
 * where the unmarked groups outnumber the unmarked teachers.
 */
#include "runs/preference_totals_check.h"

#include "model/model.h"

namespace runs {
namespace {

constexpr int kBlank = 0;

// The elements of the kind without a mark at the cell.
int AvailableAt(int kind, int first, int day, int period) {
  int n = 0;
  for (int e = first; e < model::ElementCountOfKind(kind); ++e) {
    if (model::IsFictitiousElement(kind, e) != 0) continue;
    n += model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, e)), day, period) == kBlank;
  }
  return n;
}

}  // namespace

bool CellsShortOfTeachers() {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      // Teachers are counted from element 1 and groups from 0. Equal counts pass: 5 teachers for 5
      // groups is no shortage.
      if (AvailableAt(model::kTeachers, 1, d, p) < AvailableAt(model::kGroups, 0, d, p)) return true;
    }
  }
  return false;
}

}  // namespace runs
