// The pages of the chosen timetables: for each element (copy after copy)
// its heading, its grid in groups of adjacent columns with the rows paged
// whole or in parts, and under the first group of columns its notes,
// totals and footnotes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/print_settings.h"
#include "model/model.h"
#include "print/left_out_notice.h"
#include "print/print_state.h"
#include "print/timetable_geometry.h"
#include "print/timetable_labels.h"
#include "print/timetable_page_run.h"
#include "print/timetable_row_paging.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kGridStyleOffset = 26;  // ParameterBlock word 13
constexpr unsigned kLabelFormat = platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextNoClip;

int Cells() { return model::DayCount() * model::PeriodsPerDay(); }

// ---- The grid.

struct GridGeometry {
  int x = 0;            // the grid's left line
  int columnWidth = 0;  // pixels of a column
};

// The grid's left line stands past the row labels, and a column is one character wider than its
// cell text: a cell width of 10 with characters of 8 pixels gives 88 pixels.
GridGeometry Grid(const TimetablePageRun& run) {
  const services::PrintJob& job = services::PrintEngine();
  return {job.leftMargin + kTimetableLabelChars * job.charWidth, (run.cellWidth + 1) * job.charWidth};
}

// Measuring and drawing both start from this layout, so a row is drawn with the same widths it was
// measured with. PrintRowPart adds the row's top and its window of lines.
CellTextLayout BaseLayout(const TimetablePageRun& run) {
  const services::PrintJob& job = services::PrintEngine();
  CellTextLayout layout;
  // Half a character after the column's line; the extra character of the column leaves the other
  // half at its right.
  layout.gridLeft = Grid(run).x + job.charWidth / 2;
  layout.columnWidth = Grid(run).columnWidth;
  layout.cellWidth = run.cellWidth;
  for (int k = 0; k < 4; ++k) layout.itemWidths[static_cast<std::size_t>(k)] = run.choices.widths[static_cast<std::size_t>(k)];
  return layout;
}

services::BandFillSource FillSource(const TimetablePageRun& run) {
  services::BandFillSource source;
  source.background = run.background;
  source.periodsPerDay = model::PeriodsPerDay();
  source.afternoonStart = model::ParameterWord(model::kFirstAfternoonOffset);
  source.twoShifts = model::DayTables().dayHalfCount > 1;
  source.markShiftSeparator = run.halfDayLine;
  source.periodsAcross = run.periodsAcross;
  // The run keeps days and periods by their place in the grid. With periods across, the rows are
  // the days and the columns the periods; otherwise it is the reverse.
  source.days = run.periodsAcross ? run.rowValues : run.columns;
  source.periods = run.periodsAcross ? run.columns : run.rowValues;
  source.fillTable = files::PeriodFillTable();
  source.cellCodes = run.cellCodes;
  return source;
}

int LinesLeft() {
  const services::PrintJob& job = services::PrintEngine();
  // Rounded down to whole lines: a body of 1000 with position 130 and line height 40 leaves 21. A
  // line height of 0 gives 0 instead of a division by zero.
  return job.lineHeight > 0 ? (job.bodyHeight - job.linePosition) / job.lineHeight : 0;
}

int GridY() {
  const services::PrintJob& job = services::PrintEngine();
  // linePosition counts from the bottom of the header, so the header's height is added to get the
  // place on the page.
  return job.headerHeight + job.linePosition;
}

// The closing line of the grid when a band was drawn on the page; with
// endPage the page ends.
int CloseTimetableGridPage(TimetablePageRun& run, bool endPage, int visible) {
  // firstBand is cleared by PrintRowPart. While it is still true, no row stands under the heading
  // and there is no grid to close.
  if (!run.firstBand) {
    const GridGeometry g = Grid(run);
    services::DrawPrintGridRow(g.x, GridY(), g.columnWidth, 0, visible,
                               model::ParameterWord(kGridStyleOffset), services::kBandClosing, -1, -1, FillSource(run));
  }
  // Zero means success. PrintRow stops the job on another value, which can come only from ending
  // the page.
  return endPage ? services::EndPrintPage(0) : 0;
}

// The lines a row needs: the most of its cells, at least 2.
int MeasureRow(TimetablePageRun& run, int rowValue, bool collect) {
  CellTextLayout layout = BaseLayout(run);
  run.collecting = collect;
  // Goes through every column of the timetable, not just those of the current page, so a row gets
  // the same height in each group of columns.
  for (int c = 0; c < static_cast<int>(run.columns.size()); ++c) WriteTimetableCell(run, layout, c, CellAt(run, rowValue, c));
  run.collecting = false;
  if (collect) {
    for (int cell = 0; cell < Cells(); ++cell) {
      // Codes above kNoFill are stored as kNoFill. The copy is repeated after each collected row,
      // so the table is complete once the last row is measured.
      run.cellCodes[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(std::min(run.fills.Code(cell), kNoFill));
    }
  }
  // The minimum of 2 leaves room for the two label lines of DrawRowLabel, even when the cells are
  // empty.
  return std::max(layout.lines, 2);
}

void DrawRowLabel(const TimetablePageRun& run, int rowValue, int rowTop) {
  services::PrintJob& job = services::PrintEngine();
  const std::array<std::string, 2> label = RowLabel(rowValue, run.periodsAcross, run.relativeHours);
  for (int line = 0; line < 2; ++line) {
    // The label starts one line below the band's top: with the top at 100 and a line height of 20,
    // its lines stand at 120 and 140.
    const int y = rowTop + (line + 1) * job.lineHeight;
    services::DrawPrintText(label[static_cast<std::size_t>(line)],
                            {job.leftMargin, y, job.leftMargin + kTimetableLabelChars * job.charWidth, y + job.lineHeight},
                            kLabelFormat);
  }
}

// The first printed cell of the row on this page: its day and period.
TimetableCell FirstCellOfRow(const TimetablePageRun& run, int rowValue, int firstColumn) {
  return CellAt(run, rowValue, firstColumn);
}

bool PrintRowPart(TimetablePageRun& run, int rowValue, int firstColumn, int visible, const TimetableRowPart& part) {
  services::PrintJob& job = services::PrintEngine();
  const GridGeometry g = Grid(run);
  const int top = GridY();
  const TimetableCell first = FirstCellOfRow(run, rowValue, firstColumn);
  // The band is one line higher than its text, so 3 lines of 20 pixels take 80. It is drawn before
  // the label and the cell texts, which then lie over its fills.
  services::DrawPrintGridRow(g.x, top, g.columnWidth, (part.lines + 1) * job.lineHeight, visible,
                             model::ParameterWord(kGridStyleOffset),
                             run.firstBand ? services::kBandFirst : services::kBandFollowing, first.day, first.period,
                             FillSource(run));
  // The next band on this page is drawn as a following one, and CloseTimetableGridPage now has a
  // grid to close.
  run.firstBand = false;
  DrawRowLabel(run, rowValue, top);
  CellTextLayout layout = BaseLayout(run);
  layout.rowTop = top;
  // The window picks this part's lines out of the whole cell: firstLine 5 with 4 lines gives 5 and
  // 10. The extra line matches the height of the band.
  layout.windowStart = part.firstLine;
  layout.windowEnd = part.firstLine + part.lines + 1;
  for (int c = 0; c < visible; ++c) WriteTimetableCell(run, layout, c, CellAt(run, rowValue, firstColumn + c));
  // Advances by exactly the band's height, so that the next band or the closing line starts at its
  // lower edge.
  job.linePosition += (part.lines + 1) * job.lineHeight;
  return true;
}

bool PrintRow(TimetablePageRun& run, int rowValue, int firstColumn, int visible, int capacity, int lines) {
  // The plan depends on the space left now, so it must be made after the previous row has moved
  // linePosition.
  const TimetableRowPlan plan = PlaceTimetableRow(lines, LinesLeft(), capacity);
  for (const TimetableRowPart& part : plan.parts) {
    if (part.newPageBefore) {
      // The grid is closed and its page ended before the continuation heading is printed. A
      // failure in either step stops the whole job.
      if (CloseTimetableGridPage(run, true, visible) != 0) return false;
      if (!PrintTimetableHeading(run, firstColumn, visible, false)) return false;
    }
    PrintRowPart(run, rowValue, firstColumn, visible, part);
  }
  return true;
}

// One group of adjacent columns of the timetable.
bool PrintColumnGroup(TimetablePageRun& run, int firstColumn) {
  // The last group may be narrower: 7 columns at 3 a page give groups of 3, 3 and 1.
  const int visible = std::min(run.columnsPerPage, static_cast<int>(run.columns.size()) - firstColumn);
  if (!PrintTimetableHeading(run, firstColumn, visible, firstColumn == 0)) return false;
  // Text lines that fit under a heading, less the extra line of a band: 30 free lines give 29. It
  // must be taken before a row is drawn, while linePosition still stands just under the heading.
  const int capacity = std::max(LinesLeft() - 1, 1);
  // The first group's measuring already covers all columns, so collecting again for later groups
  // would count the subject totals twice.
  const bool collect = firstColumn == 0;
  std::vector<int> lines;
  // Every row is measured before the first is drawn, because equal heights need the tallest row
  // and the bands need the collected fill codes.
  for (int rowValue : run.rowValues) lines.push_back(MeasureRow(run, rowValue, collect));
  if ((Option(run, kOptCarry) & kOptCarryEqualHeights) != 0 && !lines.empty()) {
    // The common height stops at one page's capacity. With a capacity of 20, rows of 4, 9 and 26
    // lines become 20, 20 and 26; the last keeps its length and is left to the row plan to split.
    const int tallest = std::min(*std::max_element(lines.begin(), lines.end()), capacity);
    for (int& n : lines) n = std::max(n, tallest);
  }
  for (std::size_t r = 0; r < run.rowValues.size(); ++r) {
    if (!PrintRow(run, run.rowValues[r], firstColumn, visible, capacity, lines[r])) return false;
  }
  // The page stays open here, since the notes and totals may still follow the grid after a blank
  // line.
  CloseTimetableGridPage(run, false, visible);
  services::PrintEngine().linePosition += services::PrintEngine().lineHeight;
  if (firstColumn == 0 && !PrintUnderTimetableGrid(run)) return false;
  return services::EndPrintPage(0) == 0;
}

bool PrintOneTimetable(TimetablePageRun& run) {
  run.pages = 0;
  // A timetable without columns counts as done, so the walk goes on to the next element.
  if (run.columns.empty()) return true;
  // The step of at least 1 keeps the loop advancing if columnsPerPage is 0.
  for (int first = 0; first < static_cast<int>(run.columns.size()); first += std::max(run.columnsPerPage, 1)) {
    if (!PrintColumnGroup(run, first)) return false;
  }
  return true;
}

// One copy of the job: every chosen element's timetable, counting those of
// groups, rooms and teachers that take more than a page; false when the job
// must stop.
bool PrintCopy(TimetablePageRun& run) {
  // Cleared for each copy, so the count never adds up several copies of the same timetables.
  run.longTimetables = 0;
  return ForEachChosenTimetable(run, [&run] {
    if (!PrintOneTimetable(run)) return false;
    if (run.kind != model::kSubjects && run.pages > 1) ++run.longTimetables;
    return true;
  });
}

}  // namespace

void PrintTimetablePages(platform::WindowHandle owner, TimetablePageRun& run) {
  PrepareTimetableWorkTables(run);
  services::PrintJob& job = services::PrintEngine();
  // When the job does not start there is nothing to end, so EndPrintJob is not called.
  if (!services::StartPrintJob(owner, job.documentName)) return;
  bool going = true;
  // A copy count of 0 or less still prints one copy. The page counter restarts with each copy, and
  // a copy that was stopped prevents the next.
  for (int copy = 0; going && copy < std::max(job.copies, 1); ++copy) {
    job.pageCounter = 0;
    going = PrintCopy(run);
  }
  // A stopped job can leave a page open; it has to be ended before the job is.
  if (job.page != nullptr) services::EndPrintPage(0);
  services::EndPrintJob(owner);
  // The notice of elements left out appears only when the copies ran to their end.
  if (going) NameLeftOutElements(run.kind, run.leftOut, kStrLeftOutOfPrint);
}

int CountLongTimetables(TimetablePageRun& run) {
  PrepareTimetableWorkTables(run);
  // A copy takes the other rooms of a ring of equivalent rooms out of the job.
  std::uint8_t* marks = model::ElementMarkArray();
  // A copy of the marks, put back after the walk; without it the real printing would start with
  // those rooms already missing.
  const std::vector<std::uint8_t> chosen(marks, marks + model::kElementMarkArraySize);
  services::StartPageCount();
  // The same code as the real printing runs between the start and end of the page count, so the
  // count follows the same paging.
  PrintCopy(run);
  services::EndPageCount();
  std::copy(chosen.begin(), chosen.end(), marks);
  return run.longTimetables;
}

}  // namespace print
