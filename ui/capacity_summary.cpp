#include "ui/capacity_summary.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace ui {
namespace {

constexpr int kBlockList = 4;
constexpr int kNotPossible = 3;
constexpr std::size_t kMaskBytes = 254;
constexpr std::uint32_t kNegationCheck = 0x81;
constexpr int kSingleElementMax = 0xFFFF;

// The cells free for every element of a record's entries become possible.
void ClearCellsFreeForEntries(model::ConstWords entries, std::vector<std::uint8_t>& cells) {
  std::array<std::uint8_t, kMaskBytes> mask{};
  model::ForEachEntry(entries, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    model::AddElementToCellMask(mask.data(), e.room, model::kRooms);
    model::AddElementToCellMask(mask.data(), e.subject, model::kSubjects);
    model::AddElementToCellMask(mask.data(), e.teacher, model::kTeachers);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { model::AddElementToCellMask(mask.data(), g, model::kGroups); });
    return true;
  });
  for (std::size_t c = 0; c < cells.size() && c < kMaskBytes - 2; ++c) {
    if (mask[c] == 0) cells[c] = 0;
  }
}

int FreeCellsOf(int kind, int element) {
  return model::CountGridFreeCellsWithOptions(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), kind, element,
                                              nullptr);
}

int PossibleCells(int listKind, int kind, int element, std::span<const std::uint16_t> listed) {
  if (listed.empty()) return FreeCellsOf(kind, element);
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(model::CellsPerWeek()), kNotPossible);
  int placed = 0;
  for (const int number : listed) {
    if (listKind == kBlockList) {
      if (model::IsValidBlock(number) != 0) ClearCellsFreeForEntries(model::EntriesOfUnitOrBlock(number, kBlockList), cells);
      continue;
    }
    if (model::IsValidUnit(number) == 0 || model::IsUnitInvalid(number) != 0) continue;
    const int header = model::GetUnitPlacementWord(number);
    if (model::IsPlacedHeader(header)) {
      const int cell = model::CellOfPlacementWord(header);
      if (cell >= 0 && static_cast<std::size_t>(cell) < cells.size()) cells[static_cast<std::size_t>(cell)] = 0;
      ++placed;
    }
    ClearCellsFreeForEntries(model::EntriesOfUnitOrBlock(number, model::kCountUnits), cells);
  }
  return std::max(model::CountFreeCellsWithOptions(cells.data(), kind, element, nullptr), placed);
}

}  // namespace

CapacitySummary ElementCapacitySummary(int listKind, const std::uint8_t* state, std::span<const std::uint16_t> listed,
                                       int hours) {
  CapacitySummary summary;
  if (model::UsedCriterionSlots(state) != 1 || (model::NegationMask(state) & kNegationCheck) != 0) return summary;
  const int kind = model::CriterionCode(state, 0);
  const int element = model::CriterionValue(state, 0);
  if (kind < model::kGroups || kind > model::kTeachers || element < 0 || element > kSingleElementMax) return summary;
  if (element >= model::ElementCountOfKind(kind) || (kind != model::kGroups && element == 0)) return summary;
  summary.shown = true;
  summary.freeCells = FreeCellsOf(kind, element);
  summary.possibleCells = PossibleCells(listKind, kind, element, listed);
  summary.hours = hours;
  summary.hoursAlert = hours > summary.possibleCells;
  return summary;
}

std::string CapacitySummaryNumbers(const CapacitySummary& summary) {
  return std::to_string(summary.freeCells) + "-" + std::to_string(summary.possibleCells) + "(" +
         std::to_string(summary.hours) + ")";
}

}  // namespace ui
