#pragma once
// What the evaluation of a pending chain over the week found, kept from one
// call of the placing order to the next. A placement changes the rows of its
// own groups, teachers and rooms (and what its linked units see); a chain
// that shares none of them finds the same cells again, so its evaluation is
// taken from memory. An entry is used only when everything the evaluation of
// the unit reads stands as it stood: the rows of the elements of its chain
// and of its related units, the cells, flags and entries of those units, and
// the run's conditions and state (any change of those forgets every entry).
// The change stamps, dated at each Refresh, say at once that none of it was
// written since; only when some was is the entry compared with what it read
// (the element records excepted: a change of one since refuses the entry).
// An evaluation that drew a random number is never kept.
#include <cstdint>
#include <vector>

namespace runs {

class EvaluationMemory {
 public:
  // level: the level of every evaluation this memory keeps (over the whole
  // week, with no own cell, options 0 and no blocking record).
  explicit EvaluationMemory(int level) : level_(level) {}
  // EvaluatePossibleSlots (unit, codes, no own cell, 0, every cell, level,
  // 0, none), from memory when it may be.
  int Evaluate(int unit, std::uint8_t* codes);
  // Called before a series of evaluations between which the run changes
  // nothing but the search marks and the current unit (any other change is
  // seen at the next call only): dates what changed since the last call,
  // and forgets every entry when the run's conditions or state changed.
  void Refresh();

  // Checking: each answer from memory is compared with a fresh evaluation
  // (the random draws put back after it); the number of answers that
  // differed, and the answers given from memory.
  static void CheckAnswers(bool on);
  static int WrongAnswers();
  static long AnswersFromMemory();
  // The fresh evaluations the checking did.
  static long CheckEvaluations();

  struct Row {
    int kind = 0;
    int row = 0;
  };
  // What an evaluation read besides the run's context.
  struct Reads {
    std::vector<int> units;           // its chain, its related units and their chains
    std::vector<std::uint8_t> marks;  // their search marks, as they stood
    std::vector<Row> rows;            // the rows of their elements and of the elements they reach
    bool multipleRooms = false;       // the loads of the multiple rooms count
    bool meetings = false;            // the loads of the meetings count
  };

 private:
  struct Entry {
    bool kept = false;
    bool current = false;     // the unit was the run's current unit
    std::uint32_t stamp = 0;  // the update of the change stamps it was last seen whole at
    int result = 0;
    std::vector<std::uint8_t> codes;
    std::vector<std::uint8_t> state;  // what the evaluation read, as it stood
    Reads reads;
  };
  // Nothing the entry's evaluation read changed since it was kept.
  bool Stands(Entry& entry, int unit);
  int level_;
  std::vector<std::uint8_t> context_;  // the run's conditions and state at the last call
  std::vector<Entry> entries_;         // per unit
};

}  // namespace runs
