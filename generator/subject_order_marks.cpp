#include "generator/subject_order_marks.h"

#include <algorithm>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/selection.h"
#include "generator/unit_class_queries.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kWholeOrder = 0x2000;   // "Toda"
constexpr int kHourByHour = 0x4000;   // "Hora a hora"
constexpr int kPlacedAtRunStart = 0x40;  // UnitRunFlags

// The cell at which the chain starts for the entry's unit to stand at the
// cell: the shift's first period when the steps back leave the shift.
int ChainStartCell(const Evaluation& e, const WeekEntry& entry, int cell) {
  const int periods = model::PeriodsPerDay();
  const int period = ChainStartPeriod(e, entry.index, cell / periods, cell % periods);
  return cell - cell % periods + (period >= 0 ? period : ShiftStart(ShiftOf(cell % periods)));
}

// What the group's week holds of the pair, scanned in cell order.
struct OrderScan {
  std::vector<int> balance;  // per cell: the anterior classes less the posterior ones before it
  int lastAnterior = -1;
  int firstPosterior = -1;
  int firstNegative = -1;
};

OrderScan Scan(const Evaluation& e, int group, int anterior, int posterior, bool whole, bool hourByHour) {
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  OrderScan s;
  s.balance.assign(static_cast<std::size_t>(cells), 0);
  int balance = 0;
  bool anteriorToday = false;
  bool posteriorToday = false;
  for (int c = 0; c < cells; ++c) {
    if (c % periods == 0) anteriorToday = posteriorToday = false;
    s.balance[c] = balance;
    const int unit = row[c];
    if (unit <= 0) continue;
    if (e.selection && !(UnitRunFlags(unit) & kPlacedAtRunStart) && IsCellSelected(c)) continue;
    const int subject = FirstClassSubjectOfPair(unit, group, anterior, posterior);
    if (subject == anterior && (whole || hourByHour || !anteriorToday)) {
      anteriorToday = true;
      s.lastAnterior = c;
      if (!whole) ++balance;
    } else if (subject == posterior && whole) {
      if (s.firstPosterior < 0) s.firstPosterior = c;
    } else if (subject == posterior && (hourByHour || !posteriorToday)) {
      posteriorToday = true;
      if (--balance < 0 && s.firstNegative < 0) s.firstNegative = c;
    }
  }
  return s;
}

void MarkFrom(Evaluation& e, int from, int to) {
  for (int c = std::max(from, 0); c < to; ++c) Mark(e, c, kCodeImpossible);
}

}  // namespace

int CountChainSubjectUnits(const Evaluation& e, const WeekEntry& entry, int group) {
  int count = 0;
  for (int k = 0; k < e.chainLength; ++k) {
    if (k == entry.index && count > 0) return 0;
    if (FirstClassSubjectOfPair(e.chain[k], group, entry.subject, entry.subject) >= 0) ++count;
  }
  return count;
}

void SubjectOrderCodes(Evaluation& e, const WeekEntry& entry, int group, int anterior, int posterior, bool anteriorPlaced,
                       int count) {
  if (GroupFirstExtraRow(group) != 0 || (model::GetSubjectField158(anterior) & 0xFFF) != posterior + 1) return;
  const int word = model::GetSubjectField158(anterior);
  // The selected-cells form knows only the rules class by class and hour by hour.
  const bool whole = (word & kWholeOrder) && !e.selection;
  const bool hourByHour = (word & kHourByHour) != 0;
  const OrderScan s = Scan(e, group, anterior, posterior, whole, hourByHour);
  const int cells = model::Working().cellsPerWeek;
  if (whole) {
    if (anteriorPlaced) {
      if (s.firstPosterior >= 0) MarkFrom(e, s.firstPosterior, cells);
    } else {
      MarkFrom(e, 0, s.lastAnterior);
    }
    return;
  }
  if (anteriorPlaced) {
    if (s.firstNegative >= 0) MarkFrom(e, ChainStartCell(e, entry, s.firstNegative), cells);
    return;
  }
  // A posterior at c needs the anterior classes ahead of it up to the last one.
  for (int c = 0; c <= s.lastAnterior; ++c) {
    int required = 1;
    for (int x = c; x <= s.lastAnterior; ++x) {
      if (s.balance[x] < required) {
        Mark(e, ChainStartCell(e, entry, c), kCodeImpossible);
        break;
      }
      if (hourByHour && required < count) ++required;
    }
  }
}

}  // namespace generator
