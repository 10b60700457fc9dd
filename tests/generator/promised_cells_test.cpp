// The cells a change search has promised to the units it moved, and the
// units that count as standing outside a cell selection.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "generator/engine_tables.h"
#include "generator/generator.h"
#include "generator/reserved_cells.h"
#include "model/model.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

class PromisedCells : public fixtures::KeptModelTest {};

// The cells the search has reserved against the unit.
std::vector<int> Reserved(int unit) {
  Codes codes{};
  generator::ReservedCellCodes(unit, codes.data());
  std::vector<int> cells;
  for (int c = 0; c < static_cast<int>(codes.size()); ++c) {
    if (codes[c] == 0x80) cells.push_back(c);
    else EXPECT_EQ(codes[c], 0) << c;
  }
  return cells;
}

// A search at depth 1 that has planned unit 2 at 1,2 and unit 3 at 2,1.
struct SearchWeek {
  SearchWeek() {
    const int m = week.multipleGroup;
    evaluated = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
    plannedA = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}});
    plannedB = week.Add({{EngineWeek::Class(0, week.teacher2, {m})}});
    sharing = week.Add({{EngineWeek::Class(0, week.teacher4, {m})}});
    holder = week.Add({{EngineWeek::Class(0, 0, {m})}, Cell(2, 1)});
    chainFirst = week.Add({{EngineWeek::Class(0, week.teacher3, {week.groupC})}, -1, ' ', 7});
    week.Add({{EngineWeek::Class(0, week.teacher2, {})}, -1, ' ', 6});
  }
  void StartSearch() {
    generator::Placement().searchMarks[plannedA] = static_cast<std::uint8_t>(Cell(1, 2));
    generator::Placement().searchMarks[plannedB] = static_cast<std::uint8_t>(Cell(2, 1));
    generator::Placement().searchUnitPerDepth = {static_cast<std::uint16_t>(plannedA), static_cast<std::uint16_t>(plannedB)};
    generator::Run().searchDepth = 1;
  }
  EngineWeek week;
  int evaluated = 0, plannedA = 0, plannedB = 0, sharing = 0, holder = 0, chainFirst = 0;
};

TEST_F(PromisedCells, CellsOfPlannedUnitsAreReserved) {
  SearchWeek s;
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  s.StartSearch();
  generator::Run().searchDepth = 0;
  EXPECT_TRUE(Reserved(s.evaluated).empty());  // no search below depth 1
  generator::Run().searchDepth = 1;
  EXPECT_EQ(Reserved(s.evaluated), std::vector<int>{Cell(1, 2)});  // the teacher of unit 2
  // Only the multiple group shared, full with the class already there.
  EXPECT_EQ(Reserved(s.sharing), std::vector<int>{Cell(2, 1)});
  model::GetElementTimetableRow(model::kGroups, s.week.multipleGroup)[Cell(2, 1)] = 0;
  EXPECT_TRUE(Reserved(s.sharing).empty());
  // The chain's second unit meets unit 3 at 2,1: the chain would start at 2,0.
  EXPECT_EQ(Reserved(s.chainFirst), std::vector<int>{Cell(2, 0)});
  // The evaluation marks them under option bit 1 while a change step is open.
  Codes codes{};
  generator::EvaluatePossibleSlots(s.evaluated, codes.data(), 254, 0, kDays * kPeriods, 255, generator::kOptionChangeStep,
                                   nullptr);
  EXPECT_EQ(codes[Cell(1, 2)], 0x00);
  generator::Run().searchClean = true;
  generator::EvaluatePossibleSlots(s.evaluated, codes.data(), 254, 0, kDays * kPeriods, 255, generator::kOptionChangeStep,
                                   nullptr);
  EXPECT_EQ(codes[Cell(1, 2)], 0x80);
  EXPECT_EQ(codes[Cell(1, 3)], 0x00);
}

TEST_F(PromisedCells, CellSelection) {
  SearchWeek s;
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  s.StartSearch();
  EXPECT_EQ(generator::CountsOutsideSelection(s.evaluated, Cell(1, 2)), 1);  // no selection
  model::Model().header[model::kCellChoiceMarksOffset + Cell(1, 2)] |= 0x01;
  generator::Run().selectedClassCells = 1;
  EXPECT_EQ(generator::CountsOutsideSelection(s.plannedA, Cell(1, 2)), 0);
  EXPECT_EQ(generator::CountsOutsideSelectionAt(s.plannedA, 1, 2), 0);
  EXPECT_EQ(generator::CountsOutsideSelectionAt(s.plannedA, 1, 3), 1);
  // Unit 2 is planned inside the selection: its teacher no longer reserves.
  EXPECT_TRUE(Reserved(s.evaluated).empty());
  generator::Base().unitRunFlags[s.plannedA] |= 0x40;  // it stood in its cell when the run started
  EXPECT_EQ(generator::CountsOutsideSelectionAt(s.plannedA, 1, 2), 1);
  EXPECT_EQ(Reserved(s.evaluated), std::vector<int>{Cell(1, 2)});
  // The evaluation keeps the promised cell out in the selected-cells form too.
  generator::Run().searchClean = true;
  Codes codes{};
  generator::EvaluatePossibleSlots(s.evaluated, codes.data(), 254, 0, kDays * kPeriods, 255, generator::kOptionChangeStep,
                                   nullptr);
  EXPECT_EQ(codes[Cell(1, 2)], 0x80);
}

}  // namespace
