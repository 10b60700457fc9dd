/*
 * Lays the linked units of a class out in one column per day and writes the rearranged grid back
 * as chains and links. CheckDayGridClass goes first, to refuse classes the grid can't hold; then
 * BuildDayGrid fills it, and MoveDayGridUnit changes only the grid. ApplyDayGrid carries the
 * result into the model: each column becomes a chain, and the column leaders are linked in pairs.
 * The cells lie in one vector, kDayGridSlots per day, with 0 for an empty cell.
 */
#include "units/dialogs/day_grid.h"

#include <algorithm>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/links/class_formats.h"
#include "units/links/unit_chains.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

constexpr int kMostGridUnits = 251;
constexpr int kStrOddClass = 274;
constexpr int kDayGridStrSplitUnit = 263;
constexpr int kDayGridStrTooManyChained = 185;
constexpr int kDayGridStrTooManyUnits = 167;
constexpr int kDayGridStrLastMarks = 4445;
constexpr int kDayGridUndoChangeFormat = 189;

std::size_t DayGridAt(int i) { return static_cast<std::size_t>(i); }

// The units of a column, top to bottom, without the empty cells.
std::vector<int> ColumnUnits(const DayGrid& g, int day) {
  std::vector<int> units;
  for (int s = 0; s < kDayGridSlots; ++s) {
    // Gaps close here: a column of 0, 12, 0, 15 yields 12, 15.
    if (const int u = g.cells[DayGridAt(day * kDayGridSlots + s)]; u > 0) units.push_back(u);
  }
  return units;
}

void FillColumn(DayGrid& g, int day, int unit) {
  int slot = 0;
  for (int m : model::ChainMembers(unit)) {
    // Members past the last slot would spill into the next day's column; CheckDayGridClass refuses
    // such chains beforehand.
    if (slot >= kDayGridSlots) break;
    g.cells[DayGridAt(day * kDayGridSlots + slot++)] = m;
  }
}

void DissolveLinks(int unit) {
  // Unplacing comes first, while the unit is still in its chain; the pair links go last. The low
  // 15 bits of a relation word are the other unit's number.
  UnplaceUnitChain(unit);
  if (model::CountChainUnits(unit) > 1) DetachUnitFromChain(unit);
  for (int word : model::RelationWords(unit)) UnlinkUnitPair(unit, word & 0x7FFF);
}

}  // namespace

int CheckDayGridClass(int unit) {
  if (!model::IsValidUnit(unit)) return -1;
  // A split unit is refused by name before the class check, which would
  // take its split link for an odd class.
  if (model::GetUnitRelationKind(unit, 0) != 0) {
    services::ShowErrorById(kDayGridStrSplitUnit);
    return -1;
  }
  std::vector<int> leaders;
  if (CollectLinkedUnits(unit, leaders) != 0) {
    services::ShowErrorById(kStrOddClass);
    return -1;
  }
  const int expected = UnitFormatString(unit).sessions;
  int count = 0;
  bool asked = false;
  for (int j = 1; j <= model::UnitCount(); ++j) {
    if (j != unit && model::AreUnitsLinked(unit, j) == 0) continue;
    if (model::CountChainUnits(j) > kDayGridSlots) {
      services::ShowErrorById(kDayGridStrTooManyChained);
      return -1;
    }
    ++count;
    // Asked once per check, however many units carry the mark; any answer but yes stops it.
    if (!asked && (model::GetUnitChainLink(j) & model::kLastMark) != 0) {
      asked = true;
      if (services::AskContinueById(kDayGridStrLastMarks, '\n') != platform::kAnswerYes) return -1;
    }
    if (count > kMostGridUnits) {
      services::ShowErrorById(kDayGridStrTooManyUnits);
      return -1;
    }
  }
  // The unit itself and its linked units must add up to the sessions of its format; a mismatch
  // gives -1 without a message.
  return count == expected ? count : -1;
}

DayGrid BuildDayGrid(int unit) {
  DayGrid g;
  g.days = model::DayCount();
  g.cells.assign(DayGridAt(g.days * kDayGridSlots), 0);
  FillColumn(g, 0, unit);
  int column = 1;
  for (int m : model::ChainMembers(unit)) {
    for (int word : model::RelationWords(m)) {
      const int related = word & 0x7FFF;
      // A related unit may already have come in with its chain, and a second column would
      // duplicate it. Once the days are used up, further units are left out.
      if (IsUnitInDayGrid(g, related) || column >= g.days) continue;
      FillColumn(g, column++, related);
    }
  }
  // Copied after filling, as the state DayGridChanged compares with.
  g.built = g.cells;
  AssignContentLetters(g);
  return g;
}

void AssignContentLetters(DayGrid& g) {
  std::vector<int> units;
  for (int v : g.cells) {
    if (v > 0) units.push_back(v);
  }
  g.letters = ContentLetters(units);
}

// Asking for 0 would match an empty cell, so pass a real unit number.
bool IsUnitInDayGrid(const DayGrid& g, int unit) { return std::find(g.cells.begin(), g.cells.end(), unit) != g.cells.end(); }

int DayGridPositionCode(const DayGrid& g, int unit) {
  const auto found = std::find(g.cells.begin(), g.cells.end(), unit);
  if (unit <= 0 || found == g.cells.end()) return -1;
  const int cell = static_cast<int>(found - g.cells.begin());
  const int day = cell / kDayGridSlots;
  int above = 0;
  for (int s = day * kDayGridSlots; s < cell; ++s) above += g.cells[DayGridAt(s)] > 0 ? 1 : 0;
  // The day goes above the low byte, and only occupied cells count below it. On day 2, a unit with
  // one unit and one gap above it gives 0x201, or 513.
  return (day << 8) | above;
}

void MoveDayGridUnit(DayGrid& g, int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= static_cast<int>(g.cells.size()) || to >= static_cast<int>(g.cells.size())) return;
  // A swap covers both cases: onto an empty cell the unit moves, onto another unit the two trade
  // places, and none is lost or doubled.
  std::swap(g.cells[DayGridAt(from)], g.cells[DayGridAt(to)]);
}

bool DayGridChanged(const DayGrid& g) { return g.cells != g.built; }

int ApplyDayGrid(const DayGrid& g, int unit) {
  // Taken before the first change, so that undo returns to the old links.
  model::TakeUndoSnapshot(kDayGridUndoChangeFormat, unit);
  // All old ties go before any new one is made; dissolving a unit later would break a chain just
  // joined.
  for (int u : g.cells) {
    if (u > 0) DissolveLinks(u);
  }
  std::vector<int> leaders;
  for (int day = 0; day < g.days; ++day) {
    const std::vector<int> column = ColumnUnits(g, day);
    if (column.empty()) continue;
    // Joining neighbours from the top keeps the column's order: 12, 15, 18 joins 12 with 15, then
    // 15 with 18.
    for (std::size_t i = 1; i < column.size(); ++i) JoinUnitChains(column[i - 1], column[i]);
    leaders.push_back(column.front());
  }
  for (std::size_t a = 0; a < leaders.size(); ++a) {
    // Each pair is linked once: three leaders give three links. The units below a leader get no
    // link of their own here.
    for (std::size_t b = a + 1; b < leaders.size(); ++b) LinkUnitPair(leaders[a], leaders[b], kIncompatibleLink);
  }
  model::MarkDataModified();
  return 1;
}

}  // namespace units
