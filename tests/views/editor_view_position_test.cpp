// The view position of the editors: columns of the column forms, the
// index of a shown period, and the cursor moved to a cell.
#include <gtest/gtest.h>

#include "model/model.h"
#include "services/byte_fields.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"

using namespace fixtures;

namespace {

class EditorViewPosition : public KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    NewSchool(5, 6, 7);
    views::Editor() = views::EditorState{};
    views::Editor().visibleRows = 3;
  }
  void TearDown() override {
    views::Editor() = views::EditorState{};
    views::HorizontalLayoutMode() = 0;
    views::Columns() = views::ColumnView{};
    KeptModelTest::TearDown();
  }
  static void ShowPeriods(std::initializer_list<int> periods) {
    std::uint8_t* header = model::Model().header.data();
    int i = 0;
    for (int p : periods) services::WriteI32(header + model::kShownPeriodsOffset + 4 * i++, p);
    services::WriteI32(header + model::kShownPeriodCountOffset, i);
  }
};

TEST_F(EditorViewPosition, ColumnsRunDayByDayThroughTheShownPeriods) {
  ShowPeriods({0, 1, 2, 3, 4, 5});
  struct Case {
    int column;
    int cell;
  };
  // Column 13 is day 2, period 1; past the week the last day is kept.
  for (const Case c : {Case{0, 0}, Case{13, 2 * 6 + 1}, Case{29, 4 * 6 + 5}, Case{31, 4 * 6 + 1}}) {
    EXPECT_EQ(views::CellOfColumn(c.column), c.cell) << c.column;
  }
  ShowPeriods({1, 3, 4});
  EXPECT_EQ(views::CellOfColumn(4), 1 * 6 + 3);
}

TEST_F(EditorViewPosition, AHiddenPeriodHasNoIndexAndTheCursorGoesToTheFirstShown) {
  ShowPeriods({1, 3, 4, 5});
  EXPECT_EQ(views::ShownIndexOfPeriod(3), 1);
  EXPECT_EQ(views::ShownIndexOfPeriod(2), -1);
  EXPECT_EQ(views::ScrollViewToCell(2, 2), 2 * 6 + 1);
  views::EditorState& e = views::Editor();
  EXPECT_EQ(e.cursorDay, 2);
  EXPECT_EQ(e.cursorPeriod, 1);
  // A row below the visible ones scrolls the rows so that it shows.
  EXPECT_EQ(views::ScrollViewToCell(4, 5), 4 * 6 + 5);
  EXPECT_EQ(e.firstRow, 1);
  EXPECT_EQ(e.cursorRow, 2);
  // The column forms keep their own position.
  views::HorizontalLayoutMode() = 10;
  views::Columns().visibleColumns = 5;
  EXPECT_EQ(views::ScrollViewToCell(3, 4), 3 * 6 + 4);
  EXPECT_EQ(views::Columns().firstColumn + views::Columns().cursorOffset, 3 * 4 + 2);
}

}  // namespace
