#pragma once
// "Mover niveles" and "Mover tipos": the order of the level or type labels
// of a kind changed by dragging a row or moving the marked ones, with the
// sorting helpers of the levels.
#include <array>
#include <cstdint>
#include <vector>

#include "files/label_files.h"
#include "platform/types.h"

namespace data {

// Entry p: the row of the calling dialog shown at position p.
using LevelOrder = std::array<int, files::kLevelSlots>;

struct LevelMoveRows {
  bool levels = true;
  int kind = 0;
  files::LabelRecords records;     // the rows as the calling dialog shows them
  std::vector<bool> used;          // per row: some element of the kind has that level
  const std::uint8_t* typeLetters = nullptr;  // the kind's 16 letters, by position
};

// MueveNiveles or MueveTipos: 1 with `order` holding the new order, -1 when
// cancelled (`order` as it was).
int MoveLevelsOrTypes(platform::WindowHandle owner, const LevelMoveRows& rows, LevelOrder& order);
// The marked entries before `target` end just before it and those after it
// just after it, each group in its order; nothing for a target outside the
// movable positions.
void MoveMarkedAround(LevelOrder& order, int movable, const std::vector<bool>& marked, int target);
// The entry at position `from` taken out and put in at `to`, those between
// shifting by one; nothing when either lies outside the movable positions.
void MoveLevelPosition(LevelOrder& order, int movable, int from, int to);

}  // namespace data
