#pragma once
// "Posibilidades grupos": how much room the timetable still offers each
// group without giving up a preference. Per group the code of every cell of
// the week (the number of its unplaced units that could go there, or "P" a
// class placed, "F" a fixed class, nothing where it has a mark) and four
// counts: cells with classes, free cells, unplaced units and cells where
// some of them fit; and the work window that lists the groups beside the
// week of the chosen one.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace reports {

constexpr int kGroupPossibilitiesCommand = 1142;
constexpr int kGroupPossibilitiesPlacementRecord = 14;
// Children of the frame.
constexpr int kPossibilityGroupList = 25;
constexpr int kPossibilityGrid = 24;

// The four counts of a group.
enum PossibilityCount { kPossPlaced, kPossFree, kPossUnplaced, kPossCells };

struct GroupPossibilities {
  std::vector<std::uint8_t> codes;  // CellsPerWeek codes per group
  std::vector<std::array<std::uint8_t, 4>> counts;

  std::uint8_t Code(int group, int cell) const;
};

const GroupPossibilities& GroupPossibilityTables();

// The command: clears the non-fixed classes when the user agrees (an undo
// step first), builds the working timetable and the figures and opens the
// window; true when it opened.
bool OpenGroupPossibilities();
// Whether a command of the window's menu or keys reaches an action.
bool GroupPossibilitiesCommandBuilt(int id);
// Fills the codes and counts of every group.
void ComputeGroupPossibilities();
void FreeGroupPossibilities();

// Paints the cell grid of the group at the list row chosen on the canvas of
// the given width (the grid pane's painting).
void DrawGroupPossibilityGrid(platform::Canvas& canvas, int width);

}  // namespace reports
