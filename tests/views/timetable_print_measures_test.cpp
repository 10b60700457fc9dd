// The measures of printed timetables: the fill codes that give equal cells
// equal fills, the columns that fit across a page, the widths combined and
// the rows placed on the pages.
#include <gtest/gtest.h>

#include <vector>

#include "print/timetable_fills.h"
#include "print/timetable_geometry.h"
#include "print/timetable_row_paging.h"

namespace {

using namespace print;

// Checks the arithmetic behind printed timetables with plain numbers, without a school or a
// canvas. Fill codes are kept per cell and looked up by identity, so their results depend on the
// order of the calls within one object. The page, footnote and row functions depend on their
// arguments alone, and the expected values follow from widths in characters, units per character
// and lines per page.
TEST(TimetableFillCodesTest, EqualIdentitiesShareACodeAndNewOnesTakeTheNextRotatingCode) {
  TimetableFillCodes fills(35);
  EXPECT_EQ(fills.AssignByIdentity(0, 17), kFirstRotatingFill);
  EXPECT_EQ(fills.AssignByIdentity(1, 9), kFirstRotatingFill + 1);
  EXPECT_EQ(fills.AssignByIdentity(7, 17), kFirstRotatingFill) << "same cluster, same fill";
  EXPECT_EQ(fills.Code(7), kFirstRotatingFill);
  // A cell that was never assigned reads as having no fill.
  EXPECT_EQ(fills.Code(2), kNoFill);
}

TEST(TimetableFillCodesTest, CellsWithoutAUnitTakeTheFixedCodes) {
  TimetableFillCodes fills(35);
  EXPECT_EQ(fills.AssignByIdentity(0, kIdentityNoClassCell), kFillNoClassCell);
  EXPECT_EQ(fills.AssignByIdentity(1, FreeCellIdentity(3)), kFillMarkN);
  EXPECT_EQ(fills.AssignByIdentity(2, FreeCellIdentity(2)), kFillMarkBang);
  EXPECT_EQ(fills.AssignByIdentity(3, FreeCellIdentity(1)), kFillMarkQuestion);
  EXPECT_EQ(fills.AssignByIdentity(4, FreeCellIdentity(0)), kFillFreeCell);
  fills.Assign(5, kFillNoClassPeriod, 40);
  EXPECT_EQ(fills.Code(5), kFillNoClassPeriod);
  // The four fixed codes by identity before it did not move the rotation either.
  EXPECT_EQ(fills.AssignByIdentity(6, 41), kFirstRotatingFill) << "a decided code does not move the rotation";
}

TEST(TimetableFillCodesTest, TheRotationWrapsAndTwoRunsGiveTheSameCodes) {
  TimetableFillCodes fills(70);
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    fills.Reset();
    std::vector<int> codes;
    // Sixty different identities meet 56 rotating codes, 8 to 63. Cell 55 takes the last one and
    // cell 56 starts over, so identities 100 and 156 share a fill although they differ.
    for (int cell = 0; cell < 60; ++cell) codes.push_back(fills.AssignByIdentity(cell, 100 + cell));
    EXPECT_EQ(codes[55], kLastRotatingFill);
    EXPECT_EQ(codes[56], kFirstRotatingFill) << "after 63 the codes start again at 8";
    if (run == 0) first = codes;
    else EXPECT_EQ(codes, first);
  }
}

TEST(TimetablePageGeometryTest, ColumnsThatFitAreCentredWithinTwentyMillimetres) {
  // Cells of 12 characters, 10 units each: a column takes 130 units beside
  // the 80 of the label column and the blanks.
  TimetablePageGeometry narrow = MeasureTimetablePage(520, 200, 10, 12, 5);
  // (520 - 80) / 130 leaves room for 3 whole columns. They take 470 units with the labels, half of
  // the remaining 50 is the margin of 25, and (520 - 25) / 10 gives 49 characters.
  EXPECT_EQ(narrow.columnsPerPage, 3);
  EXPECT_EQ(narrow.leftMargin, 25);
  EXPECT_EQ(narrow.charsPerLine, 49);

  TimetablePageGeometry wide = MeasureTimetablePage(2000, 200, 10, 12, 5);
  EXPECT_EQ(wide.columnsPerPage, 5) << "never more columns than the timetable has";
  // Centring 730 units on 2000 would give 635, so the limit applies: 20 mm at 10 units each.
  EXPECT_EQ(wide.leftMargin, 200) << "20 mm of a 200 mm page";
  EXPECT_EQ(wide.charsPerLine, 180);

  // Only 120 units remain beside the labels, less than one column, and the result is 0 rather than
  // a forced 1.
  EXPECT_EQ(MeasureTimetablePage(200, 200, 10, 12, 5).columnsPerPage, 0);
}

TEST(TimetablePageGeometryTest, WidthsCombineIntoTheCellAndTheFontCategories) {
  TimetableWidths widths{{5, 0, 3, 14}, 8};
  // The widest entry decides, not the sum. In the categories below, the missing 4 goes with the
  // one width that is 0.
  EXPECT_EQ(CombinedCellWidth(widths), 14);
  EXPECT_EQ(TimetableFontCategories(widths), 1 | 2 | 8 | 16);
  EXPECT_EQ(TimetableCharsNeeded(12, 5), 13 * 5 + 7);
}

TEST(TimetablePageGeometryTest, FootnotesLineUpInColumnsOfTheirWidths) {
  // An entry takes 4 + 20 characters and 4 more, 28 in all. At twice the font width the line holds
  // 40 characters, so one entry fits.
  EXPECT_EQ(FootnoteEntriesPerLine(80, 10, 10, 4, 20), 80 / 28);
  EXPECT_EQ(FootnoteEntriesPerLine(80, 10, 20, 4, 20), 1) << "a wider footnote font holds fewer";
  EXPECT_EQ(FootnoteEntriesPerLine(10, 10, 10, 4, 20), 1) << "at least one";
  EXPECT_EQ(FootnoteEntryStart(0, 4, 20), 2);
  // Entries start at 2 and advance by 28: 2 + 2 * 28 = 58.
  EXPECT_EQ(FootnoteEntryStart(2, 4, 20), 58);
}

bool SameParts(const std::vector<TimetableRowPart>& parts, const std::vector<TimetableRowPart>& expected) {
  // Sizes are compared first so that the loop can index both lists.
  if (parts.size() != expected.size()) return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].newPageBefore != expected[i].newPageBefore || parts[i].firstLine != expected[i].firstLine ||
        parts[i].lines != expected[i].lines) {
      return false;
    }
  }
  return true;
}

TEST(TimetableRowPagingTest, RowsThatFitStayAndOthersMoveWholeOrSplitWhenTallerThanAPage) {
  struct Case {
    const char* what;
    int rowLines, linesLeft, capacity;
    std::vector<TimetableRowPart> parts;
    int linesLeftAfter;
  };
  // A row put on a page already begun costs one extra line: 10 - 3 - 1 = 6. At the top of a new
  // page it does not: 20 - 5 = 15. The row of 25 lines therefore puts 5 in the 6 lines left, then
  // 10 and 10. Splitting needs a row above the capacity; one equal to it moves whole.
  const Case cases[] = {
      {"fits", 3, 10, 20, {{false, 0, 3}}, 6},
      {"moves whole", 5, 4, 20, {{true, 0, 5}}, 15},
      {"page already full", 2, 1, 20, {{true, 0, 2}}, 18},
      {"taller than a page: parts resume at the first unprinted line", 25, 6, 10,
       {{false, 0, 5}, {true, 5, 10}, {true, 15, 10}}, 0},
      {"as tall as a page moves whole", 10, 6, 10, {{true, 0, 10}}, 0},
  };
  for (const Case& c : cases) {
    const TimetableRowPlan plan = PlaceTimetableRow(c.rowLines, c.linesLeft, c.capacity);
    EXPECT_TRUE(SameParts(plan.parts, c.parts)) << c.what;
    EXPECT_EQ(plan.linesLeftAfter, c.linesLeftAfter) << c.what;
  }
}

}  // namespace
