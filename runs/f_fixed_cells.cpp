/*
 * Keeps a list of (group, cell) pairs in PlaceChange() through a run and reaches the units through
 * it. CollectFFixedGroupCells fills the list, the release and refix steps read it, and
 * FreeFFixedGroupCells ends its life. The list holds no unit numbers: each step looks up which
 * unit stands in the cell at that moment, so a cell whose unit has moved away acts on the newcomer
 * or is passed over. FixUnitsInSelectedCells does not use the list and works from the cells
 * selected for the run.
 */
#include "runs/f_fixed_cells.h"

#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "platform/msgbox.h"
#include "runs/place_change_state.h"
#include "runs/run_frame.h"
#include "runs/run_shorthands.h"
#include "runs/unit_flags.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr int kFixF = 1;              // fix code "f"
constexpr int kFixBits = 0x40;        // its bits in the high byte of word 0
constexpr int kClearMatchingFix = 0;
constexpr int kOrBits = 4;
constexpr int kRunFixed = 0x01;       // UnitRunFlags
constexpr int kStrFixSelected = 144;  // "¿Fijar las unidades en dias y horas a poner clase?"

// Null for unit 0, negative numbers and units beyond the flag table, so each caller tests the
// pointer first.
std::uint8_t* RunFlags(int unit) {
  return unit > 0 && static_cast<std::size_t>(unit) < Base().unitRunFlags.size() ? &Base().unitRunFlags[unit] : nullptr;
}

void SetChainRunFixed(int unit, bool fixed) {
  generator::ForEachChainUnit(unit, [&](int m) {
    std::uint8_t* f = RunFlags(m);
    if (f) *f = static_cast<std::uint8_t>(fixed ? *f | kRunFixed : *f & ~kRunFixed);
  });
}

int PendingOfGroup(int group) {
  return group >= 0 && static_cast<std::size_t>(group) < Base().groupUnitCounts.size() ? Base().groupUnitCounts[group] : 0;
}

// A group with units left in any member of the chain holds back the whole chain. A chain without
// groups counts as finished. The low byte of each word is the group number.
bool ChainGroupsFinished(int unit) {
  bool finished = true;
  generator::ForEachChainUnit(unit, [&](int m) {
    model::ForEachUnitGroup(m, [&](model::ConstWords, int word) {
      if (PendingOfGroup(word & 0xFF) > 0) finished = false;
    });
  });
  return finished;
}

int UnitInGroupCell(int group, int cell) {
  const std::int16_t value = model::GetElementTimetableRow(kGroupKind, group)[cell];
  return value > 0 ? value : 0;
}

}  // namespace

// Collecting and clearing are separate loops because a unit can stand in the rows of several
// groups: if group 3 cleared its "f" at once, group 5 would no longer recognise the same unit and
// its cell would be missing from the list.
bool CollectFFixedGroupCells() {
  PlaceChangeState& s = PlaceChange();
  s.fFixedCells.clear();
  const int cells = model::Working().cellsPerWeek;
  for (int g = 0; g < model::ElementCountOfKind(kGroupKind); ++g) {
    if (static_cast<std::size_t>(g) >= Base().groupFullMarks.size() || Base().groupFullMarks[g] == 0) continue;
    if (Base().multipleGroupRowStart[g] != 0) continue;
    for (int cell = 0; cell < cells; ++cell) {
      const int unit = UnitInGroupCell(g, cell);
      if (unit > 0 && model::GetUnitFixCode(unit) == kFixF) s.fFixedCells.emplace_back(g, cell);
    }
  }
  for (const auto& [group, cell] : s.fFixedCells) {
    const int unit = UnitInGroupCell(group, cell);
    if (unit > 0) model::UpdateChainFlagBits(unit, kClearMatchingFix, kFixBits);
  }
  // Set even when the list came out empty, since ClearRunFixOfUnfixedUnits goes by this flag and
  // not by the list's size.
  s.fFixedListExists = true;
  return true;
}

// Released cells stay listed, so RefixFFixedGroupCells still finds them afterwards.
void ReleaseFinishedGroupCells() {
  for (const auto& [group, cell] : PlaceChange().fFixedCells) {
    if (PendingOfGroup(group) > 0) continue;
    const int unit = UnitInGroupCell(group, cell);
    if (unit > 0 && ChainGroupsFinished(unit)) SetChainRunFixed(unit, false);
  }
}

void RefixFFixedGroupCells(int fix) {
  for (const auto& [group, cell] : PlaceChange().fFixedCells) {
    const int unit = UnitInGroupCell(group, cell);
    if (unit <= 0) continue;
    SetChainRunFixed(unit, true);
    if (fix == 1) model::UpdateChainFlagBits(unit, kOrBits, kFixBits);
  }
}

void ClearRunFixOfUnfixedUnits() {
  if (!PlaceChange().fFixedListExists) return;
  for (int u = 1; u <= model::Working().units; ++u) {
    std::uint8_t* f = RunFlags(u);
    if (f && !model::IsUnitInvalid(u) && (*f & kRunFixed) && model::GetUnitFixCode(u) == 0) *f &= ~kRunFixed;
  }
}

void FreeFFixedGroupCells() {
  PlaceChange().fFixedCells.clear();
  PlaceChange().fFixedListExists = false;
}

// The mode decides only about the "f". Chains wholly inside the selection lose their cells in
// every mode, also when the user answers No.
void FixUnitsInSelectedCells(int mode) {
  if (generator::Run().selectedClassCells == 0) return;
  if (mode == 1) mode = services::AskYesNoById(kStrFixSelected, services::kStyleQuestion) == platform::kAnswerYes ? 1 : 0;
  bool unplaced = false;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) || model::GetUnitFixCode(u) != 0) continue;
    const int lead = model::LeadingUnitOfChain(u);
    if (CellOf(lead) == model::kNoCell) continue;
    bool inside = true;
    generator::ForEachChainUnit(u, [&](int m) { inside = inside && generator::IsCellSelected(CellOf(m)); });
    if (inside) {
      const std::uint8_t* f = RunFlags(u);
      // What already stood before the run keeps its cell.
      if (f && (*f & kPlacedBeforeRun)) continue;
      generator::ForEachChainUnit(u, [](int m) {
        model::Working().base.unitCellTable[static_cast<std::size_t>(m)] = model::kNoCell;
      });
      unplaced = true;
    } else if (mode != 0) {
      model::UpdateChainFlagBits(u, kOrBits, kFixBits);
    }
  }
  // The loop writes kNoCell straight into the cell table, so the table is handed over once at the
  // end, and only if something was taken out.
  if (unplaced) FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
}

}  // namespace runs
