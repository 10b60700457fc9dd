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
// With the run's workers, the evaluations a series may ask for (EvaluateAhead)
// are computed side by side: at an ask the memory does not answer, that
// evaluation with those of the asks after it not yet looked at, a few per
// thread; the series takes such an answer where it would evaluate afresh.
// Within a series the run changes only the search marks, which no
// evaluation of these (without options) reads, and the current unit, which
// each is computed with: the answer is the one a fresh
// evaluation gives then; one that drew a random number is not taken, the
// run evaluating afresh and drawing it itself.
#include <array>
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
  // A unit the series may ask for, with the run's current unit at the ask.
  struct Ask {
    int unit = 0;
    int current = 0;
  };
  // The units the series may ask for, in its order, whose evaluations the
  // run's workers compute ahead where the memory does not answer; nothing
  // without workers. Called after Refresh and before the asks it lists; a
  // later call lists the asks from then on, and the answers computed ahead
  // stay until the next Refresh.
  void EvaluateAhead(const std::vector<Ask>& asks);

  // Checking: each answer from memory is compared with a fresh evaluation
  // (the random draws put back after it); the number of answers that
  // differed, and the answers given from memory.
  static void CheckAnswers(bool on);
  static int WrongAnswers();
  static long AnswersFromMemory();
  // The answers computed ahead that were taken, and the fresh evaluations
  // the checking did.
  static long AnswersFromAhead();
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
  // An evaluation computed ahead in the series under way.
  struct Ahead {
    bool ready = false;
    bool current = false;
    bool drew = false;  // it drew a random number: the run must draw it itself
    int result = 0;
    std::vector<std::uint8_t> codes;
    std::vector<std::uint16_t> displacementList;
    std::vector<std::int32_t> displacementWeight;
    std::array<std::uint32_t, 2> violatedConditionWords{};
  };
  // Nothing the entry's evaluation read changed since it was kept.
  bool Stands(Entry& entry, int unit);
  // The answer computed ahead for the unit (computing it with the asks
  // after it when it is asked for and not yet computed), with what a fresh
  // evaluation leaves behind, when it is the one a fresh evaluation gives now.
  bool TakeAhead(int unit, std::uint8_t* codes);
  void ComputeAheadFrom(int unit);
  static constexpr int kAheadPerThread = 8;
  int level_;
  std::vector<std::uint8_t> context_;  // the run's conditions and state at the last call
  std::vector<Entry> entries_;         // per unit
  std::vector<Ahead> ahead_;           // per unit
  std::vector<int> aheadUnits_;        // the units with an answer ahead
  std::vector<Ask> asks_;              // the series' asks
  std::size_t nextAsk_ = 0;            // the first ask not yet looked at
};

}  // namespace runs
