/*
 * Builds a mask over the cells of the week in which a nonzero byte is a cell that is not free,
 * then searches the morning or afternoon periods for a cell left at 0. One query masks a single
 * element; the other masks the subjects and groups of a list first and its rooms and teachers
 * later, so the order of the two walks decides what each answer covers.
 */
#include "model/lists/free_half_days.h"

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace model {
namespace {

constexpr int kAfternoonDayBit = 8;

bool HasFreeCellOfDay(const std::uint8_t* mask, int day, int from, int to) {
  const int periods = PeriodsPerDay();
  for (int p = from; p <= to && p < periods; ++p) {
    // The mask runs day by day: with 6 periods a day, period 2 of day 3 is byte 20. A negative
    // table entry is a period that does not exist, which is not free even when its byte is 0.
    if (CellTableEntry(day, p) >= 0 && mask[day * periods + p] == 0) return true;
  }
  return false;
}

}  // namespace

bool HasFreeCellInRange(const std::uint8_t* mask, int from, int to) {
  for (int day = 0; day < DayCount(); ++day) {
    if (HasFreeCellOfDay(mask, day, from, to)) return true;
  }
  return false;
}

int FindFreeHalfDays(int kind, int element) {
  std::uint8_t mask[kHalfDayCellMaskSize] = {};
  AddElementToCellMask(mask, element, kind);
  const DerivedDayTables& day = DayTables();
  int halves = HasFreeCellInRange(mask, day.dayHalfRanges[0], day.dayHalfRanges[1]) ? kFreeMorning : 0;
  if (day.dayHalfCount == 2 && HasFreeCellInRange(mask, day.dayHalfRanges[2], day.dayHalfRanges[3])) {
    halves |= kFreeAfternoon;
  }
  return halves != 0 ? halves : kNoFreeHalf;
}

int UnitShiftDaysAvailability(ConstWords entries, int& dayMask) {
  std::uint8_t mask[kHalfDayCellMaskSize] = {};
  ForEachEntry(entries, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    AddElementToCellMask(mask, e.subject, kSubjects);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { AddElementToCellMask(mask, g, kGroups); });
    return true;
  });
  const auto& ranges = DayTables().dayHalfRanges;
  dayMask = 0;
  for (int day = 0; day < DayCount(); ++day) {
    if (HasFreeCellOfDay(mask, day, ranges[0], ranges[1])) dayMask |= 1 << day;
    // Day 2 sets bit 2 for its morning and bit 10 for its afternoon.
    if (HasFreeCellOfDay(mask, day, ranges[2], ranges[3])) dayMask |= 1 << (kAfternoonDayBit + day);
  }
  const int halves = ((dayMask & 0xFF) != 0 ? kFreeMorning : 0) | ((dayMask & 0xFF00) != 0 ? kFreeAfternoon : 0);
  if (halves == 0) return kNoFreeShift;
  // Rooms and teachers join the mask only after dayMask and halves are settled, so they affect
  // nothing but the final whole-week test. Number 0 means none, and numbers past the element count
  // are skipped.
  ForEachEntry(entries, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (e.room != 0 && e.room < ElementCountOfKind(kRooms)) AddElementToCellMask(mask, e.room, kRooms);
    if (e.teacher != 0 && e.teacher < ElementCountOfKind(kTeachers)) AddElementToCellMask(mask, e.teacher, kTeachers);
    return true;
  });
  // The flags 1, 2 and 3 for morning, afternoon and both become the shifts 0, 1 and 2.
  const int shift = halves - 1;
  return HasFreeCellInRange(mask, 0, PeriodsPerDay() - 1) ? shift : shift | kNoFreeCellLeft;
}

}  // namespace model
