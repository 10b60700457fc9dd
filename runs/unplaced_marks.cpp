/*
 * Keeps one bit per unit in its relation record and counts the writes, so that a caller can
 * compare two counts instead of scanning the marks. Single changes go through SetMark, while the
 * bulk setter hands the whole table to the model and counts as one write.
 */
#include "runs/unplaced_marks.h"

#include "model/model.h"

namespace runs {
namespace {

constexpr int kUnplacedMark = 0x0100;

std::uint64_t writes = 0;

bool InRange(int unit) { return unit >= 1 && unit <= model::UnitCount(); }

void SetMark(int unit, bool on) {
  if (!InRange(unit)) return;
  // Counted even when the bit already had that value, so a higher count does not prove a change; a
  // number out of range is not counted.
  ++writes;
  const model::Words record = model::UnitRelationRecordAt(unit);
  const int word = model::WordAt(record, 0);
  model::SetWordAt(record, 0, on ? word | kUnplacedMark : word & ~kUnplacedMark);
}

}  // namespace

bool HasUnplacedMark(int unit) {
  return InRange(unit) && (model::WordAt(model::UnitRelationRecordAt(unit), 0) & kUnplacedMark) != 0;
}

void SetUnplacedMark(int unit) { SetMark(unit, true); }
void ClearUnplacedMark(int unit) { SetMark(unit, false); }

int SetUnplacedMarksWhere(const std::vector<std::uint8_t>& marked) {
  ++writes;
  return model::SetUnitRelationBits(kUnplacedMark, marked);
}

void ClearUnplacedMarksOfValidUnits() {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) == 0) ClearUnplacedMark(unit);
  }
}

void ClearUnplacedMarksOfPlacedUnits() {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsPlacedHeader(model::WordAt(model::UnitEntryListAt(unit), 0))) ClearUnplacedMark(unit);
  }
}

std::uint64_t UnplacedMarkWrites() { return writes; }

}  // namespace runs
