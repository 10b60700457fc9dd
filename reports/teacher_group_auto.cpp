// The automatic assignment of the subjects per teacher and group.
#include "reports/teacher_group_auto.h"

#include <algorithm>

#include "files/files.h"
#include "model/fields/occurrence_index.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "reports/report_grid.h"
#include "reports/teacher_group_cells.h"
#include "services/busy_loop.h"
#include "services/message_boxes.h"
#include "services/progress_box.h"
#include "services/random.h"
#include "services/services.h"
#include "services/shell_state.h"
#include "ui/block_requests.h"
#include "ui/element_selection.h"

namespace reports {
namespace {

constexpr int kProGruAutoMark = 0x1000;  // the teacher came from the automatic assignment
constexpr int kStrProGruChooseTeachers = 17860;     // "Elija profesores"
constexpr int kStrProGruCaption = 4231;          // "Asignaturas profesor-grupo"
constexpr int kStrProGruAssignedLabel = 17861;       // "Asignadas: "
constexpr int kStrProGruCancelled = 4235;
constexpr int kProGruUndoAction = 49;
constexpr int kProGruTimetableFile = 6;
constexpr int kProGruSaveAs = 3;

// A teacher of -1 marks a pass that has no best cell yet; CompareProGruWithBest lets the first
// cell in on that sign.
struct ProGruCell {
  int teacher = -1;
  int group = -1;
  int assigned = 0;
  int open = 0;
};

// The cells tied for best in one pass.
struct ProGruPass {
  ProGruCell best;
  std::vector<std::pair<int, int>> candidates;  // in row and column order
  int reference = 0;                            // shared lists of the first best without assigned
  ProGruOpenSubjectCache openSubjects;          // no assignment happens within a pass
};

// Repeated subjects stay in the list, so two cells compare equal only when they have the same
// subjects open equally often.
std::vector<int> SortedProGruOpenSubjects() {
  std::vector<int> subjects;
  for (const ProGruEntry& e : ProGruTables().lists[kProGruOpen]) subjects.push_back(e.subject);
  std::sort(subjects.begin(), subjects.end());
  return subjects;
}

// Whether the cell takes the pass's best place (1), ties with it (0) or is passed over (-1).
int CompareProGruWithBest(ProGruPass& p, const ProGruCell& c, int* shared) {
  const ProGruCell& b = p.best;
  // More open entries win, then more assigned ones: 3 open with 1 assigned beats 3 open with 0
  // assigned, but loses to 4 open with 0 assigned.
  if (b.teacher < 0 || c.open > b.open || (c.open == b.open && c.assigned > b.assigned)) return 1;
  if (c.open != b.open || c.assigned != b.assigned) return -1;
  // Cells with something assigned tie here without the shared count. That count needs the open
  // subjects of every shown group with this teacher, so it is left to cells where nothing is
  // assigned.
  if (c.assigned != 0) return 0;
  std::vector<int> scratch;
  *shared = CountGroupsWithSameOpenSubjects(c.teacher, c.group, scratch, &p.openSubjects);
  if (*shared < p.reference) return 1;
  return *shared == p.reference ? 0 : -1;
}

void ConsiderProGruCell(ProGruPass& p, const ProGruCell& c) {
  int shared = -1;
  const int order = CompareProGruWithBest(p, c, &shared);
  if (order < 0) return;
  if (order == 0) {
    p.candidates.emplace_back(c.teacher, c.group);
    return;
  }
  if (p.reference == 0 && c.assigned == 0) {
    // Still -1 when the comparison was settled by the open or assigned numbers, or by there being
    // no best yet; the count is then made now.
    if (shared < 0) {
      std::vector<int> scratch;
      shared = CountGroupsWithSameOpenSubjects(c.teacher, c.group, scratch, &p.openSubjects);
    }
    p.reference = shared;
  }
  p.best = c;
  // A new best drops the earlier ties; the list then holds this cell alone until another one
  // equals it.
  p.candidates.assign(1, {c.teacher, c.group});
}

// The teacher in every open entry of the cell that still passes the block
// test; the blocks changed are added to `changed`.
int AssignProGruOpenEntries(int teacher, int group, std::vector<int>& changed) {
  // The shared lists belong to whichever cell was computed last, and the search may have moved
  // them on, so this cell is computed again before its open list is read. The loop walks a copy of
  // that list.
  ComputeProGruCell(teacher, group);
  const std::vector<ProGruEntry> open = ProGruTables().lists[kProGruOpen];
  int assigned = 0;
  for (const ProGruEntry& e : open) {
    // Each assignment uses up one of the teacher's pairs without a block, so what is left is
    // checked again for every entry.
    if (model::IsValidBlock(e.block) == 0 || (CountTeacherSubjectPairs(teacher, e.subject) >> 16) == 0) continue;
    if (AssignProGruEntry(teacher, e, kProGruAutoMark, 0, nullptr) == 0) continue;
    assigned = 1;
    changed.push_back(e.block);
  }
  return assigned;
}

// After an assignment only the teacher's row (his pending classes changed)
// and the columns of the groups of the changed blocks (their entries
// changed) can count differently.
void RecomputeProGruCellsAfter(int teacher, const std::vector<int>& changed) {
  // A block can hold several groups, so one assignment may change columns other than the chosen
  // one. For a touched column every shown teacher is recomputed, for the rest only this teacher:
  // with 40 teachers, 30 groups and 2 touched columns that is 80 + 28 cells instead of 1200.
  const ReportGrid& g = CurrentReportGrid();
  std::vector<std::uint8_t> touched(static_cast<std::size_t>(ProGruTables().groups), 0);
  for (const int block : changed) {
    model::ForEachElementInRecord(model::kGroups, block, model::kBlockTable, [&](int group) {
      if (group >= 0 && group < static_cast<int>(touched.size())) touched[static_cast<std::size_t>(group)] = 1;
    });
  }
  for (const std::int16_t group : g.columnKeys) {
    if (touched[static_cast<std::size_t>(group)] != 0) {
      for (const std::int16_t row : g.rowKeys) ComputeProGruCell(row, group);
    } else {
      ComputeProGruCell(teacher, group);
    }
  }
}

}  // namespace

// Without a cache every call computes the cells afresh; with one, each cell is computed at most
// once. Either way ComputeProGruCell overwrites the shared lists, so callers can't rely on them
// afterwards. The cache needs a slot for each teacher and group.
int CountGroupsWithSameOpenSubjects(int teacher, int group, std::vector<int>& scratch, ProGruOpenSubjectCache* cache) {
  auto openSubjects = [&](int g) {
    if (cache == nullptr) {
      ComputeProGruCell(teacher, g);
      return SortedProGruOpenSubjects();
    }
    std::optional<std::vector<int>>& known = (*cache)[static_cast<std::size_t>(teacher) * static_cast<std::size_t>(ProGruTables().groups) + static_cast<std::size_t>(g)];
    if (!known) {
      ComputeProGruCell(teacher, g);
      known = SortedProGruOpenSubjects();
    }
    return *known;
  };
  scratch = openSubjects(group);
  if (scratch.empty()) return 0;
  int count = 1;
  for (const std::int16_t other : CurrentReportGrid().columnKeys) {
    // The sorted lists are compared whole, and the bool adds 1 for a match. The cell itself is the
    // 1 that the count starts from.
    if (other != group) count += openSubjects(other) == scratch;
  }
  return count;
}

// Reads the counts as they stand in the tables, so they must be computed for the shown cells
// before the call. Each full pass marks one more cell as done, which bounds the number of passes
// by the number of cells.
ProGruAutoResult RunProGruAutoPasses(const std::vector<std::uint8_t>& chosen, const std::function<bool(int pass)>& stop) {
  const ReportGrid& g = CurrentReportGrid();
  const ProGruTablesData& t = ProGruTables();
  std::vector<std::uint8_t> done(t.counts[kProGruAssigned].size(), 0);
  auto isChosen = [&](int teacher) { return static_cast<std::size_t>(teacher) < chosen.size() && chosen[static_cast<std::size_t>(teacher)] != 0; };
  ProGruAutoResult result;
  for (;;) {
    if (stop(result.passes + 1)) {
      result.stopped = true;
      return result;
    }
    ++result.passes;
    // Made anew for each pass because the open subjects it caches stop being true once the pass
    // ends with an assignment.
    ProGruPass pass;
    pass.openSubjects.resize(done.size());
    for (const std::int16_t teacher : g.rowKeys) {
      if (!isChosen(teacher)) continue;
      for (const std::int16_t group : g.columnKeys) {
        if (stop(result.passes)) {
          result.stopped = true;
          return result;
        }
        const ProGruCell c{teacher, group, ProGruCount(kProGruAssigned, teacher, group), ProGruCount(kProGruOpen, teacher, group)};
        const std::size_t index = static_cast<std::size_t>(teacher) * static_cast<std::size_t>(t.groups) + static_cast<std::size_t>(group);
        // One assigned and one open entry qualify, a single open entry alone doesn't: the run is
        // for teachers with more than one subject in a group.
        if (c.assigned + c.open > 1 && c.open > 0 && done[index] == 0) ConsiderProGruCell(pass, c);
      }
    }
    if (pass.best.teacher < 0) return result;
    // A best cell is also a candidate, so the list has at least one element here.
    const auto [teacher, group] = pass.candidates[static_cast<std::size_t>(services::RandomBelow(static_cast<int>(pass.candidates.size())))];
    // Marked before the attempt and whatever its outcome. A cell whose open entries all fail would
    // otherwise keep its counts and could be drawn again without end.
    done[static_cast<std::size_t>(teacher) * static_cast<std::size_t>(t.groups) + static_cast<std::size_t>(group)] = 1;
    std::vector<int> changed;
    result.assigned |= AssignProGruOpenEntries(teacher, group, changed);
    RecomputeProGruCellsAfter(teacher, changed);
  }
}

int AutoAssignTeacherGroupSubjects(platform::WindowHandle window) {
  model::BuildSubjectTeacherIndex(0);
  model::SortAllTeacherClassLists(0);
  const auto& check = ui::BlockWindows().checkAssignments;
  if (check && check(window) != 0) return 0;
  services::SeedRandom();
  if (ui::RunHazSelImpresion(window, services::LoadResString(kStrProGruChooseTeachers), ui::kOfferAllButNone, model::kTeachers) < 1) return 0;
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<std::uint8_t> chosen(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 0);
  // Starts at 1, so element 0 is left out even if its mark is set.
  for (std::size_t teacher = 1; teacher < chosen.size(); ++teacher) chosen[teacher] = (marks[teacher] & ui::kMarkChosen) != 0;
  files::ChooseDataFile(window, kProGruTimetableFile, kProGruSaveAs);
  // Taken once, after the questions and before the first change, so the whole run is undone in one
  // step.
  model::TakeUndoSnapshot(kProGruUndoAction, 0);
  ProGruAutoResult result;
  {
    services::ProgressBox progress(window, kStrProGruCaption, kStrProGruAssignedLabel);
    services::ShellState().stopFlag = 0;
    result = RunProGruAutoPasses(chosen, [&](int pass) {
      // Runs before each pass and each cell, which keeps the window answering during a long
      // search. The notice comes up once, because returning true ends the run.
      if (services::PumpMessagesWhileBusy() == 0) {
        progress.ShowNumber(pass);
        return false;
      }
      services::ShowNoticeById(kStrProGruCancelled);
      return true;
    });
  }
  services::ShellState().stopFlag = 0;
  // Done once for all the passes, since AssignProGruEntry leaves the flag bits to its callers. A
  // stopped run gets here too, as its assignments are kept.
  if (result.assigned != 0) model::UpdateEntryFlagBits(model::kBlockTable);
  return result.assigned;
}

}  // namespace reports
