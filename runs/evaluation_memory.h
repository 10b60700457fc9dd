#pragma once
// What the evaluation of a pending chain over the week found, kept from one
// call of the placing order to the next. A placement changes the rows of its
// own groups, teachers and rooms (and what its linked units see); a chain
// that shares none of them finds the same cells again, so its evaluation is
// taken from memory. An entry is used only when everything the evaluation of
// the unit reads stands as it stood: the rows of the elements of its chain
// and of its related units, the cells, flags and entries of those units, and
// the run's conditions and state (any change of those forgets every entry).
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
  // nothing but placements (and the marks of the units looked at): forgets
  // every entry when the run's conditions or state changed.
  void Refresh();

  // Checking: each answer from memory is compared with a fresh evaluation
  // (the random draws put back after it); the number of answers that
  // differed, and the answers given from memory.
  static void CheckAnswers(bool on);
  static int WrongAnswers();
  static long AnswersFromMemory();

 private:
  struct Entry {
    bool kept = false;
    int result = 0;
    std::vector<std::uint8_t> codes;
    std::vector<std::uint8_t> state;  // what the evaluation read, as it stood
  };
  int level_;
  std::vector<std::uint8_t> context_;  // the run's conditions and state at the last call
  std::vector<Entry> entries_;         // per unit
};

}  // namespace runs
