// The pages of a printed listing.
#include "print/listing_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/cell_text.h"
#include "print/listing_cells.h"
#include "print/listing_rows.h"
#include "print/listing_settings.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/timetable_labels.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kListingGridStyleOffset = 26;  // ParameterBlock word 13
constexpr int kListingAbbreviationChars = 11;   // below 12 characters a name column shows the abbreviation
constexpr int kListingPeriodTimesChars = 11;
constexpr const char* kListingLabelSeparator = ": ";
constexpr unsigned kListingLineFormat = platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix;

// The state of the job across its pages.
struct ListingJob {
  int table = 0;        // the day or period of the table
  int first = 0;        // the first shown column of the strip
  int left = 0;         // the shown columns from the strip on
  int rowState = 0;     // the band part of the next row: first, following
  bool measuring = false;
  int equalHeight = 0;  // the lines of every row with "Igual altura casillas"
  int capacity = 0;     // the lines of a page under its headings
  int titleOffset = 0;  // the line offset a page's title leaves
  int shade = -1;       // the row's shade, -1 none
  std::vector<int> cells;               // the table's columns
  std::vector<std::uint8_t> written;    // per unit, within one cell
};

// The part of a row a page holds: lines a0 + 1 to a4 - 1.
struct ListingRowWindow {
  int a0 = 0;
  int a4 = 0;
};

services::PrintJob& ListingPrintJob() { return services::PrintEngine(); }
int ListingCharWidth() { return ListingPrintJob().charWidth; }
int ListingLineHeight() { return std::max(ListingPrintJob().lineHeight, 1); }
int ListingBodyY() { return ListingPrintJob().headerHeight + ListingPrintJob().linePosition; }
int ListingLinesAvailable() { return (ListingPrintJob().bodyHeight - ListingPrintJob().linePosition) / ListingLineHeight() - 1; }
int ListingGridLeft() { return ListingPrintJob().leftMargin + (Listing().widths[static_cast<std::size_t>(Listing().kind)] + 1) * ListingCharWidth(); }
int ListingColumnWidth() { return (Listing().cell + 1) * ListingCharWidth(); }
int ListingGridStyle() { return model::ParameterWord(kListingGridStyleOffset); }
int ListingPageColumns(const ListingJob& job) { return std::min(Listing().perPage, job.left); }
int ListingHeadingLines() { return Listing().mode == kListingByDayAndPeriod ? 2 : 3; }
std::string ListingPeriodChar(int period) {
  return std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]));
}

void DrawListingText(const std::string& text, platform::Rect rect, unsigned format, int colourKind = services::kPlainColourKind,
                  int category = services::kCategoryGeneral) {
  ListingPrintJob().colourKind = colourKind;
  ListingPrintJob().fontCategory = category;
  services::DrawPrintText(text, rect, format);
}

// A heading line across the page (UTF-8), then one line down.
void DrawListingHeadingLine(const std::string& text) {
  const int y = ListingBodyY();
  DrawListingText(text, {ListingPrintJob().leftMargin, y, ListingPrintJob().pageWidth, y + ListingLineHeight()}, kListingLineFormat);
  ListingPrintJob().linePosition += ListingLineHeight();
}

std::string ListingPeriodLabelText(int period) {
  std::string text(kListingPeriodTimesChars, ' ');
  text.resize(static_cast<std::size_t>(FormatPeriodLabel(text, period)));
  TrimTrailingBlanks(text);
  return platform::Utf8From1252(text);
}

}  // namespace

std::string ListingColumnLabel(int cell) {
  const int day = ListingCellDay(cell);
  const int period = ListingCellPeriod(cell);
  switch (Listing().mode) {
    case kListingByPeriod: return CopyLabelCut(kLabelFirstDay + day, Listing().cell);
    case kListingByDayAndPeriod: return platform::Utf8From1252(std::to_string(day + 1) + "." + ListingPeriodChar(period));
    default: break;
  }
  const bool times = Listing().cell >= kListingPeriodTimesChars && model::ParameterWord(model::kPeriodStartOffset + 2 * period) > 0;
  if (times) return ListingPeriodLabelText(period);
  return CopyLabelCut(kLabelHour, 1) + "." + platform::Utf8From1252(ListingPeriodChar(period));
}

std::string ListingElementName(int element) {
  const ListingValues& v = Listing();
  const int chars = std::min(v.widths[static_cast<std::size_t>(v.kind)], kMaxNameLength);
  return chars > kListingAbbreviationChars || v.Option(kListingNameAndAbbreviation)
             ? GetElementNameCut(v.kind, element, chars)
             : GetElementAbbrevLevelCut(v.kind, element, chars);
}

std::string ListingHeadingLine(int table) {
  const ListingValues& v = Listing();
  if (v.mode == kListingByDay) return TimetableLabel(kLabelDay) + kListingLabelSeparator + TimetableLabel(kLabelFirstDay + table);
  if (v.mode == kListingByPeriod) return TimetableLabel(kLabelHour) + kListingLabelSeparator + ListingPeriodLabelText(table);
  return {};
}

namespace {

// Starts a page of the table's strip: the header (with the title on the
// first page of a table), the day or period, the legend and the column
// labels. False when the page could not start.
bool StartListingPage(ListingJob& job, bool firstPage) {
  services::PrintJob& pj = ListingPrintJob();
  // The job's first page was started and headed when the job began.
  if (pj.page == nullptr && !services::StartPrintPage(firstPage ? 1 : 0)) return false;
  pj.page->SetBackMode(platform::BackMode::Transparent);
  const ListingValues& v = Listing();
  if (v.mode != kListingByDayAndPeriod) DrawListingHeadingLine(ListingHeadingLine(job.table));
  const bool ownKind = (v.layout & kListingLegendOwnKind) != 0;
  DrawListingHeadingLine(TimetableLabel(v.kind) + kListingLabelSeparator + CellKindsLegend(v.widths, v.kind, ownKind));
  const int y = ListingBodyY();
  const int nameChars = v.widths[static_cast<std::size_t>(v.kind)];
  for (int i = job.first; i < std::min(job.first + v.perPage, static_cast<int>(job.cells.size())); ++i) {
    const int left = pj.leftMargin + (nameChars + (v.cell + 1) * (i - job.first) + 1) * ListingCharWidth();
    DrawListingText(ListingColumnLabel(job.cells[static_cast<std::size_t>(i)]), {left, y, left + ListingColumnWidth(), y + ListingLineHeight()},
                 platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  pj.linePosition += ListingLineHeight();
  job.rowState = services::kBandFirst;
  return true;
}

// Closes the grid when a row was drawn on the page and ends the page;
// false when the job must stop.
bool EndListingPage(ListingJob& job) {
  if (job.rowState == services::kBandFollowing) {
    DrawListingRowGrid(ListingGridLeft(), ListingBodyY(), ListingColumnWidth(), 0, ListingPageColumns(job), ListingGridStyle(), services::kBandClosing, 0, 0,
                       -1);
  }
  return services::EndPrintPage(0) == 0;
}

bool ContinueListingOnNewPage(ListingJob& job) { return EndListingPage(job) && StartListingPage(job, false); }

// The element's name column of a band whose top is y.
void DrawListingElementName(int element, int y) {
  const ListingValues& v = Listing();
  const int kind = v.kind;
  const bool both = v.Option(kListingNameAndAbbreviation);
  const int top = y + ListingLineHeight() - (both ? ListingLineHeight() / 2 : 0);
  const std::string name = ListingElementName(element);
  const platform::Rect rect{ListingPrintJob().leftMargin, top, ListingGridLeft(), top + ListingLineHeight()};
  DrawListingText(platform::Utf8From1252(name), rect, kListingLineFormat, kind, kind + 1);
  if (!both) return;
  const platform::Rect next{rect.left, rect.bottom, rect.right, rect.bottom + ListingLineHeight()};
  DrawListingText(platform::Utf8From1252(GetElementAbbrevLevelCut(kind, element, kMaxAbbreviationLevel)), next,
               platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix, kind, kind + 1);
}

CellTextLayout ListingRowLayout(const ListingRowWindow& window, int top) {
  const ListingValues& v = Listing();
  CellTextLayout layout;
  layout.gridLeft = ListingGridLeft() + ListingCharWidth();
  layout.columnWidth = ListingColumnWidth();
  layout.cellWidth = v.cell;
  layout.rowTop = top;
  layout.windowStart = window.a0;
  layout.windowEnd = window.a4;
  layout.itemWidths = v.widths;
  layout.centredInLine = true;
  return layout;
}

// The lines the element's row needs over every column of the table.
int MeasureListingRow(ListingJob& job, int element, const ListingRows& rows) {
  CellTextLayout layout = ListingRowLayout({}, 0);
  for (int cell : job.cells) WriteListingCell(layout, 0, element, rows, cell, job.written);
  return layout.lines;
}

// The band of the row's lines that this page holds, with the name and the
// cells of the strip's columns.
void DrawListingRowPart(ListingJob& job, int element, const ListingRows& rows, const ListingRowWindow& window) {
  const int y = ListingBodyY();
  const int bandHeight = (window.a4 - window.a0) * ListingLineHeight();
  DrawListingRowGrid(ListingGridLeft(), y, ListingColumnWidth(), bandHeight, ListingPageColumns(job), ListingGridStyle(), job.rowState, job.table,
                     job.first, job.shade);
  DrawListingElementName(element, y);
  CellTextLayout layout = ListingRowLayout(window, y);
  const int end = std::min(job.first + Listing().perPage, static_cast<int>(job.cells.size()));
  for (int i = job.first; i < end; ++i) {
    WriteListingCell(layout, i - job.first, element, rows, job.cells[static_cast<std::size_t>(i)], job.written);
  }
  ListingPrintJob().linePosition += bandHeight;
  job.rowState = services::kBandFollowing;
}

// The row of one element: measured, then (in the printing pass) placed on
// this page, on the next, or split over pages. False when the job must stop.
bool PrintListingElementRow(ListingJob& job, int element) {
  const ListingRows rows = ListingRowsOf(Listing().kind, element);
  int lines = std::max(MeasureListingRow(job, element, rows), 1) + Listing().BlankLines();
  if (job.measuring) {
    job.equalHeight = std::max(job.equalHeight, std::min(lines, job.capacity));
    return true;
  }
  lines = std::max(lines, job.equalHeight);
  if (ListingLinesAvailable() < 1 && !ContinueListingOnNewPage(job)) return false;
  const int available = std::max(ListingLinesAvailable(), 1);
  ListingRowWindow window{0, lines + 1};
  if (available < lines && lines > job.capacity) {
    window.a4 = available + 1;
  } else if (available < lines && !ContinueListingOnNewPage(job)) {
    return false;
  }
  for (;;) {
    DrawListingRowPart(job, element, rows, window);
    if (lines < window.a4) return true;
    if (!ContinueListingOnNewPage(job)) return false;
    window.a0 = window.a4 - 1;
    const int more = std::max(ListingLinesAvailable(), 1);
    window.a4 += more;
    if (lines < window.a0 + more) window.a4 = lines + 1;
  }
}

// One strip of a table: its page and the rows of the chosen elements.
bool PrintListingStrip(ListingJob& job) {
  const ListingValues& v = Listing();
  if (job.measuring) {
    job.capacity = (ListingPrintJob().bodyHeight - job.titleOffset) / ListingLineHeight() - ListingHeadingLines() - 1;
  } else {
    if (!StartListingPage(job, job.first == 0)) return false;
    job.capacity = ListingLinesAvailable();
  }
  if (v.Shading() == kShadeRows) job.shade = -1;
  const int count = model::ElementCountOfKind(v.kind);
  for (int position = 0; position < count; ++position) {
    const int element = model::ElementAtOrderPosition(v.kind, position);
    if (element < 0 || element >= model::kElementMarkArraySize || (PrintMark(element) & kMarkOutput) == 0) continue;
    if (model::IsElementPrintable(v.kind, element) == 0) continue;
    if (v.Shading() == kShadeRows) ++job.shade;
    if (!PrintListingElementRow(job, element)) return false;
  }
  return job.measuring || EndListingPage(job);
}

// Every chosen table in strips of the columns per page; false when the job
// must stop.
bool PrintListingTables(ListingJob& job) {
  const ListingValues& v = Listing();
  for (int table = 0; table < v.tables; ++table) {
    if (!IsListingChosen(table)) continue;
    job.table = table;
    job.cells = ListingColumns(table);
    for (job.first = 0, job.left = v.shown; job.first < v.candidates && job.left > 0;
         job.first += v.perPage, job.left -= v.perPage) {
      if (!PrintListingStrip(job)) return false;
    }
  }
  return true;
}

bool PrintListingCopy(ListingJob& job) {
  const ListingValues& v = Listing();
  job.rowState = 0;
  job.equalHeight = 0;
  job.shade = v.Shading() == kShadeNone ? -1 : 0;
  job.measuring = (v.spacing & kListingEqualHeights) != 0;
  if (job.measuring && !PrintListingTables(job)) return false;
  job.measuring = false;
  return PrintListingTables(job);
}

}  // namespace


void PrintListingPages(platform::WindowHandle owner) {
  services::PrintJob& pj = ListingPrintJob();
  if (Listing().perPage < 1 || !services::StartPrintJob(owner, pj.documentName)) return;
  ListingJob job;
  job.titleOffset = pj.linePosition;
  job.written.assign(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  bool going = true;
  for (int copy = 0; going && copy < std::max(pj.copies, 1); ++copy) {
    pj.pageCounter = 0;
    going = PrintListingCopy(job);
  }
  if (pj.page != nullptr) services::EndPrintPage(0);
  services::EndPrintJob(owner);
}

}  // namespace print
