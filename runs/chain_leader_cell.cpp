#include "runs/chain_leader_cell.h"

#include <array>

#include "model/model.h"
#include "model/working/generation_prep.h"

namespace runs {

int ChainLeaderCellFor(int& unit, int cell) {
  const int leader = model::LeadingUnitOfChain(unit);
  // The members from the leader up to the unit, in the order they stand.
  std::array<int, model::kMaxChainUnits> members{};
  int count = 0;
  int member = leader;
  while (count < model::kMaxChainUnits) {
    members[count++] = member;
    if (member == unit) break;
    member = model::NextUnitInChainUnchecked(member);
    if (member == leader || !model::IsValidUnit(member)) break;
  }
  if (members[count - 1] != unit) return cell;  // the unit is not in the leader's chain
  unit = leader;
  const int periods = model::PeriodsPerDay();
  if (count == 1 || periods <= 0) return cell;
  const int day = cell / periods;
  int period = cell % periods;
  for (int i = count - 1; i > 0; --i) {
    period = model::FindPreviousFreePeriod(period, day, members[i - 1]);
    if (period < 0) return model::kNoCell;
  }
  return day * periods + period;
}

}  // namespace runs
