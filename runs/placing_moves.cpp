#include "runs/placing_moves.h"

#include <array>
#include <cstdint>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "services/random.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "runs/unplaced_marks.h"

namespace runs {
namespace {

constexpr int kMaxObstaclesPerCell = 8;
constexpr int kFullEvaluation = generator::kLevelAllCells;
constexpr std::uint8_t kTriedCell = 0x80;

// What the last recount saw and found, while a RecountShortcut lives.
struct LastRecount {
  bool valid = false;
  std::vector<std::uint8_t> cells;
  std::vector<std::uint8_t> attempts;
  int limit = 0;
  std::uint64_t markWrites = 0;  // UnplacedMarkWrites after its own write
  int count = 0;
};

// The last recount while a RecountShortcut lives, else null.
LastRecount*& ActiveShortcut() {
  static LastRecount* active = nullptr;
  return active;
}

LastRecount& ShortcutMemory() {
  static LastRecount memory;
  return memory;
}

bool SeesTheSame(const LastRecount& last) {
  const generator::RunState& run = generator::Run();
  return last.valid && last.limit == run.attemptsLimit && last.markWrites == UnplacedMarkWrites() &&
         last.cells == model::Working().base.unitCellTable && last.attempts == run.attempts;
}

// The difficult units marked unplaced in run, every other unit unmarked:
// their number.
int MarkDifficultUnits() {
  const generator::RunState& run = generator::Run();
  const model::ByteTable& cells = model::Working().base.unitCellTable;
  static std::vector<std::uint8_t> difficult;
  difficult.assign(static_cast<std::size_t>(model::Working().units) + 1, 0);
  for (std::size_t unit = 1; unit < difficult.size(); ++unit) {
    const unsigned attempts = unit < run.attempts.size() ? run.attempts[unit] : 0;
    const bool placed = unit < cells.size() && cells[unit] != model::kNoCell;
    difficult[unit] = !placed && attempts > static_cast<unsigned>(run.attemptsLimit) ? 1 : 0;
  }
  return SetUnplacedMarksWhere(difficult);
}

std::vector<std::uint8_t>& SharedCodes() {
  static std::vector<std::uint8_t> codes;
  codes.resize(static_cast<std::size_t>(Cells()));
  return codes;
}

// Takes the unit out of its cell and tries it elsewhere; when it finds no
// cell it goes back at once. The way back starts from the chain's first
// unit and first cell, as the removal found them: a chain whose order is
// free may stand with another member first. The evaluation looks only for a
// free cell (FindFreeCell: none at all when the unit's groups and teachers
// alone leave it none, its random start drawn all the same). True when it moved.
bool MoveAway(int unit, int mode) {
  const int old = model::UnitCellInWorkingTimetable(unit);
  int first = unit;
  const int firstCell = generator::RemoveUnit(first);
  const int start = services::RandomBelow(Cells());
  const int cell = generator::FindFreeCell(unit, SharedCodes().data(), old, start, mode);
  if (cell != generator::kNoResult && generator::TryPlaceUnit(unit, cell) == 0) return true;
  generator::PlaceUnit(first, firstCell);
  return false;
}

// The unit placed at the cell when nothing blocks it any more.
bool PlaceWhenFree(int unit, int cell, int excludedCell, int mode) {
  std::vector<std::uint8_t>& codes = SharedCodes();
  return generator::EvaluatePossibleSlots(unit, codes.data(), excludedCell, cell, 1, 0, mode, nullptr) == cell &&
         generator::TryPlaceUnit(unit, cell) == 0;
}

// Step 2: the free cells, from a random one of them once around the week.
int TryFreeCells(int unit, std::vector<std::uint8_t>& codes, int excludedCell, int mode, std::int16_t* record) {
  const int cells = Cells();
  if (generator::EvaluatePossibleSlots(unit, codes.data(), excludedCell, 0, cells, kFullEvaluation, mode, record) ==
      generator::kNoResult) {
    return -1;
  }
  int n = 0;
  for (int c = 0; c < cells; ++c) n += codes[c] == generator::kCodeFree ? 1 : 0;
  int start = 0;
  for (int r = services::RandomBelow(n); start < cells; ++start) {
    if (codes[start] == generator::kCodeFree && r-- == 0) break;
  }
  for (int visit = 0; visit < cells; ++visit) {
    const int cell = (start + visit) % cells;
    if (codes[cell] != generator::kCodeFree) continue;
    if (generator::TryPlaceUnit(unit, cell) == 0) return cell;
    if (n <= 1) return -1;
    generator::EvaluatePossibleSlots(unit, codes.data(), excludedCell, 0, cells, kFullEvaluation, mode, nullptr);
    codes[cell] = kTriedCell;
  }
  return -1;
}

// Step 4: the cells whose obstacles are no harder than the level, with up to
// eight obstacles pushed aside each.
int PushObstaclesAside(int unit, const std::vector<std::uint8_t>& codes, int excludedCell, int level, int mode) {
  const int cells = Cells();
  const int i = services::RandomBelow(cells);
  for (int k = 1; k <= cells; ++k) {
    const int cell = (i + k) % cells;
    if (codes[cell] > level) continue;
    int blocking = 0;
    for (int push = 0; push < kMaxObstaclesPerCell; ++push) {
      blocking = generator::FindBlockingUnit(unit, cell, 0);
      if (blocking <= 0) break;
      const int leader = model::LeadingUnitOfChain(blocking);
      if (IsFixed(leader) || !MoveAway(leader, mode)) break;
    }
    if (blocking == generator::kNoBlockingUnit && PlaceWhenFree(unit, cell, excludedCell, mode)) return cell;
  }
  return -1;
}

// Step 5: the classes of the elements that blocked the evaluation moved
// elsewhere, one after the other, until the unit finds a cell.
int MoveBlockingElementsClasses(int unit, const std::array<std::int16_t, 4>& record, int mode) {
  const int cells = Cells();
  std::vector<std::uint8_t>& codes = SharedCodes();
  for (int kind = generator::kRecordGroup; kind <= generator::kRecordTeacher; ++kind) {
    if (record[kind] < 0) continue;
    const std::int16_t* row = model::GetElementTimetableRow(kind, record[kind]);
    const int start = services::RandomBelow(cells);
    for (int k = 0; k < cells; ++k) {
      const int occupant = row[(start + k) % cells];
      if (occupant <= 0) continue;
      const int leader = model::LeadingUnitOfChain(occupant);
      if (IsFixed(leader) || model::UnitCellInWorkingTimetable(leader) == model::kNoCell || !MoveAway(leader, mode)) continue;
      const int cell = generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, services::RandomBelow(cells),
                                                        cells, 0, mode, nullptr);
      if (cell != generator::kNoResult && generator::TryPlaceUnit(unit, cell) == 0) return cell;
    }
  }
  return -1;
}

}  // namespace

int PlaceAtRandomCell(int unit, int excludedCell, int level, int mode) {
  if (model::UnitCellInWorkingTimetable(unit) != model::kNoCell) return model::UnitCellInWorkingTimetable(unit);
  unit = model::LeadingUnitOfChain(unit);
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()), 0);
  std::array<std::int16_t, 4> record{};
  const int free = TryFreeCells(unit, codes, excludedCell, mode, record.data());
  if (free >= 0) return free;
  if (level == 0) return -1;
  const int pushed = PushObstaclesAside(unit, codes, excludedCell, level, mode);
  if (pushed >= 0) return pushed;
  return MoveBlockingElementsClasses(unit, record, mode);
}

int CyclicDistance(int a, int b) { return b < a ? a - b : a + Cells() - b; }

void SetChainAttempts(int unit, int n) {
  generator::RunState& run = generator::Run();
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    if (static_cast<std::size_t>(member) < run.attempts.size()) run.attempts[member] = static_cast<std::uint8_t>(n);
    if (static_cast<unsigned>(n) > static_cast<unsigned>(run.attemptsLimit)) {
      ++run.difficultCount;
      SetUnplacedMark(member);
    }
    if ((model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunChainDiffers) != 0) break;
    member = model::NextUnitInChainUnchecked(member);
    if (member == unit) break;
  }
}

void RecountDifficultUnits() {
  generator::RunState& run = generator::Run();
  LastRecount* last = ActiveShortcut();
  int count = 0;
  if (last != nullptr && SeesTheSame(*last)) {
    count = last->count;
  } else {
    count = MarkDifficultUnits();
    if (last != nullptr) {
      *last = {true, model::Working().base.unitCellTable, run.attempts, run.attemptsLimit, UnplacedMarkWrites(), count};
    }
  }
  if (count == run.difficultCount) return;
  run.difficultCount = count;
  if (run.difficultLineShown) DrawUnplacedCountLine(1, true);
}

RecountShortcut::RecountShortcut() {
  ShortcutMemory().valid = false;
  ActiveShortcut() = &ShortcutMemory();
}

RecountShortcut::~RecountShortcut() {
  ShortcutMemory().valid = false;
  ActiveShortcut() = nullptr;
}

}  // namespace runs
