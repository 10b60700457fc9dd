/*
 * Reads and writes the period tables inside the parameter block, a flat run of bytes addressed by
 * offsets. Single-entry functions check their indexes and ignore a write or return a fixed value
 * when out of range; NonSimultaneousRow leaves that check to its caller. The reset functions
 * restore the defaults of periods and also touch the model header.
 */
#include "model/records/parameter_block.h"

#include <algorithm>
#include <cstring>

#include "services/byte_fields.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"

namespace model {

void SetParameterWord(int offset, int value) {
  // Both bytes of the word must lie inside the block, otherwise nothing is written.
  if (offset < 0 || offset + 2 > kParameterBlockSize) return;
  services::WriteU16(Parameters() + offset, value);
}

// Looks only at the block passed in, not at the model's. The product is checked as well because
// each number can be in range while the week is too large: 7 days of 36 periods make 252 cells and
// pass, 37 make 259 and fail.
bool WeekShapeValid(const std::uint8_t* parameterBlock) {
  const int days = services::ReadI16(parameterBlock + kDaysOffset);
  const int periods = services::ReadI16(parameterBlock + kPeriodsOffset);
  return days >= 1 && days <= kMaxDays && periods >= 1 && periods <= kMaxPeriods && days * periods <= kMaxCells;
}

void SetCellTableEntry(int day, int period, int value) {
  if (IsGridCell(day, period)) services::WriteU16(CellTableWord(day, period, 0), value);
}

int CellEndEntry(int day, int period) {
  if (!IsGridCell(day, period)) return 0;
  return services::ReadI16(CellTableWord(day, period, 1));
}

const std::uint8_t* NonSimultaneousRow(int period) {
  // Each row takes 128 bytes, so period 3 starts at 1194 + 384 = 1578.
  return Parameters() + kNonSimultaneousOffset + 2 * kNonSimultaneousRow * period;
}

int NonSimultaneousEntry(int period, int index) {
  // An index out of range gives the same -1 as an empty entry, so callers need only one test.
  if (period < 0 || period >= kMaxPeriods || index < 0 || index >= kNonSimultaneousRow) return -1;
  return services::ReadI16(NonSimultaneousRow(period) + 2 * index);
}

void SetNonSimultaneousEntry(int period, int index, int value) {
  if (period < 0 || period >= kMaxPeriods || index < 0 || index >= kNonSimultaneousRow) return;
  services::WriteU16(Parameters() + kNonSimultaneousOffset + 2 * (kNonSimultaneousRow * period + index), value);
}

char DefaultPeriodLabel(int period) {
  // Index 8 gives '9', 9 gives 'A', 34 gives 'Z', 35 gives 'a' and 47 gives 'm'.
  if (period < 9) return static_cast<char>('1' + period);
  if (period < 35) return static_cast<char>('A' + period - 9);
  return static_cast<char>('a' + period - 35);
}

// Defaults of one period p: header byte, eight settings, minutes, labels,
// option byte and both cell tables of every day.
static void ResetPeriod(int p) {
  std::uint8_t* block = Parameters();
  // The header byte starts out as the period's own number.
  Model().header[kPerPeriodBytesOffset + p] = static_cast<std::uint8_t>(p);
  std::memset(block + kPeriodSettingsOffset + 8 * p, 7, 8);
  services::WriteU16(block + kPeriodStartOffset + 2 * p, 0);
  services::WriteU16(block + kPeriodEndOffset + 2 * p, 0);
  block[kPeriodLabelOffset + p] = static_cast<std::uint8_t>(DefaultPeriodLabel(p));
  block[kPeriodLabel2Offset + p] = static_cast<std::uint8_t>(DefaultPeriodLabel(p));
  block[kPeriodOptionOffset + p] = 0;
  for (int d = 0; d < kMaxDays; ++d) {
    services::WriteU16(CellTableWord(d, p, 0), 0);
    services::WriteU16(CellTableWord(d, p, 1), 0);
  }
}

void ClearNonSimultaneousSets() {
  // Bytes of 0xFF read back as the signed word -1, the empty entry.
  std::memset(Parameters() + kNonSimultaneousOffset, 0xFF, 2 * kMaxPeriods * kNonSimultaneousRow);
}

void ResetPeriodTables() {
  for (int p = 0; p < kMaxPeriods; ++p) ResetPeriod(p);
}

void ResetPeriodsFrom(int first) {
  // A negative start resets all periods; a start of 48 or more resets none.
  for (int p = std::max(first, 0); p < kMaxPeriods; ++p) ResetPeriod(p);
}

}  // namespace model
