#pragma once
// FindBlockingUnit: the placed unit to move out of the way when a unit's
// chain is wanted at a cell that is not free for it. The reasons are tested
// in a fixed order (related units, rooms, teachers and their conditions,
// groups, meetings) and the first placed unit that causes one is named.
namespace generator {

constexpr int kNoBlockingUnit = -10;
constexpr int kOutsideGapWindow = -11;
// Modes: bit 0 the editor's move (rooms may be given up; no search for
// units elsewhere than at the cell); 2 the generation drivers' full search.
constexpr int kBlockingRoomChange = 0x01;
constexpr int kBlockingFullSearch = 2;

// The unit to displace (above 0), kNoBlockingUnit when no reason was found,
// kOutsideGapWindow when the cell lies outside the window the teacher's
// weekly gap limit allows. Sets Run().suggestedFreeCell (254 none).
int FindBlockingUnit(int unit, int cell, int mode);

}  // namespace generator
