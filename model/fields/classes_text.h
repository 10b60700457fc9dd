#pragma once
// The classes of an element as the data window shows them for
// information: the units (or blocks) it takes part in, one line each, with
// the class-length histogram; and the clusters of units around a unit.
#include <array>
#include <string>

namespace model {

constexpr int kClassesTextLimit = 1160;

// Around the unit: how many units of the element's classes each cluster
// holds (cluster 0 the unit's own chain and split partners; another cluster
// per unit related without the split bit, at most 16). Marked units are
// left out of later clusters. With fixedDays the placement days of the
// fixed units are ORed in as bits. Returns the number of clusters (>= 1).
int CountClusterUnits(int unit, std::array<int, 16>& counts, int kind, int element, int* fixedDays);

// Builds the histogram (mode 0) and the classes text (modes 1 and 2; mode 1
// adds the timetable-type letter and the complementary mark and, for
// teachers, a second pass over the complementary subjects). 0 when it is not
// wanted (hover information shown, single-element window open, room or
// teacher number 0 or below), else 1.
int DescribeElementClasses(int kind, int element, int mode);
// The text built last.
const std::string& ElementClassesText();

}  // namespace model
