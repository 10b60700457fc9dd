/*
 * Keeps the print background, substitution columns and session map in step with the model when a
 * period is added, deleted or moved. Adding and deleting change the substitution records and
 * session map first, since either may refuse, and rebuild the cell and day tables after the
 * model's period count has changed.
 */
#include "files/period_operations.h"

#include <cstddef>
#include <cstdint>

#include "files/print_settings.h"
#include "files/session_map_layout.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/period_columns.h"
#include "model/records/substitution_periods.h"

namespace files {
namespace {

constexpr std::uint8_t kValidBackground = 128;

std::uint8_t& Background(int day, int p) {
  return PeriodFill(day, p);
}

// Periods p + 1 .. periods - 1 move one period earlier; the last keeps its byte.
void DeletePrintBackgroundPeriod(int p, int periods) {
  for (int day = 0; day < model::kMaxDays; ++day) {
    for (int j = p; j + 1 < periods; ++j) Background(day, j) = Background(day, j + 1);
  }
}

}  // namespace

void InsertPrintBackgroundPeriod(int p, int periods) {
  // In a day already at the maximum there is no column to move into, so the last background byte
  // is overwritten.
  const int last = periods < model::kMaxPeriods ? periods : model::kMaxPeriods - 1;
  for (int day = 0; day < model::kMaxDays; ++day) {
    // Runs downwards so that each byte is read before it is replaced: with p = 2 and 5 periods, 4
    // goes to 5, 3 to 4 and 2 to 3.
    for (int j = last; j > p; --j) Background(day, j) = Background(day, j - 1);
    Background(day, p) = kValidBackground;
  }
}

int InsertOrDeletePeriod(int p, int mode, int kind) {
  // Read before the model's call, which may change the count the background shift needs.
  const int periods = model::PeriodsPerDay();
  const int result = model::InsertOrDeletePeriod(p, mode, kind);
  if (mode == model::kInsertPeriod) InsertPrintBackgroundPeriod(p, periods);
  if (mode == model::kDeletePeriod) DeletePrintBackgroundPeriod(p, periods);
  return result;
}

int DeleteUnusedPeriods(const std::function<bool(int period)>& wanted) {
  int deleted = 0;
  // Deleting p renumbers only the periods above it, which have been visited already.
  for (int p = model::PeriodsPerDay() - 1; p >= 0; --p) {
    const int periods = model::PeriodsPerDay();
    if (periods <= 1 || !wanted(p) || model::InsertOrDeletePeriod(p, model::kCheckPeriod, 0) != 0) continue;
    // The substitution call takes the position just after the column to remove, the session map
    // call the column itself.
    if (model::InsertSubstitutionPeriods(p + 1, -1) == 0 || InsertSessionMapPeriods(p, -1) == 0) break;
    InsertOrDeletePeriod(p, model::kDeletePeriod, 0);
    model::ResizeCellTables(p, periods);
    model::BuildDayTables();
    ++deleted;
  }
  return deleted;
}

bool AppendPeriod() {
  const int old = model::PeriodsPerDay();
  if (model::InsertSubstitutionPeriods(old, 1) == 0) return false;
  if (InsertSessionMapPeriods(old, 1) == 0) {
    // The substitution records count the periods of the day too.
    model::InsertSubstitutionPeriods(old + 1, -1);
    return false;
  }
  const int firstAfternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  // First afternoon numbers count from 1: with 6 periods, 7 means no afternoon and becomes 8, so
  // that the new period 7 stays in the morning. With 5 it is left alone.
  if (old < firstAfternoon) model::SetParameterWord(model::kFirstAfternoonOffset, firstAfternoon + 1);
  model::SetParameterWord(model::kPeriodsOffset, old + 1);
  model::MarkDataModified();
  model::ResizeCellTables(old, old);
  model::BuildDayTables();
  return true;
}

void MovePeriod(int from, int to) {
  MoveSessionMapPeriod(from, to);
  model::MovePeriod(from, to);
}

// The name resolves to the MovePeriod above, so the session map follows each move of the sort.
void SortPeriods() { model::SortPeriods(MovePeriod); }

}  // namespace files
