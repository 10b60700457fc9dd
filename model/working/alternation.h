#pragma once
// Whether the current placement of a unit and its incompatible units breaks
// the alternation of days, the staggering within bands of periods or the
// distance in days its groups ask for; as a letter or as a count.
#include <array>
#include <cstdint>

#include "model/lists/unit_descriptions.h"

namespace model {

constexpr int kImageBytes = 644;
constexpr int kImageCellsOffset = 392;

// The placements of one set of units.
struct PlacementImage {
  std::array<std::uint8_t, kImageBytes> bytes{};
  bool unplaced = false;
  int firstDay = 7;
  int lastDay = -1;
  int daysUsedMinus1 = -1;
};

// test 0 alternation, 1 staggering, 2 distance; mode 0 letter, 3 letter
// under the alternation words, 5 count (32 plus the excess).
int EvaluateUnitDaySpread(int unit, int test, int mode, int teacher);
// IsStaggeringBroken: 1 when the classes of the unit's chain and of its
// related units, as the working timetable places them, pass the maximum of a
// staggering column or band set of the unit's subjects that is respected as
// essential (mode 2).
int IsStaggeringBroken(int unit);
int EvaluateDaySpreadSet(int test, int mode, const PlacementImage& image, const UnitDescription& description,
                         int unit, int teacher, bool splitPass, int alternationFlag);

}  // namespace model
