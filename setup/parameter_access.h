#pragma once
// Short reads and writes of the parameter block that the set-up's pages and
// tools make over and over: the size of the week, the block itself, its
// numbered words, and whether any period carries an hour type.
#include <cstdint>

#include "model/records/parameter_block.h"

namespace setup {

// The hour types a period can carry (1 to 8; 0 none).
constexpr int kHourTypes = 8;
// The shown period count of the model header that shows every period.
constexpr int kAllPeriodsShown = 48;

inline int Periods() { return model::PeriodsPerDay(); }
inline int Days() { return model::DayCount(); }
inline std::uint8_t* Block() { return model::Parameters(); }

// Word n of the block (its bytes 2n and 2n + 1), signed and unsigned.
inline int Word(int n) { return model::ParameterWord(2 * n); }
inline int UnsignedWord(int n) { return model::ParameterWord(2 * n) & 0xFFFF; }
inline void SetWord(int n, int value) { model::SetParameterWord(2 * n, value); }

// Whether any period has an hour type.
inline bool AnyHourType() {
  for (int p = 0; p < Periods(); ++p) {
    if (Block()[model::kPeriodOptionOffset + p] != 0) return true;
  }
  return false;
}

}  // namespace setup
