// Fill codes of the cells of a printed timetable.
#include "print/timetable_fills.h"

#include <cstddef>

namespace print {
namespace {

// Identities -6 .. 0 hold the codes 0 .. 6 before the cells.
constexpr int kFixedFillIdentities = 7;

}  // namespace

// A negative cell count is taken as zero, so the slots of the fixed identities exist in any case
// and Reset can fill them.
TimetableFillCodes::TimetableFillCodes(int cells)
    : slots_(static_cast<std::size_t>(kFixedFillIdentities + (cells > 0 ? cells : 0))) {
  Reset();
}

void TimetableFillCodes::Reset() {
  for (Slot& slot : slots_) slot = Slot{};
  for (int code = 0; code < kFixedFillIdentities; ++code) {
    // Code 0 gets identity -6, code 2 gets -4 and code 6 gets 0, so a free cell with mark 1
    // (identity -1) finds code 5.
    slots_[static_cast<std::size_t>(code)] = Slot{code, code - (kFixedFillIdentities - 1)};
  }
  nextRotating_ = kFirstRotatingFill;
}

int TimetableFillCodes::AssignByIdentity(int cell, int identity) {
  // The fixed slots come first, so their codes win over those of cells.
  for (const Slot& slot : slots_) {
    if (slot.code != kNoFill && slot.identity == identity) {
      Assign(cell, slot.code, identity);
      return slot.code;
    }
  }
  const int code = nextRotating_;
  // After 63 the codes start again at 8, so the 57th new content shares a fill with the first.
  nextRotating_ = code == kLastRotatingFill ? kFirstRotatingFill : code + 1;
  Assign(cell, code, identity);
  return code;
}

void TimetableFillCodes::Assign(int cell, int code, int identity) {
  const std::size_t at = static_cast<std::size_t>(kFixedFillIdentities + cell);
  // Cell -1 would land on slot 6, a fixed one; the test for a negative cell keeps such a call from
  // overwriting it.
  if (cell < 0 || at >= slots_.size()) return;
  slots_[at] = Slot{code, identity};
}

int TimetableFillCodes::Code(int cell) const {
  const std::size_t at = static_cast<std::size_t>(kFixedFillIdentities + cell);
  return cell < 0 || at >= slots_.size() ? kNoFill : slots_[at].code;
}

}  // namespace print
