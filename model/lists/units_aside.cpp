#include "model/lists/units_aside.h"

#include <new>

#include "model/lists/entry_lists.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kEmptyListBytes = 2;

int& SetAsideDepth() {
  static int depth = 0;
  return depth;
}

}  // namespace

bool UnitsAreSetAside() { return SetAsideDepth() > 0; }

UnitsSetAside::UnitsSetAside() {
  ModelState& m = Model();
  try {
    std::vector<std::uint8_t> emptyEntries(kEmptyListBytes, 0xFF);
    std::vector<std::uint8_t> emptyRelations(kEmptyListBytes, 0xFF);
    std::vector<std::uint8_t> noBlocks(m.generatingBlockMap.size(), 0);
    units_ = UnitCount();
    modifiedFlags_ = m.modifiedFlags;
    entries_.swap(m.registry.tables[kUnitTable]);
    relations_.swap(m.registry.tables[kUnitRelationTable]);
    generatingBlocks_.swap(m.generatingBlockMap);
    m.registry.tables[kUnitTable].swap(emptyEntries);
    m.registry.tables[kUnitRelationTable].swap(emptyRelations);
    m.generatingBlockMap.swap(noBlocks);
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return;
  }
  SetElementCount(kCountUnits, 0);
  RebuildUnitIndex();
  ready_ = true;
  ++SetAsideDepth();
}

UnitsSetAside::~UnitsSetAside() {
  if (!ready_) return;
  --SetAsideDepth();
  // Swaps only: nothing here needs memory, so the units always come back.
  ModelState& m = Model();
  m.registry.tables[kUnitTable].swap(entries_);
  m.registry.tables[kUnitRelationTable].swap(relations_);
  m.generatingBlockMap.swap(generatingBlocks_);
  SetElementCount(kCountUnits, units_);
  m.modifiedFlags = modifiedFlags_;
  // The offsets of the set-aside units must not outlive a failed rebuild
  // (after its message): with none, the next reading of a unit builds them
  // again.
  if (RebuildUnitIndex() == nullptr) {
    m.offsets.unitEntries.clear();
    m.offsets.unitRelations.clear();
  }
}

}  // namespace model
