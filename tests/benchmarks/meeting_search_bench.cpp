// Times the meeting finder on the fixture's large school (60 groups, about
// 4,000 units): a meeting of six teachers, every group chosen, at each cell
// of Tuesday: the candidate lists built for the cell, the candidates that
// cannot be taught there hidden, the rows sorted and the cover searched.
// Prints each cell's time, rows covered and the median.
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"

namespace {

constexpr int kDay = 1;
constexpr int kMeetingTeachers = 6;

// The meeting: one entry per teacher, the first six teachers after the
// teacher 0, without groups.
int AppendMeetingUnit() {
  std::vector<fixtures::EntryWords> entries;
  for (int t = 1; t <= kMeetingTeachers; ++t) entries.push_back({0, 0, t, {}});
  const std::vector<int> words = fixtures::RecordWords(model::kNotPlaced, entries);
  return model::AppendUnit(words);
}

void ChooseEveryGroup() {
  std::uint8_t* pick = model::ElementMarkArray();
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) pick[g] = 3;
}

// The finder's work for one cell, covering the rows of the groups that keep
// a candidate there (the user leaves the others out); the rows covered and
// the rows to cover.
std::pair<int, int> SearchAtCell(int cell) {
  auto& s = tutorships::MeetingFinder();
  s.cell = cell;
  tutorships::BuildMeetingCandidateLists();
  tutorships::LayRowsInGroupOrder();
  s.rowGroup = s.rowOrder;
  s.rowChoice.assign(s.rowCount, -1);
  std::fill(s.candidateMarks.begin(), s.candidateMarks.end(), 0);
  tutorships::MarkCompatibleCandidates(cell, 0);
  for (std::size_t g = 0; g < s.groupRowsToCover.size(); ++g) {
    s.groupRowsToCover[g] = s.groupCandidateCount[g] > 0 ? s.groupRowCount[g] : 0;
  }
  tutorships::SortMeetingRowsByCandidates();
  s.rowWork.assign(s.rowCount, tutorships::kRowNoCandidate);
  int toCover = s.rowCount;
  for (int r = 0; r < s.rowCount; ++r) {
    if (s.groupRowsToCover[s.rowOrder[r]] == 0) {
      s.rowWork[r] = tutorships::kRowNotToCover;
      --toCover;
    }
  }
  return {tutorships::SearchMeetingCover() & tutorships::kSearchRows, toCover};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  const int meeting = AppendMeetingUnit();
  std::printf("large school: %d units, %d groups; meeting unit %d of %d teachers\n", model::UnitCount(),
              model::ElementCountOfKind(model::kGroups), meeting, kMeetingTeachers);
  tutorships::PrepareMeetingFinder(tutorships::kMeetingUnits, model::MakePlacement(kDay, 0), meeting);
  ChooseEveryGroup();
  if (!tutorships::SaveGroupOccurrences()) return 1;
  std::vector<double> times;
  for (int period = 0; period < model::PeriodsPerDay(); ++period) {
    std::pair<int, int> rows;
    const std::vector<double> ms = bench::TimeRounds(1, [&] { rows = SearchAtCell(model::MakePlacement(kDay, period)); });
    times.push_back(ms[0]);
    std::printf("cell %d-%d: %8.2f ms, search reached row %d; %d of %d rows to cover\n", kDay + 1, period + 1, ms[0],
                rows.first, rows.second, tutorships::MeetingFinder().rowCount);
  }
  std::printf("median per cell %8.2f ms\n", bench::Median(times));
  tutorships::ReleaseMeetingFinder();
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
