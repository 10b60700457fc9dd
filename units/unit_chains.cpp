#include "units/unit_chains.h"

#include "model/model.h"

namespace units {
namespace {

constexpr int kChangedMark = 0x0200;  // relation record word 0 bit 9
constexpr int kModifiedData = 0x3FB;
constexpr int kLastMark = 0x8000;
constexpr int kClearWalk = 49;

}  // namespace

void MarkUnitChanged(int unit) {
  if (!model::IsValidUnit(unit)) return;
  const model::Words record = model::UnitRelationRecordAt(unit);
  model::SetWordAt(record, 0, model::WordAt(record, 0) | kChangedMark);
  model::Model().modifiedFlags |= kModifiedData;
}

int ClearChainLastMarks(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  int member = unit;
  for (int i = 0; i < kClearWalk; ++i) {
    MarkUnitChanged(member);
    const model::Words record = model::UnitRelationRecordAt(member);
    const int link = model::WordAt(record, 1);
    model::SetWordAt(record, 1, link & ~kLastMark);
    member = link & ~kLastMark;
    if (member == unit) return unit;
    if (!model::IsValidUnit(member)) return kClearWalk;
  }
  return kClearWalk;
}

}  // namespace units
