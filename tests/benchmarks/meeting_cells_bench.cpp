// Times the scan of the whole week for a meeting unit without a cell on the
// fixture's large school (60 groups, about 4,000 units): a meeting of six
// teachers, every group chosen with all its rows to cover, one search per
// cell and per period that runs at the same time. Prints each round's time,
// the outcome of the cells and the median.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"
#include "tutorships/meeting_cells.h"
#include "tutorships/meeting_state.h"

namespace {

constexpr int kMeetingTeachers = 6;
constexpr int kRounds = 3;

// The meeting: one entry per teacher, the first six teachers after the
// teacher 0, without groups.
int AppendMeetingUnit() {
  std::vector<fixtures::EntryWords> entries;
  for (int t = 1; t <= kMeetingTeachers; ++t) entries.push_back({0, 0, t, {}});
  return model::AppendUnit(fixtures::RecordWords(model::kNotPlaced, entries));
}

void ChooseEveryGroup() {
  std::uint8_t* pick = model::ElementMarkArray();
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) pick[g] = 3;
}

void PrintOutcome() {
  int counts[4] = {};
  for (int status : tutorships::MeetingFinder().cellStatus) ++counts[status & 3];
  std::printf("  cells: %d green, %d dark grey, %d light grey, %d not analysed\n", counts[tutorships::kCellCovered],
              counts[tutorships::kCellCoverFailed], counts[tutorships::kCellUnitDoesNotFit], counts[tutorships::kCellNotAnalysed]);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  const int meeting = AppendMeetingUnit();
  std::printf("large school: %d units, %d groups, %d x %d cells; meeting unit %d of %d teachers\n", model::UnitCount(),
              model::ElementCountOfKind(model::kGroups), model::DayCount(), model::PeriodsPerDay(), meeting,
              kMeetingTeachers);
  tutorships::PrepareMeetingFinder(tutorships::kMeetingUnits, tutorships::kNoMeetingCell, meeting);
  ChooseEveryGroup();
  if (!tutorships::SaveGroupOccurrences()) return 1;
  const std::vector<bool> everyGroup(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)), true);
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&] { tutorships::ScanMeetingCells(0, everyGroup); });
  for (double round : ms) std::printf("whole week: %8.2f ms\n", round);
  PrintOutcome();
  std::printf("median whole week %8.2f ms\n", bench::Median(ms));
  tutorships::ReleaseMeetingFinder();
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
