#include "runs/group_findings.h"

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "runs/conflict_set.h"
#include "runs/group_trial_cells.h"
#include "runs/unit_marking.h"

namespace runs {
namespace {

// The next combination of `size` among `n` in increasing order; false after
// the last.
bool NextCombination(std::vector<int>& at, int n) {
  const int size = static_cast<int>(at.size());
  int i = size - 1;
  while (i >= 0 && at[static_cast<std::size_t>(i)] == n - size + i) --i;
  if (i < 0) return false;
  ++at[static_cast<std::size_t>(i)];
  for (int j = i + 1; j < size; ++j) at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
  return true;
}

}  // namespace

int ReportGroupFinding(const GroupFinding& finding, const std::vector<int>& marked, const std::vector<std::uint8_t>* units,
                       bool preCheck) {
  const TrialFrontEnd& dialogs = TrialDialogs();
  const auto& show = preCheck ? dialogs.showPreCheckProblem : dialogs.showGroupProblem;
  if (!show || show(finding) == 0) return kGroupFindingShown;
  ClearGroupTrialMarks();
  for (const int g : marked) MarkGroup(g);
  if (units != nullptr) StoreUnitMarkBits(*units);
  return kTrialStop;
}

int FirstElementBeyond(int kind, const std::vector<std::uint8_t>& flags, int cells) {
  std::vector<int> counts(static_cast<std::size_t>(model::ElementCountOfKind(kind)), 0);
  for (int u = 1; u < static_cast<int>(flags.size()); ++u) {
    if (flags[static_cast<std::size_t>(u)] == 0) continue;
    model::ForEachUnitEntry(u, [&](model::ConstWords, const model::UnpackedUnitEntry& x) {
      const int element = kind == model::kRooms ? x.room : x.teacher;
      if (element <= 0 || element >= static_cast<int>(counts.size())) return;
      if (kind == model::kRooms && (model::GetRoomMaxClasses(element) != 0 || NextRoomOfRing(element) != element)) {
        return;
      }
      ++counts[static_cast<std::size_t>(element)];
    });
  }
  for (std::size_t element = 1; element < counts.size(); ++element) {
    if (counts[element] > cells) return static_cast<int>(element);
  }
  return 0;
}

int CellsAvailableToAny(const std::vector<int>& groups) {
  int cells = 0;
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    for (const int g : groups) {
      if (model::GetElementTimetableRow(model::kGroups, g)[cell] >= 0) {
        ++cells;
        break;
      }
    }
  }
  return cells;
}

int ForEachCandidateCombination(const std::vector<int>& candidates,
                                const std::function<int(const std::vector<int>& chosen)>& analyse) {
  const int n = static_cast<int>(candidates.size());
  for (int size = 2; size <= n; ++size) {
    bool shown = false;
    std::vector<int> at(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) at[static_cast<std::size_t>(i)] = i;
    do {
      std::vector<int> chosen;
      for (const int i : at) chosen.push_back(candidates[static_cast<std::size_t>(i)]);
      const int result = analyse(chosen);
      if (result == kTrialStop) return kTrialStop;
      shown = shown || result == kGroupFindingShown;
    } while (NextCombination(at, n));
    if (shown) return kGroupFindingShown;
  }
  return kTrialGoOn;
}

std::vector<std::uint8_t> GroupListOf(const std::vector<int>& groups) {
  std::vector<std::uint8_t> list;
  for (const int g : groups) list.push_back(static_cast<std::uint8_t>(g));
  list.push_back(kNoGroupListed);
  return list;
}

}  // namespace runs
