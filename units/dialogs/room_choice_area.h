#pragma once
// What the room dialog of a unit shows about the rooms: for the edited
// class and the same class in the units of its chain and the units linked
// to it, which rooms are free at each unit's cell and how often, who holds
// the busy ones, and the format of the linked units.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/lists/unit_entry.h"

namespace units {

constexpr int kMostListedUnits = 210;
constexpr int kRoomSlots = 256;
constexpr int kElementFlagSlots = 4092;

// Bits of the element flags: the elements whose rooms are highlighted, and
// the rooms free for the edited unit itself.
constexpr std::uint8_t kHighlightSubject = 0x01;
constexpr std::uint8_t kHighlightGroup = 0x02;
constexpr std::uint8_t kRoomFreeForUnit = 0x04;
constexpr std::uint8_t kHighlightTeacher = 0x08;

// A unit whose class the dialog lists: its cell (day x periods + period,
// kNotPlaced when not placed) and its entry with the edited subject and
// teacher.
struct ListedUnit {
  int cell = model::kNotPlaced;
  int unit = 0;
  model::Words entry = nullptr;
};

struct RoomChoiceArea {
  // Set before the dialog opens.
  int unit = 0;
  model::Words entry = nullptr;  // the edited class
  int day = -1;                  // -1 not placed
  int period = 0;
  int placement = model::kNotPlaced;
  bool skipCellTest = false;     // rooms offered whatever their cell
  std::string title;             // the unit number, a colon and the class (code page 1252)
  std::array<std::uint8_t, kElementFlagSlots> elementFlags{};
  // Built by BuildRoomChoiceForUnit.
  std::array<std::uint8_t, kRoomSlots> freeCounts{};       // listed units at whose cell the room is free
  std::array<std::uint8_t, kRoomSlots> chainFreeCounts{};  // the same over the unit's chain
  std::array<std::int16_t, kRoomSlots> occupants{};        // who uses the room at the unit's cell
  std::string formatText;  // a character per chain: the unit's, then each of the linked units'
  int unitsWithoutRoom = 0;
  int chainUnits = 0;
  std::vector<ListedUnit> listed;  // the unit's chain first
  int entryIndex = 0;  // of the edited class among the unit's classes of its subject and teacher
};

RoomChoiceArea& RoomChoice();

// "Sólo sin aula (f5)" and the other options of the room dialog (program
// preference byte 119).
constexpr int kRoomChoiceOptions = 119;
constexpr std::uint8_t kOptionWidthBits = 0x03;   // what Return or a double click gives: class, chain, subject
constexpr std::uint8_t kOptionFixRoom = 0x04;     // "Poner fija (f6)"
constexpr std::uint8_t kOptionGoToNoRoom = 0x08;  // "Ir a Sin aula (f7)"
constexpr std::uint8_t kOptionEnter = 0x10;       // "Entrar (f9)"
constexpr std::uint8_t kOptionOnlyNoRoom = 0x20;  // "Sólo sin aula (f5)"

// Fills the counts, occupants, listed units and format of the area from
// its unit and class; returns the class's index among the unit's classes
// with its subject and teacher.
int BuildRoomChoiceForUnit();

}  // namespace units
