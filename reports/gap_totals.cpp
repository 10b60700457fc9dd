/*
 * Counts the classified cells of the week into one static set of tables that the window and the
 * print read. BuildGapTotals first builds the placement tables the classification works on, sends
 * the elements of the three kinds through CountElement and CountCell, and then frees the placement
 * tables again. The counts stay until FreeTotalsTables, and an empty grid tells the readers that
 * there is nothing to show.
 */
#include "reports/gap_totals.h"

#include "generator/generator.h"
#include "model/model.h"
#include "reports/preference_totals.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"

namespace reports {
namespace {

constexpr int kStrGapTotalsLabels = 662;  // "GrAuPrClaHueLímTotales"
constexpr int kGapsColumn = 1;
constexpr int kLimitsColumn = 2;
constexpr int kTeacherKind = 2;
constexpr char kBreakPeriodMark = '-';

GapTotals& Tables() {
  static GapTotals tables;
  return tables;
}

// The column a classified cell counts in; -1 for none.
int ColumnOfCell(int code) {
  if (code < 0) return -1;
  // Codes 0 and 1 are the column itself and higher ones share the last column, so 2 and 5 both
  // count as limits.
  return code <= kGapsColumn ? code : kLimitsColumn;
}

bool IsBreakPeriod(int period) { return model::Parameters()[model::kPeriodLabel2Offset + period] == kBreakPeriodMark; }

void CountCell(GapTotals& t, int kind, int column, int day, int period) {
  // The index must match GapTotals::At: kind 2, column 1, day 3, period 5 gives ((2 * 3 + 1) * 7 +
  // 3) * 48 + 5 = 2501.
  std::int16_t& cell = t.grid[static_cast<std::size_t>(((kind * kGapColumns + column) * 7 + day) * 48 + period)];
  ++cell;
  ++t.byPeriod[static_cast<std::size_t>((kind * kGapColumns + column) * 49 + period)];
  ++t.byPeriod[static_cast<std::size_t>((kind * kGapColumns + column) * 49 + kWeekTotal)];
  // Counts only grow during a build, so comparing after each increment leaves the largest final
  // count here.
  if (kind == kTeacherKind && column == kGapsColumn && cell > t.maxTeacherGap) t.maxTeacherGap = cell;
}

void CountElement(GapTotals& t, int kind, int element) {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      const int column = ColumnOfCell(model::ClassifyFreeCell(d, p, kind + 1, element, 0));
      // A period marked as a break is skipped for the teachers' gaps alone; their classes and
      // limits there still count.
      if (column < 0 || (kind == kTeacherKind && column == kGapsColumn && IsBreakPeriod(p))) continue;
      CountCell(t, kind, column, d, p);
    }
  }
}

}  // namespace

const GapTotals& GapTotalsTables() { return Tables(); }

std::string GapTotalsLabel(int from, int count) {
  const std::string all = services::LoadResString(kStrGapTotalsLabels);
  // The skipped code points are measured in bytes before the cut, because "í" takes two bytes in
  // UTF-8. From 15, count 7 gives "Totales".
  return services::FirstCodePoints(all.substr(services::FirstCodePoints(all, from).size()), count);
}

bool BuildGapTotals() {
  GapTotals& t = Tables();
  t.grid.assign(static_cast<std::size_t>(kGapKinds * kGapColumns * 7 * 48), 0);
  t.byPeriod.assign(static_cast<std::size_t>(kGapKinds * kGapColumns * 49), 0);
  t.maxTeacherGap = -1;
  // On failure the partly built tables are released and the grid just assigned is emptied, so the
  // window and the print find nothing to draw.
  if (model::BuildPlacementTables(1, 0) != 0) {
    model::FreeBaseTables(true);
    model::FreePlacementTables();
    FreeTotalsTables();
    return false;
  }
  for (int kind = 0; kind < kGapKinds; ++kind) {
    // Element 0 is counted for groups only; rooms and teachers start at 1.
    const int first = kind == 0 ? 0 : 1;
    for (int e = first; e < model::ElementCountOfKind(kind + 1); ++e) CountElement(t, kind, e);
  }
  generator::RefreshGapTotals();
  // The statistics stay for the window and its print once the tables go.
  const model::GapScoreboard statistics = model::Working().placement.gapScoreboard;
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  model::Working().placement.gapScoreboard = statistics;
  return true;
}

void FreeTotalsTables() {
  FreePreferenceTotals();
  GapTotals& t = Tables();
  t.grid.clear();
  t.byPeriod.clear();
  t.maxTeacherGap = -1;
}

}  // namespace reports
