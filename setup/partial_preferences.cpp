#include "setup/partial_preferences.h"

#include <algorithm>
#include <cstdint>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "model/records/day_halves.h"

namespace setup {
namespace {

constexpr std::uint8_t kUsed = 1;
constexpr std::uint8_t kToReview = 2;

// Whether the subject's marks over the half-day's class cells that are not
// recesses are blank at some cells and set at others.
bool HalfDayIsPartial(const std::uint8_t* grid, int half) {
  bool blank = false;
  bool marked = false;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (model::DayHalfOfPeriod(p) != half || model::IsNoClassPeriod(p)) continue;
    for (int d = 0; d < model::DayCount(); ++d) {
      if (model::IsNoClassCell(d, p)) continue;
      (model::GetGridMark(grid, d, p) == model::kMarkBlank ? blank : marked) = true;
    }
  }
  return blank && marked;
}

}  // namespace

bool FindSubjectsWithPartialPreferences() {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + subjects, 0);
  // Meeting subjects take 2, every subject a unit names ORs in 1: only the
  // subjects used outside meetings are left at 1.
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) == 0) model::CountMeetingEntries(u, model::kMarkMeetingSubjects);
    model::ForEachUnitEntry(u, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      if (e.subject >= 0 && e.subject < subjects) marks[e.subject] |= kUsed;
    });
  }
  const int halves = model::DayTables().dayHalfCount;
  bool found = false;
  for (int s = 0; s < subjects; ++s) {
    const bool used = marks[s] == kUsed;
    marks[s] = 0;
    if (!used) continue;
    const std::uint8_t* grid = model::AvailabilityGrid(model::SubjectRecord(s));
    for (int half = 0; half < halves && marks[s] == 0; ++half) {
      if (HalfDayIsPartial(grid, half)) marks[s] = kToReview;
    }
    found = found || marks[s] == kToReview;
  }
  return found;
}

}  // namespace setup
