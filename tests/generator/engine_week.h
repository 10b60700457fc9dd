#pragma once
// A small week for the engine tests: five days of six periods with a recess
// after the third, the afternoon from the fifth period, and the elements the
// engine's special cases need: an equivalent-room ring R -> S -> T, a
// multiple room, a multiple group of two rows, linked and related groups.
// Units are added with their cells, fix letters and chains, then the
// working timetable is built for the length of the scope.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace engine_test {

constexpr int kDays = 5;
constexpr int kPeriods = 6;
constexpr int kFirstAfternoon = 5;  // 1-based: periods 4 and 5 (0-based) are the afternoon
constexpr int kRecessAfter = 2;     // 0-based period after which the recess lies

constexpr int kCells = kDays * kPeriods;

inline int Cell(int day, int period) { return day * kPeriods + period; }

// A code for each cell of the week.
using Codes = std::array<std::uint8_t, kCells>;

struct UnitPlan {
  UnitPlan(std::vector<fixtures::EntryWords> e, int c = -1, char f = ' ', int l = -1, int w = 0, std::vector<int> r = {})
      : entries(std::move(e)), cell(c), fix(f), link(l), word0(w), relations(std::move(r)) {}
  std::vector<fixtures::EntryWords> entries;
  int cell;   // -1: not placed
  char fix;   // ' ', 'f', 'F' or 'J'
  int link;   // the next unit of the chain, -1 the unit itself
  int word0;  // UnitRelationRecord word 0 bits (mixed class 0x0400)
  std::vector<int> relations;
};

class EngineWeek {
 public:
  EngineWeek();
  int subject, recessSubject;
  int groupA, groupB, groupC, multipleGroup, linkedA, linkedB;
  int roomR, roomS, roomT, roomA, multipleRoom;
  int teacher1, teacher2, teacher3, teacher4;

  // Adds a unit and returns its number.
  int Add(UnitPlan plan);
  // Joins teachers 1 and 2 in a ring of which one teacher must stay free of
  // the cells of type 0 in the morning (teacher 1's rule, always applied);
  // period 1 of every day is of that type.
  void RingWithFreeCells();
  // One class: room, teacher and groups, on the week's subject.
  static fixtures::EntryWords Class(int room, int teacher, std::vector<int> groups, int subject = 0);
  // Writes the units and builds the working timetable with its generator
  // tables (with the builder's flags); 0 on success.
  int Build(int flags = 0);

 private:
  std::vector<fixtures::UnitSpec> units_;
};

// The working timetable of a week, freed at the end of the scope.
class BuiltWeek {
 public:
  explicit BuiltWeek(EngineWeek& week, int flags = 0) : result(week.Build(flags)) {}
  ~BuiltWeek();
  BuiltWeek(const BuiltWeek&) = delete;
  BuiltWeek& operator=(const BuiltWeek&) = delete;
  int result;
};

}  // namespace engine_test
