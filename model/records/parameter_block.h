#pragma once
// The ParameterBlock: 10,234 bytes of days, periods, per-period and per-cell
// tables and generation conditions kept in the timetable file.
#include <algorithm>
#include <cstdint>

#include "model/records/cell_grids.h"
#include "model/records/model_state.h"
#include "model/records/state_sizes.h"
#include "services/byte_fields.h"

namespace model {

constexpr int kDaysOffset = 0;
constexpr int kPeriodsOffset = 2;
constexpr int kFirstAfternoonOffset = 4;   // 1-based
constexpr int kLastOfFirstMorningOffset = 8;
constexpr int kFirstOfLastMorningOffset = 10;
constexpr int kLastOfFirstAfternoonOffset = 12;
constexpr int kFirstOfLastAfternoonOffset = 14;
constexpr int kTimerMinutesOffset = 20;
constexpr int kBackupModeOffset = 22;
constexpr int kPrintGridStyleOffset = 26;  // word 13: the grid style of the printed report grids
constexpr int kWarningsSwitchOffset = 44;  // word 22: "Avisar posibles errores" (0 off)
constexpr int kPeriodSettingsOffset = 512;   // 48 x 8 signed bytes
constexpr int kPeriodSettingsRow = 8;
constexpr int kPeriodStartOffset = 896;      // 48 words
constexpr int kPeriodEndOffset = 992;        // 48 words
constexpr int kPeriodLabelOffset = 1088;     // 48 chars
constexpr int kPeriodLabel2Offset = 1136;    // 48 chars, '-' = treated apart
constexpr int kDaySettingsOffset = 1184;     // 8 bytes
constexpr int kDaySettingsSize = 8;
constexpr int kTeacherSetScopeOffset = 1192; // bits 0-5: units each teacher set affects; bit 7: count their gaps
constexpr int kHourTypeScopeOffset = 1193;   // bits 0-1: units MCTH affects
constexpr int kNonSimultaneousOffset = 1194; // 48 x 64 words
constexpr int kNonSimultaneousRow = 64;
constexpr int kPeriodOptionOffset = 7338;    // 48 bytes
constexpr int kDayCellTablesOffset = 7386;   // 7 x 192 bytes
constexpr int kDayCellTablesStride = 192;
constexpr int kSecondCellTableOffset = 96;   // within a day's 192 bytes
constexpr int kPeriodCodesOffset = 9066;     // 48 x 12 chars
constexpr int kPeriodValuesOffset = 9642;    // 48 signed bytes
constexpr int kCellBytes1Offset = 9690;      // 256 bytes
constexpr int kCellBytes2Offset = 9946;      // 256 bytes
constexpr int kPeriodBandSettingsOffset = 10218;  // 16 bytes

static_assert(kPeriodBandSettingsOffset + 16 == kParameterBlockSize);
static_assert(kNonSimultaneousOffset + 2 * 48 * kNonSimultaneousRow == kPeriodOptionOffset);
static_assert(kDayCellTablesOffset + kMaxDays * kDayCellTablesStride == 8730);
static_assert(kPeriodCodesOffset + 48 * 12 == kPeriodValuesOffset);

// The model's parameter block.
inline std::uint8_t* Parameters() { return Model().parameters.data(); }
// Signed 16-bit word at a byte offset of the parameter block (0 outside it).
inline int ParameterWord(int offset) {
  if (offset < 0 || offset + 2 > kParameterBlockSize) return 0;
  return services::ReadI16(Parameters() + offset);
}
void SetParameterWord(int offset, int value);

// Days (word 0) and periods per day (word 2), read clamped to 0..7 and
// 0..48 so that no table is indexed outside its 48 or 7 rows.
inline int DayCount() { return std::clamp(ParameterWord(kDaysOffset), 0, kMaxDays); }
inline int PeriodsPerDay() { return std::clamp(ParameterWord(kPeriodsOffset), 0, kMaxPeriods); }

// The shape of the week every table relies on, in a parameter block: 1 to 7
// days, 1 to 48 periods per day, at most 252 cells.
bool WeekShapeValid(const std::uint8_t* parameterBlock);

// Word of a cell in the day's first (0) or second (1) cell table; the cell
// within 7 days of 48 periods (IsGridCell).
inline std::uint8_t* CellTableWord(int day, int period, int table) {
  return Parameters() + kDayCellTablesOffset + kDayCellTablesStride * day + table * kSecondCellTableOffset +
         2 * period;
}
// Cell table entry of (day, period): negative = no-class cell.
inline int CellTableEntry(int day, int period) {
  return IsGridCell(day, period) ? services::ReadI16(CellTableWord(day, period, 0)) : -1;
}
void SetCellTableEntry(int day, int period, int value);
inline bool IsNoClassCell(int day, int period) { return CellTableEntry(day, period) < 0; }
// The end minute kept for the cell in the day's second cell table.
int CellEndEntry(int day, int period);

// Entry `index` (0..63) of the non-simultaneous row of period p; -1 = none.
int NonSimultaneousEntry(int period, int index);
// The 64 little-endian words of period p's row (p within 0..47), for loops
// that read many entries.
const std::uint8_t* NonSimultaneousRow(int period);
// Empties every set of every period (all entries -1).
void ClearNonSimultaneousSets();
void SetNonSimultaneousEntry(int period, int index, int value);

// Default label of period p: '1'..'9', 'A'..'Z', 'a'..'m'.
char DefaultPeriodLabel(int period);

// Resets the 48 per-period tables of the parameter block and the per-period
// bytes of the model header to their defaults (a new timetable).
void ResetPeriodTables();
// The same for the periods from `first` on (those beyond the periods per day).
void ResetPeriodsFrom(int first);

}  // namespace model
