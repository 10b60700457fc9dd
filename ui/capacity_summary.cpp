/*
 * Condenses a selection of one group, room or teacher into up to three numbers and an alert.
 * ElementCapacitySummary reads the selection state and leaves the summary hidden unless it holds a
 * single criterion that passes its checks. It then hands the element to one of three routines, for
 * a multiple group, a multiple room or any other element. The last of these builds a week of cells
 * from the listed blocks or units, opens those where they could go and counts them.
 * CapacitySummaryNumbers turns the finished summary into text.
 */
#include "ui/capacity_summary.h"

#include <algorithm>
#include <array>
#include <functional>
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
// The criteria of the units of a multiple room, by list kind.
constexpr int kBlocksMultipleRoomCode = 38;
constexpr int kUnitsMultipleRoomCode = 56;
constexpr int kSessionMask = 0xFF;

// The cells free for every element of a record's entries become possible.
void ClearCellsFreeForEntries(model::ConstWords entries, std::vector<std::uint8_t>& cells) {
  // The mask gathers the room, subject, teacher and groups of all the entries before any cell is
  // judged, so a cell opens only when its byte is still zero for the whole record. Cells are never
  // closed here, so repeated calls over several records add up to a union.
  std::array<std::uint8_t, kMaskBytes> mask{};
  model::ForEachEntry(entries, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    model::AddElementToCellMask(mask.data(), e.room, model::kRooms);
    model::AddElementToCellMask(mask.data(), e.subject, model::kSubjects);
    model::AddElementToCellMask(mask.data(), e.teacher, model::kTeachers);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { model::AddElementToCellMask(mask.data(), g, model::kGroups); });
    return true;
  });
  // The last two bytes of the mask are not read as cells: at most 252 cells are looked at, even if
  // the week's vector is longer.
  for (std::size_t c = 0; c < cells.size() && c < kMaskBytes - 2; ++c) {
    if (mask[c] == 0) cells[c] = 0;
  }
}

bool EntriesHoldElement(model::ConstWords entries, int kind, int element) {
  bool held = false;
  model::ForEachEntry(entries, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (kind == model::kRooms) held = e.room == element;
    if (kind == model::kTeachers) held = e.teacher == element;
    if (kind == model::kGroups) model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { held = held || g == element; });
    // Rooms and teachers overwrite the flag at each entry, so a match has to end the walk;
    // otherwise a later entry would reset it.
    return !held;
  });
  return held;
}

int GroupWordsIn(model::ConstWords entries, int group) {
  int count = 0;
  model::ForEachEntry(entries, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    // Counts words, not entries or units: a group named in two entries of the same session adds 2.
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { count += g == group ? 1 : 0; });
    return true;
  });
  return count;
}

// Every session of a listed block: the classes taught at one moment.
void ForEachSessionOfBlock(int block, const std::function<void(model::ConstWords)>& visit) {
  if (model::IsValidBlock(block) == 0) return;
  model::ForEachBlockPeriod(model::BlockRecordAt(block), kSessionMask, false, visit);
}

int FreeCellsOf(int kind, int element) {
  return model::CountGridFreeCellsWithOptions(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), kind, element,
                                              nullptr);
}

// With nothing listed, the answer is simply the element's free cells, so both numbers come out
// equal. Otherwise every cell starts as not possible and each listed block or unit opens the ones
// it could use.
int PossibleCells(int listKind, int kind, int element, std::span<const std::uint16_t> listed) {
  if (listed.empty()) return FreeCellsOf(kind, element);
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(model::CellsPerWeek()), kNotPossible);
  int placed = 0;
  for (const int number : listed) {
    if (listKind == kBlockList) {
      ForEachSessionOfBlock(number, [&](model::ConstWords session) {
        // Only sessions that name the element matter, but the cells must then be free for
        // everything in that session, not just for the element.
        if (EntriesHoldElement(session, kind, element)) ClearCellsFreeForEntries(session, cells);
      });
      continue;
    }
    if (model::IsValidUnit(number) == 0 || model::IsUnitInvalid(number) != 0) continue;
    const int header = model::GetUnitPlacementWord(number);
    if (model::IsPlacedHeader(header)) {
      const int cell = model::CellOfPlacementWord(header);
      // A placed unit's own cell is opened directly, without asking the mask. Its other free cells
      // are still added below.
      if (cell >= 0 && static_cast<std::size_t>(cell) < cells.size()) cells[static_cast<std::size_t>(cell)] = 0;
      ++placed;
    }
    ClearCellsFreeForEntries(model::EntriesOfUnitOrBlock(number, model::kCountUnits), cells);
  }
  // The count of placed units is a lower limit: if 4 units are placed and the cells counted come
  // to 3, the result is 4.
  return std::max(model::CountFreeCellsWithOptions(cells.data(), kind, element, nullptr), placed);
}

// The times the group is named in the listed units, or in the sessions of
// the listed blocks.
int GroupOccurrences(int listKind, int group, std::span<const std::uint16_t> listed) {
  int count = 0;
  for (const int number : listed) {
    if (listKind == kBlockList) {
      ForEachSessionOfBlock(number, [&](model::ConstWords session) { count += GroupWordsIn(session, group); });
    } else if (model::IsValidUnit(number) != 0) {
      count += model::CountGroupWordsInUnit(number, group);
    }
  }
  return count;
}

void SummariseMultipleGroup(int listKind, int group, std::span<const std::uint16_t> listed, CapacitySummary& summary) {
  const model::MultipleGroupClassRange classes = model::MultipleGroupClasses(group);
  summary.first = classes.least;
  summary.second = classes.most;
  // The hours given by the caller are replaced by the times the group is named. With least 2 and
  // most 4, a count of 1 or 5 raises the alert, while 2, 3 and 4 do not.
  summary.hours = GroupOccurrences(listKind, group, listed);
  summary.hoursAlert = summary.hours < classes.least || summary.hours > classes.most;
}

void SummariseMultipleRoom(int room, int classHours, CapacitySummary& summary) {
  summary.hours = classHours;
  const int freeCells = model::CountFreeCells(model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, room)), nullptr);
  // 30 free cells and a chain total of 3 classes give 90, so 90 classes fit and 91 raise the
  // alert.
  summary.first = freeCells * model::SumRoomMaxClassesOverChain(room);
  summary.second = -1;
  summary.hoursAlert = summary.hours > summary.first;
}

void SummariseOrdinary(int listKind, int kind, int element, std::span<const std::uint16_t> listed,
                       CapacitySummary& summary) {
  summary.first = FreeCellsOf(kind, element);
  summary.second = PossibleCells(listKind, kind, element, listed);
  const int hours = summary.hours;
  const int possible = summary.second;
  summary.hoursAlert = hours > possible;
  // Too many hours alert for any kind. Too few matter only for a group, where
  // MultipleGroupHoursMismatch decides: with 20 possible cells, 18 hours are accepted for a
  // teacher but checked further for a group.
  if (kind == model::kGroups && hours < possible) {
    summary.hoursAlert = model::MultipleGroupHoursMismatch(element, possible, hours, nullptr, listKind) != 0;
  }
}

}  // namespace

CapacitySummary ElementCapacitySummary(int listKind, const std::uint8_t* state, std::span<const std::uint16_t> listed,
                                       const SelectionHours& hours) {
  CapacitySummary summary;
  if (model::CountCriteria(state) != 1 || (model::NegationMask(state) & kNegationCheck) != 0) return summary;
  const int code = model::CriterionCode(state, 0);
  const int multipleRoomCode = listKind == kBlockList ? kBlocksMultipleRoomCode : kUnitsMultipleRoomCode;
  // The code for multiple rooms differs between block and unit lists and is mapped to the room
  // kind; other codes are used as the kind directly and must pass the range test below.
  const int kind = code == multipleRoomCode ? model::kRooms : code;
  const int element = model::CriterionValue(state, 0);
  if (kind < model::kGroups || kind > model::kTeachers || element < 0 || element > kSingleElementMax) return summary;
  // Element 0 is accepted for groups only; for rooms and teachers it leaves the summary hidden.
  if (element >= model::ElementCountOfKind(kind) || (kind != model::kGroups && element == 0)) return summary;
  summary.shown = true;
  // Set before the branches because SummariseOrdinary reads it; the two multiple cases overwrite
  // it.
  summary.hours = hours.units;
  if (kind == model::kGroups && model::IsMultipleGroup(element) != 0) {
    SummariseMultipleGroup(listKind, element, listed, summary);
  } else if (kind == model::kRooms && model::GetRoomMaxClasses(element) > 0) {
    SummariseMultipleRoom(element, hours.classes, summary);
  } else {
    SummariseOrdinary(listKind, kind, element, listed, summary);
  }
  return summary;
}

std::string CapacitySummaryNumbers(const CapacitySummary& summary) {
  std::string text = std::to_string(summary.first);
  // First 20, second 18 and hours 19 give "20-18(19)"; a second number of -1 is dropped, as in
  // "90(45)".
  if (summary.second >= 0) text += "-" + std::to_string(summary.second);
  return text + "(" + std::to_string(summary.hours) + ")";
}

}  // namespace ui
