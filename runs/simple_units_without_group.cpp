/*
 * Gives each unplaced simple unit without a group, of the subjects the user marks, the best cell
 * its teacher can take. ListCandidates runs before the selection dialog because it also sets the
 * marks the dialog starts from; the marks are read again afterwards to skip units of subjects not
 * chosen. PlaceUnit then handles one unit at a time: it classes every cell, and walks the levels
 * from gaps to any cell, trying cells by key until one is accepted.
 */
#include "runs/runs.h"
#include "runs/run_shorthands.h"
#include "runs/simple_units_without_group.h"

#include <string>
#include <tuple>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/run_frame.h"
#include "runs/group_less_run.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "ui/element_selection.h"

namespace runs {
namespace {

constexpr int kSimpleUnitsUndo = 63;
constexpr int kSimpleUnitsCommand = 1139;
constexpr int kStrChooseSubjects = 16902;
constexpr int kStrSimpleUnitsPlaced = 16949;  // "Unidades simples sin grupo puestas: "
constexpr int kStrOf = 16960;                 // " de "
constexpr int kCannotTake = 255;
constexpr int kAnyCell = 4;
// Stands in for a load of 0, so an empty half day ranks behind one with few classes instead of
// ahead of it.
constexpr int kNoClassesLoad = 48;
constexpr int kChosen = ui::kMarkChosen;

// A small key means few free cells for the subject; such units come first in the list, while more
// of the week is still open.
struct Candidate {
  int unit;
  int key;  // the free cells of its subject
};

// The unplaced, non-fixed candidates in unit order, their subjects marked.
std::vector<Candidate> ListCandidates() {
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + model::kElementMarkArraySize, 0);
  std::vector<Candidate> list;
  for (int u = 1; u <= model::Working().units; ++u) {
    // Units that already have a cell or carry a bit of the fix code are left alone.
    if (!IsSimpleGroupLessUnit(u) || model::UnitCellInWorkingTimetable(u) != model::kNoCell ||
        (model::UnitRunFlagsInWorkingTimetable(u) & model::kRunFixCode)) {
      continue;
    }
    const int subject = SubjectOfUnit(u);
    // The subject indexes the mark array, so a number outside it drops the unit.
    if (subject < 0 || subject >= model::kElementMarkArraySize) continue;
    list.push_back({u, model::CountFreeCells(model::AvailabilityGrid(model::SubjectRecord(subject)), nullptr)});
    marks[subject] = 1;
  }
  // Selection sort: the first of equal keys stays first.
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::size_t low = i;
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      if (list[j].key < list[low].key) low = j;
    }
    if (low != i) std::swap(list[i], list[low]);
  }
  return list;
}

// The cell of the level with the smallest key, from a random cell; -1 none.
int BestCellOfLevel(int teacher, const std::vector<int>& classes, int level) {
  // The scan wraps round from a random cell and only a strictly smaller key replaces the best, so
  // among equal keys the first one met from that start wins.
  const int start = services::RandomBelow(Cells());
  int best = -1;
  CellKey bestKey{};
  for (int i = 0; i < Cells(); ++i) {
    const int c = (start + i) % Cells();
    const int k = classes[c];
    // Level 1 takes class 1, level 2 takes classes 2 and 3, level 3 takes class 4. Class 255
    // belongs to no level, which is how refused cells drop out.
    const bool inLevel = level == 1 ? k == 1 : level == 2 ? (k == 2 || k == 3) : k == kAnyCell;
    if (!inLevel) continue;
    const CellKey key = SimpleUnitCellKey(teacher, c, k);
    if (best < 0 || key < bestKey) {
      best = c;
      bestKey = key;
    }
  }
  return best;
}

// True once TryPlaceUnit accepts a cell with result 0; false when the evaluation returns 255 or no
// cell of the three levels is accepted.
bool PlaceUnit(int unit) {
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
  if (generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, 0, Cells(), generator::kLevelAllCells, 0, nullptr) == 255) {
    return false;
  }
  const int teacher = TeacherOfUnit(unit);
  std::vector<int> classes(static_cast<std::size_t>(Cells()));
  for (int c = 0; c < Cells(); ++c) classes[c] = SimpleUnitCellClass(teacher, c, codes[c]);
  for (int level = 1; level <= 3; ++level) {
    while (true) {
      services::StopWhenAsked();
      const int c = BestCellOfLevel(teacher, classes, level);
      if (c < 0) break;
      if (generator::TryPlaceUnit(unit, c) == 0) return true;
      // Reclassing the refused cell keeps the next search from returning it again, so the loop
      // ends after at most one try per cell of the level.
      classes[c] = kCannotTake;
    }
  }
  return false;
}

}  // namespace

// Earlier fields outweigh all later ones: load 2 in the afternoon comes before load 3 in the
// morning, whatever the distance.
bool CellKey::operator<(const CellKey& o) const {
  return std::tie(load, shift, extreme, cellClass, distance) < std::tie(o.load, o.shift, o.extreme, o.cellClass, o.distance);
}

// Any code but 0 rules the cell out. Results 4 and 5 of ClassifyFreeCell fold into 2 and 3, and
// those below 1 become 4, so a 5 is tried at level 2 and a 0 at level 3.
int SimpleUnitCellClass(int teacher, int cell, int code) {
  if (code != 0) return kCannotTake;
  const int periods = model::PeriodsPerDay();
  int v = model::ClassifyFreeCell(cell / periods, cell % periods, model::kTeachers, teacher, 0);
  if (v == 4 || v == 5) v -= 2;
  return v < 1 ? kAnyCell : v;
}

CellKey SimpleUnitCellKey(int teacher, int cell, int cellClass) {
  const model::DerivedDayTables& t = model::DayTables();
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  const int period = cell % periods;
  const int shift = t.dayHalfCount == 2 && period >= t.firstAfternoonPeriod - 1 ? 1 : 0;
  // Sixteen bytes per teacher, two per day: teacher 3, day 2, shift 1 reads index 48 + 4 + 1 = 53.
  // The mask drops the top bit, which is not part of the count.
  const int classes = model::Working().base.teacherHalfDayCounts[0][16 * teacher + 2 * day + shift] & 0x7F;
  const int first = t.dayHalfRanges[2 * shift];
  const int last = t.dayHalfRanges[2 * shift + 1];
  const int extreme = period == first || period == last ? 1 : 0;
  // The distance is twice that from the middle, which keeps it whole: in a half day of periods 0
  // to 5, period 2 gives |5 - 4| = 1 and period 0 gives 5.
  return {classes == 0 ? kNoClassesLoad : classes, shift, extreme, cellClass, std::abs(first + last - 2 * period)};
}

std::string SimpleUnitsPlacedText(const SimpleUnitsPlaced& done) {
  return services::LoadResString(kStrSimpleUnitsPlaced) + std::to_string(done.placed) + services::LoadResString(kStrOf) +
         std::to_string(done.tried);
}

// Returns 1 when at least one unit was placed. The early returns leave *done untouched, so the
// caller's own initial values remain there.
int PlaceSimpleUnitsWithoutGroup(SimpleUnitsPlaced* done) {
  SimpleUnitsPlaced count;
  GroupLessRun frame(kSimpleUnitsUndo, kSimpleUnitsCommand);
  services::ShellState().helpContextId = kSimpleUnitsCommand;
  if (!frame.Build(0, 0)) return 0;
  std::vector<Candidate> list = ListCandidates();
  const std::string title = services::LoadResString(kStrChooseSubjects);
  if (ui::RunHazSelImpresion(services::ShellState().mainWindow, title, ui::kKeepMarks, model::kSubjects) < 1) return 0;
  count.ran = true;
  {
    const services::WaitCursor wait;
    services::SeedRandom();
    const std::uint8_t* marks = model::ElementMarkArray();
    services::RunLongCommand(services::kRunPlaceSimpleUnits, [&] {
      for (const Candidate& c : list) {
        if ((marks[SubjectOfUnit(c.unit)] & kChosen) == 0) continue;
        ++count.tried;
        if (PlaceUnit(c.unit)) ++count.placed;
      }
    });
    FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
  }
  if (count.placed > 0) model::MarkDataModified();
  if (done != nullptr) *done = count;
  return count.placed > 0 ? 1 : 0;
}

}  // namespace runs
