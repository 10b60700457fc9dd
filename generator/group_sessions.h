#pragma once
// The sessions of a group's week (each morning, afternoon and whole day):
// how many of its units can be held in each, placed ones and unplaced
// chains wherever their leading unit has a possible cell, against the free
// cells each session must fill. A group with at least as many units as
// useful cells leaves a cell empty in a session with fewer.
//
// The per-unit flags of the working timetable steer the count: a chain with
// a split relation, or related to one, is not counted; a unit whose subject
// always keeps its spread of days turns the test off for the group; and a
// unit flagged to take its related chains with it counts them together,
// each session by the longest of them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace generator {

class GroupSessions {
 public:
  GroupSessions();
  // A placed unit of the group, in its cell.
  void AddPlaced(int cell);
  // An unplaced unit of the group: its chain, counted once by its number
  // of units, in every session where its leading unit has a possible cell.
  void AddUnplaced(int unit);
  // The sessions with fewer units than free cells (grid value 0) as the
  // message lists them: day letter, "m", "t" or a blank for the whole day,
  // the units in two characters, joined by "-"; empty when none or when a
  // unit of the group turned the test off.
  std::string ShortSessions(const std::vector<std::uint8_t>& grid) const;

 private:
  // Per day: the morning, the afternoon and the whole day.
  using DaySessions = std::vector<std::array<int, 3>>;
  // Marks the unit's chain visited and raises each session where its
  // leading unit has a possible cell to at least the chain's length.
  void TakeChain(int unit, DaySessions& lengths);

  DaySessions units_;
  std::vector<bool> visited_;
  bool disabled_ = false;
};

// Per teacher, the cells where a fixed placed unit holds the teacher.
class TeacherFixedCells {
 public:
  TeacherFixedCells();
  // Raises the grid to "taken" where a teacher of the unit is held.
  void Raise(int unit, std::uint8_t* grid) const;

 private:
  std::vector<std::vector<int>> cells_;
};

}  // namespace generator
