#pragma once
// The history of the unit criteria of the placing selection: sixteen
// selection states in the settings file, newest first, after the units
// window's fifty, inside the units' selection area.
#include <array>
#include <cstdint>
#include <span>

namespace setup {

constexpr int kSelectionRecordBytes = 52;
constexpr int kUnitAreaRecords = 67;
constexpr int kUnitHistoryRecords = 50;
constexpr int kPlacingHistoryFirst = 51;
constexpr int kPlacingHistoryRecords = 16;
using UnitSelectionArea = std::array<std::uint8_t, kUnitAreaRecords * kSelectionRecordBytes>;

// Reads or writes the whole area; false (the file layer told the user)
// when the settings file could not be read or written.
bool ReadUnitSelectionArea(UnitSelectionArea& area);
bool WriteUnitSelectionArea(const UnitSelectionArea& area);
// Record n of the area.
std::span<std::uint8_t, kSelectionRecordBytes> AreaRecord(UnitSelectionArea& area, int n);

// Puts the state first in the placing history, dropping the oldest: the
// area is shifted in memory and written once, so a failed read or write
// leaves the stored history as it was. Returns whether it was stored.
bool PushPlacingCriteriaHistory(const std::uint8_t* state);
// "Borrar": keeps the current selection in the histories (elements when
// they differ from the newest entry, criteria when there are any) and
// clears it.
void SaveAndClearPlacingSelection();

}  // namespace setup
