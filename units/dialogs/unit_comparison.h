#pragma once
// The comparison of two sets of units: which data make two units equal
// (the options of PideCosasCompararUni, kept in the program preferences)
// and the test itself.
#include <cstdint>

#include "platform/types.h"
#include "units/links/unit_words.h"

namespace units {

// The option bits, one per check box 700 + i.
constexpr int kCompareSubjects = 0x01;
constexpr int kCompareGroups = 0x02;
constexpr int kCompareRooms = 0x04;
constexpr int kCompareTeachers = 0x08;
constexpr int kComparePlacement = 0x10;
constexpr int kCompareFlags = 0x20;
constexpr int kCompareChainLength = 0x40;
constexpr int kCompareRelationCount = 0x80;
constexpr int kCompareOptionsPreference = 1247;

// PideCosasCompararUni: 1 accepted (the boxes stored in the options), -1
// cancelled.
int AskComparisonOptions(platform::WindowHandle owner);
// Whether the two units (with their words as read) are equal under the
// options: always the number of entries and the length of each group list,
// and what the options add.
bool UnitsEqualUnder(int a, const UnitWords& first, int b, const UnitWords& second, int options);

}  // namespace units
