#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/run_state.h"

namespace generator {
namespace {

bool MayBeDisplaced(const Evaluation& e, int occupant) {
  if (IsUnitKept(occupant)) return false;
  if ((e.options & kOptionKeepStepUnplaced) && IsChainUnplacedAtStepStart(occupant)) return false;
  return !((e.options & kOptionKeepProtected) && (UnitPlacingFlags(occupant) & 0x80));
}

}  // namespace

void Displace(Evaluation& e, int cell, int occupant, int code) {
  if (!MayBeDisplaced(e, occupant)) {
    Refuse(e, cell);
    return;
  }
  e.codes[cell] |= static_cast<std::uint8_t>(code);
  std::uint16_t* list = Placement().cellDisplacementList.data() + cell * model::kDisplacementSlots;
  for (int i = 0; i < model::kDisplacementSlots; ++i) {
    if (list[i] == occupant) return;
    if (list[i] == 0) {
      list[i] = static_cast<std::uint16_t>(occupant);
      break;
    }
  }
  Placement().cellDisplacementWeight[cell] += UnitWeight(occupant);
}

void NeedCapacity(Evaluation& e, int cell) {
  e.codes[cell] |= kCodeRoomOrGroup;
  Placement().cellDisplacementWeight[cell] += 2;
}

}  // namespace generator
