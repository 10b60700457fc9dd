// The cells of free timetables: the printed elements free in the cell, in
// display order, with the letter of their kind of free cell; never the
// element 0 of rooms and teachers, nothing in a no-class cell.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/model.h"
#include "model/working/gaps.h"
#include "print/free_cell_list.h"
#include "print/print_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace fixtures;

// Checks which teachers are listed as free in a cell and the letter each one gets. The list test
// places units, loads the timetable, marks the teachers and then asks for a cell's list. Elements
// and Codes split the rows into plain vectors, keeping their order, so one comparison covers both
// content and order. A second test checks the letters without a school.
class FreeCellListTest : public KeptModelTest {
 protected:
  static std::vector<int> Elements(const std::vector<print::FreeCellElement>& listed) {
    std::vector<int> elements;
    for (const auto& e : listed) elements.push_back(e.element);
    return elements;
  }
  static std::vector<char> Codes(const std::vector<print::FreeCellElement>& listed) {
    std::vector<char> codes;
    for (const auto& e : listed) codes.push_back(e.code);
    return codes;
  }
};

TEST_F(FreeCellListTest, FreeTeachersAreListedWithTheirLetterButNeverTeacherZero) {
  const auto [s, a, b] = NewMathSchool();
  const int ana = AddElement(model::kTeachers, "ANA", "Ana");
  const int luis = AddElement(model::kTeachers, "LUI", "Luis");
  const int eva = AddElement(model::kTeachers, "EVA", "Eva");
  ASSERT_GT(ana, 0) << "the school has its teacher 0";
  // At period 2 Ana has classes on both sides, Luis has none that day and Eva is teaching, which
  // gives H, B and no row.
  SetUnits({UnitSpec(model::MakePlacement(0, 1), {{0, s, ana, {a}}}),
            UnitSpec(model::MakePlacement(0, 3), {{0, s, ana, {a}}}),
            UnitSpec(model::MakePlacement(0, 2), {{0, s, eva, {b}}})});
  // No unit is placed at period 5, so the empty list at the end comes from this entry and not from
  // busy teachers.
  model::SetCellTableEntry(0, 5, -1);
  Loaded loaded(false);
  ASSERT_EQ(loaded.result, 0);
  std::memset(model::ElementMarkArray(), print::kMarkChoosable | print::kMarkOutput, 8);

  ASSERT_NE(model::ClassifyFreeCell(0, 2, model::kTeachers, 0, 1), 0) << "teacher 0 is free there too";
  const auto listed = print::ListFreeCellElements(model::kTeachers, 0, 2, true);
  EXPECT_EQ(Elements(listed), (std::vector<int>{ana, luis})) << "Eva teaches there; teacher 0 never shows";
  EXPECT_EQ(Codes(listed), (std::vector<char>{'H', 'B'})) << "a gap between classes, a day without classes";
  EXPECT_EQ(Codes(print::ListFreeCellElements(model::kTeachers, 0, 2, false)), (std::vector<char>{0, 0}));

  // Luis keeps the choosable mark but loses the output mark, which is enough to drop him.
  print::PrintMark(luis) = print::kMarkChoosable;
  EXPECT_EQ(Elements(print::ListFreeCellElements(model::kTeachers, 0, 2, true)), (std::vector<int>{ana}))
      << "only the teachers chosen for the print";
  EXPECT_TRUE(print::ListFreeCellElements(model::kTeachers, 0, 5, true).empty()) << "a no-class cell";
}

TEST(FreeCellCodeTest, EachKindOfFreeCellHasItsLetter) {
  // Kinds 2 and 4 share L, and 3 and 5 share K, so a letter cannot be turned back into its kind.
  const int kinds[] = {-2, -1, 1, 2, 3, 4, 5};
  const char letters[] = {'P', 'B', 'H', 'L', 'K', 'L', 'K'};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(print::FreeCellCode(kinds[i]), letters[i]) << kinds[i];
}

}  // namespace
