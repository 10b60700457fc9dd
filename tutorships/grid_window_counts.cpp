// The counts of ProgHorTutorias under each column and beside each row, the
// same on the screen and on paper: the total without its flag and, for the
// tutorships, the tutorship classes and the co-tutorships; for the common
// teachers with the three-groups view, the zero triples.
#include <vector>

#include "model/model.h"
#include "tutorships/common_teachers_table.h"
#include "tutorships/grid_window.h"
#include "tutorships/tutorship_table.h"

namespace tutorships {
namespace {

constexpr int kStrTutorshipClassesLabel = 574;  // "Tut.lect.:"
constexpr int kStrCoTutorsLabel = 4403;         // "Tut.secun.:"
constexpr int kStrZeroTriplesLabel = 647;       // "0 PC 3G:"
constexpr int kCountOnly = 0x7F;

bool ShowsZeroTriples() { return (CommonTeachers().viewFlags & kThreeGroups) != 0; }

}  // namespace

std::vector<int> GridColumnCounts(int group) {
  if (GridWindow().mode == kTutorshipsMode) {
    const TutorshipTable& t = TutorshipGrid();
    return {t.columnTotals[static_cast<std::size_t>(group)] & ~kAssignedTotal, t.groupClasses[static_cast<std::size_t>(group)] & kCountOnly,
            model::CountCoTutorSlotsOfGroup(group)};
  }
  const CommonTeacherTable& t = CommonTeachers();
  std::vector<int> counts{t.totals[static_cast<std::size_t>(group)] & ~kUnitedTotal};
  if (ShowsZeroTriples()) counts.push_back(t.zeroTriples[static_cast<std::size_t>(group)]);
  return counts;
}

std::vector<int> GridRowCounts(int element) {
  if (GridWindow().mode == kTutorshipsMode) {
    const TutorshipTable& t = TutorshipGrid();
    return {t.rowTotals[static_cast<std::size_t>(element)] & ~kAssignedTotal,
            t.teacherClasses[static_cast<std::size_t>(element)] & kCountOnly, model::CountCoTutorGroups(element)};
  }
  return GridColumnCounts(element);
}

std::vector<int> GridCountLabels() {
  if (GridWindow().mode == kTutorshipsMode) return {kStrTutorshipClassesLabel, kStrCoTutorsLabel};
  if (ShowsZeroTriples()) return {kStrZeroTriplesLabel};
  return {};
}

}  // namespace tutorships
