#pragma once
// What the per-cell tests of an evaluation read about the chain's units,
// their entries and their groups that stays the same from one cell to the
// next: gathered once, at the first cell the evaluation tests, so that each
// further cell costs only what depends on the cell.
#include <array>
#include <vector>

namespace generator {

struct Evaluation;

struct ChainGroupFacts {
  int group = 0;          // a group in range
  int firstExtraRow = 0;  // GroupFirstExtraRow
  bool oddGaps = false;   // OddGapsWatched
  int rows = -1;          // CountGroupUseInUnit of the entry's unit, found when first asked
  // The related groups in range, with their first extra row and extra rows.
  struct Related {
    int group;
    int firstExtraRow;
    int extraRows;
  };
  std::array<Related, 4> related{};
  int relatedCount = 0;
};

struct ChainEntryFacts {
  int room = 0;          // the entry's room when in range, else 0
  bool roomHasRows = false;  // the room has extra rows (a multiple room)
  bool roomInRing = false;   // the room has equivalent rooms
  int ringRooms = 0;     // CountUnitRoomsInRing of the room and the unit
  int multipleRoom = 0;  // the multiple room whose capacity the entry uses, else 0
  int subject = 0;
  int teacher = 0;       // the entry's teacher when in range, else 0
  bool teacherOddGaps = false;  // OddGapsWatched for the teacher
  int firstGroup = 0;    // the entry's groups in range: [firstGroup, endGroup)
  int endGroup = 0;
};

struct ChainUnitFacts {
  int unit = 0;
  int next = 0;            // the next unit of the chain
  bool last = false;       // the next unit is the evaluated unit, or none
  bool mixedClass = false; // the unit holds mixed classes, tested at avoided cells
  int meetingEntries = 0;
  int roomLoadKinds = 0;   // bit k: the unit takes part of the run's multiple room of kind k
  // A recess between this unit's period and the next unit's refuses the cell.
  bool recessBars = false;
  int firstEntry = 0;      // the unit's entries: [firstEntry, endEntry)
  int endEntry = 0;
};

struct ChainFacts {
  std::vector<ChainUnitFacts> units;  // in the order of e.chain
  std::vector<ChainEntryFacts> entries;
  std::vector<ChainGroupFacts> groups;
  bool meetingLoads = false;  // the run keeps a maximum of meetings per cell
};

// The odd gaps a chain leaves the element are watched: its flag bit 0x10 << kind.
bool OddGapsWatched(int kind, int element);

// Fills the evaluation's facts (e.facts) from its chain (e.chain).
void GatherChainFacts(Evaluation& e);

}  // namespace generator
