/*
 * Prices the free periods a chain leaves on either side of it and keeps two running allowances per
 * element. The limit test, the spending and the giving back all price through CountHoleCosts, so a
 * return matches its spending only if the free runs, cells and length are the same both times.
 */
#include "generator/odd_gaps.h"

#include "generator/condition_account.h"
#include "generator/engine_tables.h"
#include "model/model.h"
#include "model/working/recount.h"

namespace generator {
namespace {

constexpr int kSinglesBit = 19;  // "HuDo "
constexpr int kOddBit = 20;      // "HuImp"

// The names cross here: single periods are kept in elementOddRuns, odd runs in elementRunBalance.
std::int16_t& Singles(int kind, int element) { return Base().elementOddRuns[kind][element]; }
std::int16_t& OddRuns(int kind, int element) { return Base().elementRunBalance[kind][element]; }

}  // namespace

HoleCosts CountHoleCosts(int kind, int element, int firstCell, int lastCell, int length) {
  const int d = model::CountFreeRunBefore(kind, element, firstCell);
  const int e = model::CountFreeRunAfter(kind, element, lastCell);
  // A one-period chain with free time beside it counts as a single too: runs of 1 and 1 around
  // length 1 give 3.
  const int singles = (d == 1) + (e == 1) + (length == 1 && d + e > 0);
  const bool odd = (d + e) % 2 == 1;
  // Costs 2 when both runs are odd, or when one is odd and the length is odd: runs 2 and 1 cost 2
  // at length 1, nothing at length 2.
  return {singles, (odd && length % 2 == 1) || (!odd && d % 2 == 1) ? 2 : 0};
}

int BreaksOddGapLimits(int kind, int element, int firstCell, int lastCell, int length) {
  const HoleCosts c = CountHoleCosts(kind, element, firstCell, lastCell, length);
  const int singles = At(Base().elementOddRuns[kind], element);
  const int runs = At(Base().elementRunBalance[kind], element);
  // A zero cost passes even if the allowance is already negative.
  return (c.singles > 0 && singles - c.singles < 0) || (c.odd > 0 && runs < c.odd) ? 1 : 0;
}

std::uint32_t ConsumeHoleAllowance(int kind, int element, int firstCell, int lastCell, int length) {
  const HoleCosts c = CountHoleCosts(kind, element, firstCell, lastCell, length);
  std::int16_t& singles = Singles(kind, element);
  std::int16_t& odd = OddRuns(kind, element);
  singles = static_cast<std::int16_t>(singles - c.singles);
  odd = static_cast<std::int16_t>(odd - c.odd);
  std::uint32_t broken = 0;
  // Tests the balance after spending, so an allowance already below 0 is reported even at zero
  // cost. The negative value stays stored for ReturnHoleAllowance to raise again.
  for (const auto& [left, bit] : {std::pair{singles, kSinglesBit}, std::pair{odd, kOddBit}}) {
    if (left >= 0) continue;
    broken |= 1u | 1u << bit;
    RecordConditionElement(bit, kind, element);
  }
  return broken;
}

void ReturnHoleAllowance(int kind, int element, int firstCell, int lastCell, int length) {
  const HoleCosts c = CountHoleCosts(kind, element, firstCell, lastCell, length);
  Singles(kind, element) = static_cast<std::int16_t>(Singles(kind, element) + c.singles);
  OddRuns(kind, element) = static_cast<std::int16_t>(OddRuns(kind, element) + c.odd);
}

}  // namespace generator
