// The optional-subject cells of a group's timetable.
#include "print/optional_subject_cells.h"

#include <algorithm>

#include "model/model.h"
#include "print/print_state.h"

namespace print {
namespace {

// The distinct subjects the unit's entries give the group.
int SubjectsForGroup(int unit, int group) {
  // A unit without entries counts as zero subjects, so it never exceeds a threshold of zero or
  // more.
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  if (cursor == nullptr) return 0;
  std::vector<int> subjects;
  PrintedEntry e;
  while (NextUnitEntry(cursor, e) != kNoMoreEntries) {
    bool names = false;
    ForEachPrintedGroup(e, [&](int g) { names = names || g == group; });
    // Two entries with the same subject count once: subjects 4, 4 and 9 for this group give 2.
    if (names && std::find(subjects.begin(), subjects.end(), e.subject) == subjects.end()) subjects.push_back(e.subject);
  }
  return static_cast<int>(subjects.size());
}

}  // namespace

std::vector<int> NumberManySubjectCells(int group, int threshold) {
  const int cells = model::DayCount() * model::PeriodsPerDay();
  std::vector<int> codes(static_cast<std::size_t>(std::max(cells, 0)), 0);
  std::vector<int> numbered;  // the optional units in the order met
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  for (int cell = 0; cell < cells; ++cell) {
    const int unit = row[cell];
    // Cells without a unit keep the code 0 they were filled with.
    if (unit <= 0) continue;
    auto at = std::find(numbered.begin(), numbered.end(), unit);
    if (at == numbered.end()) {
      // A unit within the threshold takes no number and is not remembered, so it is counted again
      // at its next cell. With threshold 1 and units 7, 9, 7, where 7 gives two subjects and 9
      // one, the codes are 1, 0, 1.
      if (SubjectsForGroup(unit, group) <= threshold) continue;
      numbered.push_back(unit);
      at = numbered.end() - 1;
    }
    codes[static_cast<std::size_t>(cell)] = static_cast<int>(at - numbered.begin()) + 1;
  }
  return codes;
}

}  // namespace print
