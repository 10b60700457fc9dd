// The reviews of "Varios" that spread the classes of a subject or of a
// group and teacher over the week: the alternation and staggering errors,
// and the separation of the classes a teacher gives to a group.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/lists/teacher_group_pairs.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "units/dialogs/alternation_errors_dialog.h"
#include "units/dialogs/group_separation_dialog.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// The (group, teacher) pairs of the runs of the units, by group and teacher.
std::vector<std::pair<int, int>> GroupTeacherPairs(const std::vector<int>& units) {
  std::vector<std::pair<int, int>> pairs;
  for (int unit : units) {
    model::ForEachEntryRun(model::EntriesOfUnitOrBlock(unit, 6),
                           [&](const std::vector<model::UnpackedUnitEntry>& run, const std::vector<int>& groups) {
                             for (const model::UnpackedUnitEntry& e : run) {
                               if (e.teacher == 0) continue;
                               for (int g : groups) pairs.emplace_back(g, e.teacher);
                             }
                           });
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

}  // namespace

void ShowAlternationErrorsCommand(int) {
  if (ShowAlternationStaggeringErrors(kAltEscReview) == -1) model::RestoreUndoSnapshot(0);
  ReapplyUnitSelection();
}

void SeparateGroupTeacherClassesCommand(int) {
  const std::vector<int> units = ValidSelectedUnits();
  for (const auto& [group, teacher] : GroupTeacherPairs(units)) {
    std::vector<std::uint8_t> map(static_cast<std::size_t>(model::UnitCount() + 1), 0);
    int marked = 0;
    for (int unit : units) {
      if (model::CountTeacherEntriesWithGroup(teacher, group, unit, nullptr) == 0) continue;
      map[static_cast<std::size_t>(unit)] = 1;
      ++marked;
    }
    if (marked > 1 && OpenElijaSepSelUni(UnitsWindowHandle(), group | (teacher << 16), map) != 1) break;
  }
  ReapplyUnitSelection();
}

}  // namespace units
