// The session map of the administration codes follows the groups added, the
// periods inserted, removed and moved, and a week of other days and periods.
#include "files/session_map_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/element_deletion.h"
#include "files/period_operations.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/memory.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kMapDays = 5;
constexpr int kMapPeriods = 4;

// The word of a cell names its row, day and period.
int Session(int row, int day, int period) { return 1000 * (row + 1) + 10 * day + period + 1; }

class SessionMapLayoutTest : public ::testing::Test {
 protected:
  // Also called by a test itself to start each of its cases from the same 5 by 4 map.
  void SetUp() override {
    fixtures::NewSchool(kMapDays, kMapPeriods, kMapPeriods);
    fixtures::AddGroup("1A");
    fixtures::AddGroup("1B");
    files::TimetableFileState& file = files::TimetableFile();
    // Both words are needed for the map to be kept up: the codes active and the system that uses a
    // session map. The last test changes the second.
    services::WriteU16(file.adminCodes.data() + files::kAcCodesActive, 1);
    services::WriteU16(file.adminCodes.data() + files::kAcSystem, files::kSessionMapSystem);
    file.sessionMap.clear();
    for (int row = 0; row < Rows(); ++row) {
      for (int d = 0; d < kMapDays; ++d) {
        for (int p = 0; p < kMapPeriods; ++p) {
          // Low byte first, as ReadU16 expects: 1001 is stored as E9 03.
          file.sessionMap.push_back(static_cast<std::uint8_t>(Session(row, d, p) & 0xFF));
          file.sessionMap.push_back(static_cast<std::uint8_t>(Session(row, d, p) >> 8));
        }
      }
    }
  }
  // The file state is shared by the whole process, so the codes and the map are emptied for the
  // tests that follow.
  void TearDown() override {
    files::TimetableFile().adminCodes.fill(0);
    files::TimetableFile().sessionMap.clear();
  }

  // One row per group and a last one common to all. It is counted from the model at each call, so
  // it drops once a group is deleted.
  static int Rows() { return model::ElementCount(model::kCountGroups) + 1; }

  // Every word of the map laid out for (days, periods) against the old cell
  // that `source` names for a new (day, period), or 0 when it names none.
  void ExpectMap(int days, int periods, const std::function<int(int)>& source, const std::string& what) const {
    const auto& map = files::TimetableFile().sessionMap;
    // The size is checked first because the loops below index the map without bounds checks.
    ASSERT_EQ(map.size(), 2u * static_cast<std::size_t>(Rows() * days * periods)) << what;
    for (int row = 0; row < Rows(); ++row) {
      for (int d = 0; d < days; ++d) {
        for (int p = 0; p < periods; ++p) {
          const int old = source(p);
          // A day or period the old week did not have must read 0. With 6 periods and an unchanged
          // order, periods 4 and 5 are expected cleared.
          const int expected = d < kMapDays && old >= 0 && old < kMapPeriods ? Session(row, d, old) : 0;
          EXPECT_EQ(services::ReadU16(&map[2u * static_cast<std::size_t>((row * days + d) * periods + p)]), expected)
              << what << ": row " << row << " day " << d << " period " << p;
        }
      }
    }
  }
};

TEST_F(SessionMapLayoutTest, InsertedRemovedAndMovedPeriodsTakeTheirColumnsWithThem) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int periods;
    std::function<int(int)> source;  // the old period of a new one, -1 a new column
  };
  // A negative count removes periods. For two inserted at 1, new period 0 keeps old 0, periods 1
  // and 2 are new and 3 to 5 take old 1 to 3. For the move to the front, new 0 takes old 3 and new
  // 1 takes old 0.
  const Case cases[] = {
      {"two inserted at 1", [] { EXPECT_EQ(files::InsertSessionMapPeriods(1, 2), 1); }, 6,
       [](int p) { return p < 1 ? p : p < 3 ? -1 : p - 2; }},
      {"one added at the end", [] { files::InsertSessionMapPeriods(kMapPeriods, 1); }, 5,
       [](int p) { return p < kMapPeriods ? p : -1; }},
      {"period 1 removed", [] { EXPECT_EQ(files::InsertSessionMapPeriods(1, -1), 1); }, 3,
       [](int p) { return p < 1 ? p : p + 1; }},
      {"the last period removed", [] { EXPECT_EQ(files::InsertSessionMapPeriods(kMapPeriods - 1, -1), 1); }, 3,
       [](int p) { return p; }},
      {"period 3 moved to the front", [] { files::MovePeriod(3, 0); }, 4, [](int p) { return p == 0 ? 3 : p - 1; }},
  };
  for (const Case& c : cases) {
    // Each change works on the shared map, so it is rebuilt before the next case.
    SetUp();
    c.change();
    ExpectMap(kMapDays, c.periods, c.source, c.what);
  }
}

TEST_F(SessionMapLayoutTest, NewGroupRowsStartClearedBeforeTheCommonRow) {
  const int groups = Rows() - 1;
  // Only the map gets the rows; the model still has 2 groups. The map goes from 3 rows to 5, hence
  // groups + 3 below rather than Rows().
  ASSERT_EQ(files::InsertSessionMapGroupRows(groups, 2), 1);
  const auto& map = files::TimetableFile().sessionMap;
  const std::size_t row = 2u * kMapDays * kMapPeriods;
  ASSERT_EQ(map.size(), static_cast<std::size_t>(groups + 3) * row);
  const auto word = [&](int r, int d, int p) { return services::ReadU16(&map[r * row + 2u * (d * kMapPeriods + p)]); };
  EXPECT_EQ(word(groups - 1, 4, 3), Session(groups - 1, 4, 3));
  EXPECT_EQ(word(groups, 0, 0), 0);
  EXPECT_EQ(word(groups + 1, 4, 3), 0);
  EXPECT_EQ(word(groups + 2, 2, 1), Session(groups, 2, 1));  // the common row
}

TEST_F(SessionMapLayoutTest, AReplacedGroupGivesItsRowAndADeletedOneTakesItsRowAway) {
  // A reference, so the checks after each call read the map as it is then.
  const auto& map = files::TimetableFile().sessionMap;
  const auto word = [&](int r, int d, int p) { return services::ReadU16(&map[2u * static_cast<std::size_t>((r * kMapDays + d) * kMapPeriods + p)]); };
  const int rows = Rows();
  files::ReplaceElementAndSessionRow(model::kGroups, 0, 1);
  EXPECT_EQ(word(0, 4, 3), Session(0, 4, 3));
  // Row 1 now reads 1044, the word of row 0, instead of its own 2044; row 0 keeps its words.
  EXPECT_EQ(word(1, 4, 3), Session(0, 4, 3));
  ASSERT_EQ(files::DeleteElementAndSessionRow(model::kGroups, 1), 1);
  ASSERT_EQ(Rows(), rows - 1);
  ASSERT_EQ(map.size(), 2u * static_cast<std::size_t>(Rows() * kMapDays * kMapPeriods));
  EXPECT_EQ(word(0, 2, 1), Session(0, 2, 1));
  EXPECT_EQ(word(1, 3, 2), Session(2, 3, 2));  // the common row moved up
}

TEST_F(SessionMapLayoutTest, ANewWeekKeepsTheCellsBothWeeksHave) {
  // The model gets the new week first; the call is then given the old one, by which the map is
  // still laid out. Day 4 is dropped and periods 4 and 5 start cleared.
  model::SetParameterWord(model::kDaysOffset, 4);
  model::SetParameterWord(model::kPeriodsOffset, 6);
  files::FitSessionMapToWeek(kMapDays, kMapPeriods);
  ExpectMap(4, 6, [](int p) { return p; }, "4 days of 6 periods");
  // Nothing to do when the map already has the week.
  const auto before = files::TimetableFile().sessionMap;
  files::FitSessionMapToWeek(4, 6);
  EXPECT_EQ(files::TimetableFile().sessionMap, before);
}

TEST_F(SessionMapLayoutTest, WithoutMemoryTheSessionsStayOrAreLostButNeverMisplaced) {
  const auto before = files::TimetableFile().sessionMap;
  services::InjectAllocationFault();  // the map cannot grow
  // A failed insertion returns 0 and leaves the map in its old layout.
  EXPECT_EQ(files::InsertSessionMapPeriods(1, 1), 0);
  EXPECT_EQ(files::TimetableFile().sessionMap, before);
  services::InjectAllocationFault();  // no copy of the old map
  // A removal still returns 1 without the copy: the map gets its new size, but its words are all 0
  // rather than left in the wrong columns.
  EXPECT_EQ(files::InsertSessionMapPeriods(1, -1), 1);
  ExpectMap(kMapDays, kMapPeriods - 1, [](int) { return -1; }, "all cleared");
}

TEST_F(SessionMapLayoutTest, WithoutTheCodesOfItsSystemTheMapIsLeftAlone) {
  services::WriteU16(files::TimetableFile().adminCodes.data() + files::kAcSystem, files::kSessionMapSystem + 1);
  const auto before = files::TimetableFile().sessionMap;
  // Returns 1 although nothing is done, so a map not in use does not count as a failure.
  EXPECT_EQ(files::InsertSessionMapPeriods(0, 1), 1);
  files::MovePeriod(0, 2);
  // The week given differs from the model's, so the map does not stay the same merely because the
  // weeks agree.
  files::FitSessionMapToWeek(kMapDays, kMapPeriods + 1);
  EXPECT_EQ(files::TimetableFile().sessionMap, before);
}

}  // namespace
