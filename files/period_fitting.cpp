/*
 * Makes the week large enough for the placed units and substitutions, then brings the tables laid
 * out by period into line with it. The need is collected from the data first, while the
 * substitution records still have their old width. The parameters are changed next, and the
 * substitution columns and session map are fitted last, because they follow the final values.
 */
#include "files/period_fitting.h"

#include <algorithm>

#include "files/session_map_layout.h"
#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/records/substitution_periods.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrPeriodsRaised = 4582;
constexpr int kStrDaysRaised = 4581;
constexpr int kStrSubstitutionsCorrected = 4583;
constexpr int kSubstitutionFixedWords = 3;
constexpr int kWeekdayShift = 12;

// Both are counts, one above the highest number found, since days and periods count from 0; 0
// means that no data asks for any.
struct Needed {
  int days = 0;
  int periods = 0;
};

void AddPlacedUnits(Needed& needed) {
  for (int u = 1; u <= model::UnitCount(); ++u) {
    const int word = model::WordAt(model::UnitEntryListAt(u), 0);
    if (!model::IsPlacedHeader(word)) continue;
    const int placement = model::PlacementOfHeader(word);
    needed.days = std::max(needed.days, model::DayOfPlacement(placement) + 1);
    needed.periods = std::max(needed.periods, model::PeriodOfPlacement(placement) + 1);
  }
}

// A substitution record holds three words (the weekday of its date in the
// high bits of the first), then one word per period: its weekday and a
// period with a substitute in it are what the record needs.
void AddSubstitutions(Needed& needed) {
  const auto& header = model::Model().substitutionHeader;
  const int periods = services::ReadI32(header.data() + model::kSubstitutionPeriodsOffset);
  const int records = services::ReadI32(header.data() + model::kSubstitutionRecordCountOffset);
  if (periods <= 0 || periods > model::kMaxPeriods || records <= 0) return;
  const std::int64_t size = model::SubstitutionRecordSize(periods);
  const std::uint8_t* data = model::TableData(model::kSubstitutionRecordTable);
  const std::int64_t capacity = model::TableCapacity(model::kSubstitutionRecordTable);
  // The stored record count is not enough as a limit: a record is read only if it lies wholly
  // within the table's capacity.
  for (std::int64_t r = 0; r < records && (r + 1) * size <= capacity; ++r) {
    const std::uint8_t* record = data + r * size;
    // The top four bits of the word are the weekday: 0x3045 gives 3, which needs 4 days.
    const int weekday = services::ReadU16(record) >> kWeekdayShift;
    if (weekday < model::kMaxDays) needed.days = std::max(needed.days, weekday + 1);
    // Going backwards, the first nonzero word is the last period in use, so the rest can be
    // skipped. With the words 0, 5, 0, 7, 0, 0 it stops at p = 3 and needs 4 periods.
    for (int p = periods - 1; p >= 0; --p) {
      if (services::ReadU16(record + 2 * (kSubstitutionFixedWords + p)) != 0) {
        needed.periods = std::max(needed.periods, p + 1);
        break;
      }
    }
  }
}

}  // namespace

void FitSubstitutionPeriods() {
  const auto& header = model::Model().substitutionHeader;
  const int kept = services::ReadI32(header.data() + model::kSubstitutionPeriodsOffset);
  const int periods = model::ParameterWord(model::kPeriodsOffset);
  if (kept == periods) return;
  if (services::ReadI32(header.data() + model::kSubstitutionRecordCountOffset) > 0) {
    services::ShowErrorById(kStrSubstitutionsCorrected);
  }
  // Columns change at the end of the day: from 6 to 8 periods the call is (6, 2), from 8 to 6 it
  // is (8, -2).
  model::InsertSubstitutionPeriods(kept, periods - kept);
}

void FitDaysAndPeriodsToData(int mapDays, int mapPeriods) {
  Needed needed;
  AddPlacedUnits(needed);
  AddSubstitutions(needed);
  needed.days = std::min(needed.days, model::kMaxDays);
  needed.periods = std::min(needed.periods, model::kMaxPeriods);
  // The periods win over the days when both do not fit. They cannot be 0 here, as the product is
  // above the limit, and rounding down keeps the new product within it.
  if (needed.days * needed.periods > model::kMaxCells) needed.days = model::kMaxCells / needed.periods;
  int days = model::ParameterWord(model::kDaysOffset);
  int periods = model::ParameterWord(model::kPeriodsOffset);
  if (periods < needed.periods || needed.periods * days > model::kMaxCells) {
    periods = needed.periods;
    model::SetParameterWord(model::kPeriodsOffset, periods);
    model::MarkDataModified();
    services::ShowErrorById(kStrPeriodsRaised);
  }
  if (days < needed.days) {
    services::ShowErrorById(kStrDaysRaised);
    days = needed.days;
    model::SetParameterWord(model::kDaysOffset, days);
    model::MarkDataModified();
  }
  // Raising the days can push the existing periods over the cell limit. Both then fall back to the
  // needed values, whose product was limited above; the test for 0 keeps an empty need from being
  // stored as the week.
  if (days * periods > model::kMaxCells && needed.periods > 0) {
    model::SetParameterWord(model::kPeriodsOffset, needed.periods);
    model::SetParameterWord(model::kDaysOffset, needed.days);
    model::MarkDataModified();
  }
  FitSubstitutionPeriods();
  FitSessionMapToWeek(mapDays, mapPeriods);
}

}  // namespace files
