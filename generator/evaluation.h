#pragma once
// The state of one evaluation of a unit's possible cells, shared by the loop
// over the cells and the tests it runs, and the ways a test marks a cell:
// an impossible cell, a soft refusal, a unit to displace, a capacity to free.
#include <array>
#include <cstdint>
#include <vector>

#include "generator/chain_facts.h"
#include "generator/possible_cells.h"
#include "model/lists/unit_relations.h"

namespace generator {

struct Evaluation {
  int unit = 0;
  std::uint8_t* codes = nullptr;
  int level = 0;       // the evaluation level L (0, 1 or 2)
  int callLevel = 0;   // the caller's level: 0..3, 32 or 255
  int options = 0;
  std::int16_t* record = nullptr;
  int chainOthers = 0; // the other units of the chain
  int currentDay = -1;     // the unit's own cell when it is moved, else -1
  int currentPeriod = -1;
  bool selection = false;  // the selected-cells form
  std::array<std::uint8_t, 8> dayCodes{};
  // The units of the chain from the evaluated unit on (chain[0] = unit).
  std::array<int, model::kMaxChainUnits> chain{};
  int chainLength = 0;
  // What the per-cell tests read of the chain that no cell changes: gathered
  // at the first cell tested, into a buffer the evaluation borrows.
  ChainFacts* facts = nullptr;
  bool factsGathered = false;
  // Per teacher with classes in the chain: all its classes, those of subjects
  // that are not complementary, and those of subjects without flag 0x80.
  struct ChainTeacher {
    int teacher;
    int all;
    int main;
    int counted;
  };
  std::vector<ChainTeacher> teachers;
  bool weekDone = false;    // the whole-week phase has run
  int teacherDaysDone = 0;  // bit d: the teacher phase of day d has run
  bool refused = false;     // a test refused the whole unit
  int gapPool = 0;         // the shared pool of extra gaps, as this evaluation used it
  int extraGapsGiven = 0;  // extra gaps given to teachers in this evaluation
};

// The period at which the chain must start for its k-th unit to stand at the
// period of the day: k steps back with FindPreviousFreePeriod, each with the
// unit before; -1 when a step finds none.
int ChainStartPeriod(const Evaluation& e, int k, int day, int period);
// Writes a whole-week mark into the cell: in the selected-cells form only
// when the chain from that cell leaves the selection.
void Mark(Evaluation& e, int cell, std::uint8_t code);
// Mark, adding 2 to the cell's weight when the mark is written.
void MarkWeighted(Evaluation& e, int cell, std::uint8_t code);
// 0x02 when the teacher's cell holds one of its classes, else 0x40.
void MarkFreeTaken(Evaluation& e, int teacher, int cell);
// Marks the periods from..to of the day with the code, or, for a teacher
// (not below 0), free 0x40 and taken 0x02.
void MarkPeriods(Evaluation& e, int day, int from, int to, std::uint8_t code, int teacher = -1);
// The first and last period of shift h (0 morning, 1 afternoon).
int ShiftStart(int shift);
int ShiftEnd(int shift);
int ShiftOf(int period);

// Marks the evaluated cell impossible.
inline void Refuse(Evaluation& e, int cell) { e.codes[cell] |= kCodeImpossible; }
// The code of a soft refusal: 0x10 when the evaluation writes soft marks, else 0x40.
inline std::uint8_t SoftCode(const Evaluation& e) { return (e.options & kOptionSoft) ? kCodeSoft : kCodeImpossible; }
inline void RefuseSoft(Evaluation& e, int cell) { e.codes[cell] |= SoftCode(e); }
inline bool IsImpossible(const Evaluation& e, int cell) { return e.codes[cell] >= kCodeImpossible; }

// The occupant must leave the cell for the chain to start there: the code k
// and the occupant listed once with its weight; impossible when the occupant
// may not be moved.
void Displace(Evaluation& e, int cell, int occupant, int code);
// A shared capacity is full at the cell: code 1 and weight 2.
void NeedCapacity(Evaluation& e, int cell);

}  // namespace generator
