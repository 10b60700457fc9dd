#include "runs/chain_leader_cell.h"

#include <array>

#include "model/model.h"
#include "model/working/generation_prep.h"

namespace runs {

namespace {

constexpr int kNotReached = -2;

// The period at which `start` must stand so that `unit`, reached from it
// along the chain links, stands at the period; -1 when a step back finds no
// period, kNotReached when the links do not lead from start to the unit.
int PeriodFromStart(int start, int unit, int period, int day) {
  std::array<int, model::kMaxChainUnits> members{};
  int count = 0;
  int member = start;
  while (count < model::kMaxChainUnits) {
    members[count++] = member;
    if (member == unit) break;
    member = model::NextUnitInChainUnchecked(member);
    if (member == start || !model::IsValidUnit(member)) break;
  }
  if (members[count - 1] != unit) return kNotReached;
  for (int i = count - 1; i > 0 && period >= 0; --i) period = model::FindPreviousFreePeriod(period, day, members[i - 1]);
  return period;
}

}  // namespace

int ChainLeaderCellFor(int& unit, int cell) {
  const int leader = model::LeadingUnitOfChain(unit);
  const int periods = model::PeriodsPerDay();
  if (periods <= 0) return cell;
  const int day = cell / periods;
  const int period = PeriodFromStart(leader, unit, cell % periods, day);
  if (period == kNotReached) return cell;  // the unit is not in the leader's chain
  unit = leader;
  return period < 0 ? model::kNoCell : day * periods + period;
}

int LeaderPeriodForChainMember(int& member, int period, int day, int unit) {
  member = model::LeadingUnitOfChain(member);
  const int found = PeriodFromStart(member, unit, period, day);
  return found == kNotReached ? -1 : found;
}

}  // namespace runs
