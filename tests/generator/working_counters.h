#pragma once
// A copy of the working timetable's rows and of every counter that placing
// raises and removing lowers, to compare before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"

namespace engine_test {

struct WorkingCounters {
  model::BaseTables base;
  model::ByteTable meetingLoad;
  std::vector<float> roomLoads;
};

inline WorkingCounters TakeCounters() {
  const model::WorkingTimetable& w = model::Working();
  return {w.base, w.placement.cellMeetingLoad, w.placement.roomKindCellCapacity};
}

// Every table of the list, the cell-byte tables, the teacher flag counters
// and the gap-limit state left aside (the placing may leave them changed).
inline void ExpectSameCounters(const WorkingCounters& a, const WorkingCounters& b, const std::string& context) {
#define VAKO_SAME(field) EXPECT_TRUE(a.field == b.field) << #field << " " << context
  VAKO_SAME(base.unitCellTable);
  for (int k = model::kGroups; k <= model::kTeachers; ++k) {
    VAKO_SAME(base.matrix[k]);
    VAKO_SAME(base.elementRunBalance[k]);
    VAKO_SAME(base.elementOddRuns[k]);
  }
  for (int i = 0; i < 3; ++i) {
    VAKO_SAME(base.teacherHalfDayCounts[i]);
    VAKO_SAME(base.teacherFullHalfDays[i]);
    VAKO_SAME(base.unplacedChainCounts[i]);
  }
  VAKO_SAME(base.teacherBandDayCounts);
  VAKO_SAME(base.teacherModuleDayCounts);
  VAKO_SAME(base.teacherNonMeetingCounts);
  VAKO_SAME(base.teacherLimitedCounts);
  VAKO_SAME(base.teacherDaysAtMaximum);
  VAKO_SAME(base.teacherCellBandCounts);
  VAKO_SAME(base.teacherCellBandCountsB);
  VAKO_SAME(base.ringCellCounts);
  VAKO_SAME(base.ringFreeSlots);
  VAKO_SAME(base.ringWork);
  VAKO_SAME(base.groupUnitCounts);
  VAKO_SAME(base.multipleGroupPartCounts);
  VAKO_SAME(base.multipleGroupExcess);
  VAKO_SAME(base.partnerDeficit);
  VAKO_SAME(base.groupDayCounts);
  VAKO_SAME(meetingLoad);
#undef VAKO_SAME
  ASSERT_EQ(a.roomLoads.size(), b.roomLoads.size()) << context;
  for (std::size_t i = 0; i < a.roomLoads.size(); ++i) EXPECT_NEAR(a.roomLoads[i], b.roomLoads[i], 1e-4) << "room load " << i << " " << context;
}

}  // namespace engine_test
