/*
 * Works out, for each cell of the week, how easily the pending units of the groups can still be
 * placed there and how the available teachers compare with the groups wanting the cell. Group
 * figures and teacher counts are summed first, because the summary divides the former and
 * subtracts one from the other. The summary also clears the denominator of cells it leaves out, so
 * a zero there marks a cell without a value.
 */
#include "generator/cell_possibilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "generator/engine_tables.h"
#include "generator/group_possibilities.h"
#include "generator/record_layout.h"
#include "generator/teacher_marks.h"
#include "model/model.h"
#include "model/records/day_halves.h"
#include "model/records/group_value.h"

namespace generator {
namespace {

constexpr int kCurrentPreferences = 1;  // the relaxation level "con preferencias actuales"
constexpr int kUnplacedUnitsCount = 2;  // count record: the group's pending units
constexpr int kScale = 10000;
constexpr int kLowFourBits = 0x0F;
constexpr int kRunBit = 0x200;

bool Bit(int n, int mask) { return (Word(n) & mask) != 0; }

// Step 2: the pending units of the ordinary groups per cell, and the value
// of the free groups.
void AddGroups(CellPossibilities& p, int cells) {
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  std::array<std::uint8_t, kPossibilityCounts> counts{};
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if (GroupPendingClasses(g) <= 0) continue;
    if (model::IsMultipleGroup(g) != 0) {
      for (int c = 0; c < cells; ++c) {
        const int row = CellOf(model::kGroups, g, c);
        // A multiple group adds its remaining room in the cell to the value and leaves the ratio
        // alone: with a limit of 3 and 1 class placed it adds 2.
        const int excess = model::GetGroupExtraCell(g, c) - row;
        if (row >= 0 && excess > 0) p.groupValue[c] += static_cast<float>(excess);
      }
      continue;
    }
    BuildGroupSlotCodes(g, codes.data(), counts.data(), kCurrentPreferences);
    const float value = model::GroupValue(g);
    for (int c = 0; c < cells; ++c) {
      // Occupied and barred cells are both skipped, so numerator and denominator grow together
      // from the same groups.
      if (CellOf(model::kGroups, g, c) != 0) continue;
      p.groupValue[c] += value;
      p.possibilities[c] += codes[static_cast<std::size_t>(c)];
      p.denominator[c] += counts[kUnplacedUnitsCount];
    }
  }
}

// Step 3: whether a teacher with no class in the cell can take one there,
// by the cell's mark and the conditions that let the runs use it.
bool TeacherAvailable(int teacher, int cell) {
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  const int period = cell % periods;
  const int mark = model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, teacher)), day, period);
  const auto relaxedElsewhere = [] { return Word(52) >= 1 && ((Word(53) & kLowFourBits) != 0 || Bit(29, 1)); };
  const auto runAllowed = [&] { return model::IsCellRunAllowed(teacher, day, period) != 0; };
  switch (mark) {
    case model::kMarkBlank: return true;
    case model::kMarkQuestion:
      if (Bit(51, 1)) return true;
      if (TestTeacherCellMark(teacher, cell) == 0) return runAllowed() && Bit(135, kLowFourBits) && Bit(135, kRunBit);
      return Bit(135, kLowFourBits) || relaxedElsewhere();
    case model::kMarkBang:
      if (Bit(51, 2)) return true;
      if (TestTeacherCellMark(teacher, cell) == 0) return runAllowed() && Bit(136, kLowFourBits) && Bit(136, kRunBit);
      if (Word(30) > 0) return Bit(136, kLowFourBits) || relaxedElsewhere();
      return Bit(136, kLowFourBits);
    default: return Bit(51, 4);
  }
}

void CountTeachers(CellPossibilities& p, int cells) {
  // Starts at 1, unlike the groups, so element 0 is not counted as a teacher.
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    for (int c = 0; c < cells; ++c) {
      if (CellOf(model::kTeachers, t, c) <= 0 && TeacherAvailable(t, c)) ++p.teachers[c];
    }
  }
}

// Step 4: the values of the counted cells and the minima of each half.
void Summarise(CellPossibilities& p, int cells) {
  // A half of the day without counted cells keeps this largest value as its minimum, so readers
  // must not take it for a real figure.
  constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
  p.minValue = {kNone, kNone};
  p.minBalance = {kNone, kNone};
  const int periods = model::PeriodsPerDay();
  for (int c = 0; c < cells; ++c) {
    if (p.denominator[c] == 0) continue;
    const int period = c % periods;
    if (p.groupValue[c] == 0.0f || model::Parameters()[model::kPeriodLabel2Offset + period] == '-') {
      p.denominator[c] = 0;
      continue;
    }
    // Scaled so that the integer division keeps four decimals: 30 possibilities over 8 pending
    // units give 37500. The product is formed in 64 bits because it can outgrow 32.
    p.value[c] = static_cast<std::int32_t>(static_cast<std::int64_t>(p.possibilities[c]) * kScale / p.denominator[c]);
    const auto half = static_cast<std::size_t>(model::DayHalfOfPeriod(period));
    p.minValue[half] = std::min(p.minValue[half], p.value[c]);
    p.minBalance[half] = std::min(p.minBalance[half], CellBalance(p, c));
  }
}

}  // namespace

int RoundedGroupValue(const CellPossibilities& p, int cell) {
  return static_cast<int>(std::lround(p.groupValue[static_cast<std::size_t>(cell)]));
}

// Negative when the groups outweigh the teachers: 5 teachers against a value of 6.6, rounded to 7,
// give -2.
int CellBalance(const CellPossibilities& p, int cell) {
  return p.teachers[static_cast<std::size_t>(cell)] - RoundedGroupValue(p, cell);
}

bool ComputeCellPossibilities(CellPossibilities& p) {
  const int cells = model::Working().cellsPerWeek;
  try {
    const auto size = static_cast<std::size_t>(cells);
    // Assigning rather than resizing clears the sums of an earlier run, since the steps below add
    // to what they find. If these arrays cannot be allocated, the result is emptied and false
    // returned.
    p.possibilities.assign(size, 0);
    p.denominator.assign(size, 0);
    p.value.assign(size, 0);
    p.groupValue.assign(size, 0.0f);
    p.teachers.assign(size, 0);
  } catch (const std::bad_alloc&) {
    p = CellPossibilities{};
    return false;
  }
  AddGroups(p, cells);
  CountTeachers(p, cells);
  Summarise(p, cells);
  return true;
}

}  // namespace generator
