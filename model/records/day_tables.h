#pragma once
// Tables derived from the ParameterBlock by BuildDayTables, and the walks
// over the periods of a half day.
#include <array>
#include <cstdint>

#include "model/records/state_sizes.h"

namespace model {

struct DerivedDayTables {
  int cellsPerWeek = 0;           // CellsPerWeek
  int dayHalfCount = 1;           // DayHalfCount
  int firstAfternoonPeriod = 1;   // FirstAfternoonPeriod, 1-based
  int morningPeriodCount = 0;     // MorningPeriodCount
  int afternoonPeriodCount = 0;   // AfternoonPeriodCount
  std::array<int, 4> dayHalfRanges{};  // DayHalfRanges
  // DayClassBounds: per day first/last class period of morning, then afternoon.
  std::array<std::array<std::uint8_t, 4>, kMaxDays> dayClassBounds{};
  int periodSetFlags = 0;         // PeriodSetFlags
  int periodClassBits = 0;        // PeriodClassBits
  std::array<int, kMaxPeriods> periodBefore{};  // PeriodBefore
  std::array<int, kMaxPeriods> periodAfter{};   // PeriodAfter
  std::array<std::array<std::uint8_t, kMaxPeriods>, kMaxPeriods> periodDistance{};  // PeriodDistance
  int periodBitsUnion = 0;        // PeriodBitsUnion
  std::array<std::uint8_t, kMaxPeriods> periodBandClass{};  // PeriodBandClass
  int shownCellCount = 0;         // ShownCellCount
  // Working copies for the views and prints.
  int viewDays = 0;
  int viewPeriods = 0;
  int viewLayout = 5;
  std::array<int, 4> gridScroll{};
  int periodFlag = 0;             // the data window's period flag
};

// Class boundaries of a non-simultaneous row: first entry of classes 0..6, then 64.
constexpr std::array<int, 8> kPeriodClassStart = {0, 8, 12, 16, 40, 52, 58, 64};
constexpr int kIncompatibilitiesErasedMessage = 232;

const DerivedDayTables& DayTables();

// Rebuilds the derived tables, repairs the parameter block and returns the
// data window's period flag (non-zero when set).
int BuildDayTables();

int CellsPerWeek();
int DayOfCell(int cell);
int PeriodOfCell(int cell);

// 1 when q is among the non-simultaneous entries (16..39) of row p.
int IsInNonSimultaneousSet(int p, int q);
// `count` steps after p within p's half, skipping non-simultaneous periods
// when any exist; -1 when the walk leaves the half.
int NextPeriodInHalf(int p, int count);
int PreviousPeriodInHalf(int p);

// 1 when a day of the days mask or a period band of the periods mask has bit 6.
int TestDayPeriodFlag(int daysMask, int periodsMask);

// Zeroes both per-cell byte tables on every no-class cell.
void ClearNoClassCellBytes();

// Copies ParameterBlock words 52, 60, 23, 50 and 3 into the run parameters.
void CopyRunParameters();

}  // namespace model
