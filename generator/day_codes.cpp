#include "generator/day_codes.h"

#include "generator/chain_walk.h"
#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "model/model.h"

namespace generator {

void DayDistributionCodes(int unit, std::array<std::uint8_t, 8>& dayCodes) {
  dayCodes.fill(0);
  const int periods = model::PeriodsPerDay();
  ForEachChainUnit(unit, [&](int member) {
    const int n = model::CountUnitRelations(member);
    const model::ConstWords words = model::GetUnitRelationWords(member);
    for (int i = 1; i <= n; ++i) {
      const int related = model::WordAt(words, i) & 0x7FFF;
      if (!model::IsValidUnit(related) || model::AreUnitsInSameChain(unit, related) || related == unit) continue;
      ForEachChainUnit(related, [&](int r) {
        const int cell = UnitCell(r);
        if (cell == model::kNoCell || periods == 0 || cell / periods >= 8) return;
        dayCodes[cell / periods] |= IsUnitKept(r) ? kCodeImpossible : kCodeRoomOrGroup;
      });
    }
  });
}

}  // namespace generator
