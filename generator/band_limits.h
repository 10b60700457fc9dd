#pragma once
// The staggering ("escalonamiento") limits of a subject: at most so many of
// its classes (or days with a class) inside a band of periods of a staggering
// column, or inside a staggering band set of cells of the week.
#include <array>
#include <cstdint>
#include <vector>

#include "model/records/parameter_block.h"

namespace generator {

// The subject's classes already placed: per period 8 bytes (classes per day,
// byte 7 the period's total) and a mark per cell holding such a class.
struct RelatedClasses {
  std::array<std::uint8_t, 8 * model::kMaxPeriods> perPeriod{};
  std::array<std::uint8_t, 8 * model::kMaxPeriods> cells{};
  void Add(int cell);
};

// A band of a staggering column: the periods first .. end - 1 of every day
// and the most classes (or days) the subject may have in them.
struct PeriodBand {
  int first = 0;
  int end = 0;
  int limit = 0;
};
// The bands of staggering column b (0..7), in period order.
std::vector<PeriodBand> ColumnBands(int column);
// The limits of staggering column b apply to the unit at the run's level.
bool ColumnApplies(int column, int unit);

// BandLimitCodes: ORs `code` into the cells where the unit (with the chain
// positions `positions` marks, bit i for chain unit i) would pass a limit of
// a column of `columns` or a band set of `sets`; with `dayRelations` only the
// columns and sets that apply also there (mode bit 6). With a code of 3 or
// less each marked cell's weight grows by 2.
void BandLimitCodes(int columns, int sets, int unit, int chainOthers, std::uint8_t* codes, std::uint64_t positions,
                    bool dayRelations, std::uint8_t code, const RelatedClasses& related);

}  // namespace generator
