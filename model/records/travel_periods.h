#pragma once
// The periods inserted when the timetable is split between two buildings:
// after an old period comes a new one to which the groups (and rooms) of
// the other building move, the two periods totally incompatible.
#include <array>
#include <cstdint>

namespace model {

// The choice bytes, indexed three ways at once.
constexpr std::uint8_t kChosenGroup = 0x01;   // byte g: group g goes to the other building
constexpr std::uint8_t kChosenRoom = 0x02;    // byte r: room r is in the other building
constexpr std::uint8_t kTravelAfter = 0x80;   // byte p: old period p gets a new period after it
using BuildingChoice = std::array<std::uint8_t, 256>;

// Inserts a period at position a (at least 1) after the old period a - 1:
// the chosen groups and rooms keep their marks in the new period and get
// "N" in the old one, the others get "N" in the new one (rooms: blank when
// no room was chosen); subjects and teachers keep their marks in both. The
// new period copies the old one's staggering, times, bands, hour sets and
// code, takes "a" + inserted as both characters and typeByte as its type,
// and is totally incompatible with the old one. Placed units from a on, and
// those at a - 1 that have a chosen group, move one period later.
void InsertTravelPeriod(int a, const BuildingChoice& choice, int roomsChosen, int typeByte, int inserted);
// Re-lays the four per-cell tables for the period inserted at a (the day had
// oldPeriods before) and gives each day's new cell the value of the cell
// before it.
void InsertTravelPeriodCells(int a, int oldPeriods);

}  // namespace model
