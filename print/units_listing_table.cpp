// The ruled table of the listing of units: where each column stands in the
// four layouts (units or blocks, numbers first or last), the headings, the
// frame and background of each line and the moves from line to line.
#include <array>

#include "platform/text1252.h"
#include "print/listing_rows.h"
#include "print/units_listing.h"
#include "print/units_listing_page.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace print {
namespace {

// A column's heading cell, in characters from the left margin.
struct ColumnCell {
  // Both ends belong to the cell: 0 to 5 is six characters wide, so the drawing code adds 1 to
  // `to`.
  int from = 0;
  int to = 0;
};
// A layout: the cell of each ListingColumn, and the vertical rules in half
// characters.
struct ListingLayout {
  std::array<ColumnCell, kListingColumns> cells;
  // The last rule, 152, is the right edge: twice the table's 76 characters.
  std::array<int, 8> rulesInHalves;
};

// Cells in the order of ListingColumn: numbers, counts, hours, subject,
// teacher, groups, room.
constexpr ListingLayout kUnitsNumbersLast = {{{{55, 75}, {43, 54}, {0, 5}, {6, 11}, {12, 17}, {18, 36}, {37, 42}}},
                                             {0, 11, 23, 35, 73, 85, 109, 152}};
// Blocks take ten characters from the numbers for the groups: four texts of 5 characters with
// three dashes need 23 of the 29, where the units' three texts need 17 of 19. A change of the
// groups per line has to fit here.
constexpr ListingLayout kBlocksNumbersLast = {{{{65, 75}, {53, 64}, {0, 5}, {6, 11}, {12, 17}, {18, 46}, {47, 52}}},
                                              {0, 11, 23, 35, 93, 105, 129, 152}};
constexpr ListingLayout kUnitsNumbersFirst = {{{{0, 20}, {21, 32}, {33, 38}, {39, 44}, {45, 50}, {51, 69}, {70, 75}}},
                                              {0, 41, 65, 77, 89, 101, 139, 152}};
constexpr ListingLayout kBlocksNumbersFirst = {{{{0, 10}, {11, 22}, {23, 28}, {29, 34}, {35, 40}, {41, 69}, {70, 75}}},
                                               {0, 21, 45, 57, 69, 81, 139, 152}};

constexpr int kStrUnitsHeading = 5400;
constexpr int kStrBlocksHeading = 5407;
// "Pr/Gr/Au", "Horas", "Asig.", "Prof.", "Grupo(s)", "Aula" for the
// columns from kColCounts on.
constexpr int kStrFirstHeading = 5401;

// Looked up afresh for each cell and frame, so the list kind and the options must not change while
// a table is being drawn.
const ListingLayout& Layout() {
  const ListedUnitsState& s = ListedUnits();
  const bool blocks = s.listKind == kListingOfBlocks;
  if ((s.options & kListNumbersFirst) != 0) return blocks ? kBlocksNumbersFirst : kUnitsNumbersFirst;
  return blocks ? kBlocksNumbersLast : kUnitsNumbersLast;
}

int HeadingId(int column) {
  if (column == kColNumbers) return ListedUnits().listKind == kListingOfBlocks ? kStrBlocksHeading : kStrUnitsHeading;
  // Relies on the order of ListingColumn: kColHours is 2 and kColCounts 1, so the hours get 5401 +
  // 2 - 1 = 5402.
  return kStrFirstHeading + column - kColCounts;
}

int LineTop() {
  const services::PrintJob& job = services::PrintEngine();
  return job.headerHeight + job.linePosition;
}

int TableWidth() { return kListingChars * services::PrintEngine().charWidth; }

// The first line of a row is framed one unit lower, which keeps its shade off the rule drawn at
// the same height under the row before.
void FrameLine(int extraTop) {
  const services::PrintJob& job = services::PrintEngine();
  const int top = LineTop() + extraTop;
  const platform::Rect line{job.leftMargin, top, job.leftMargin + TableWidth(), top + job.lineHeight};
  if ((ListedUnits().options & kListAlternateRows) != 0) FillAlternateShade(ListRowCounter() & 1, line);
  const int half = job.charWidth / 2;
  for (int r : Layout().rulesInHalves) {
    // With a character width of 9, rule 11 lies 5 * 9 + 4 = 49 to the right of the margin.
    const int x = job.leftMargin + (r / 2) * job.charWidth + (r % 2) * half;
    services::DrawPrintLine(x, top, x, top + job.lineHeight);
  }
}

// Ends the full page and starts the next one (without the column headings).
int TurnListingPage() {
  if (services::EndPrintPage(services::kFooterNumbered) != 0) return kStopListing;
  if (!services::StartPrintPage(0)) return kStopListing;
  // Set again for each page started here, so that text leaves the row shade visible behind the
  // letters.
  if (platform::Canvas* page = services::PrintEngine().page) page->SetBackMode(platform::BackMode::Transparent);
  return 0;
}

}  // namespace

int& ListRowCounter() {
  static int counter = 0;
  return counter;
}

platform::Pen ListDashedPen() {
  const bool blackWindow = platform::SystemColour(platform::SysColour::Window) == 0;
  return platform::Pen{platform::PenStyle::Dash, 0, blackWindow ? 0xFFFFFFu : 0u};
}

void DrawListingColumnHeadings() {
  const services::PrintJob& job = services::PrintEngine();
  const int top = LineTop();
  for (int c = 0; c < kListingColumns; ++c) {
    const ColumnCell cell = Layout().cells[static_cast<std::size_t>(c)];
    // Two lines high; the line position is left as it is, so the caller has to move past the
    // headings.
    const platform::Rect r{job.leftMargin + cell.from * job.charWidth, top, job.leftMargin + (cell.to + 1) * job.charWidth,
                           top + 2 * job.lineHeight};
    services::DrawPrintText(services::LoadResString(HeadingId(c)), r,
                            platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  }
}

void DrawListingCell(int column, const std::string& text, bool bold, int charsIn) {
  const services::PrintJob& job = services::PrintEngine();
  const ColumnCell cell = Layout().cells[static_cast<std::size_t>(column)];
  const int top = LineTop();
  // The fifth of a character keeps the text off the cell's left edge; charsIn narrows the cell
  // from the left while its right edge stays.
  const platform::Rect r{job.leftMargin + (cell.from + charsIn) * job.charWidth + job.charWidth / 5, top,
                         job.leftMargin + (cell.to + 1) * job.charWidth, top + job.lineHeight};
  if (bold) services::SelectPrintBoldFont();
  services::DrawPrintText(platform::Utf8From1252(text), r,
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  if (bold) services::SelectPrintBodyFont();
}

void DrawListingRule(const platform::Pen& pen) {
  services::PrintJob& job = services::PrintEngine();
  const platform::Pen kept = job.pen;
  job.pen = pen;
  services::DrawPrintLine(job.leftMargin, LineTop(), job.leftMargin + TableWidth(), LineTop());
  // Put back, or later frames would take the dashed pen.
  job.pen = kept;
}

int AdvanceListLine(int mode) {
  services::PrintJob& job = services::PrintEngine();
  if (mode == kDownOneLine) {
    job.linePosition += job.lineHeight;
  } else if (mode != kFrameLine) {
    if (services::ShellState().stopFlag != 0) return kStopListing;
    // A move needs room for the present line and the next. With a body height of 100 and lines of
    // 10, position 80 moves to 90, since 80 + 20 is not above 100; at 90 the page turns and the
    // position returns to 0.
    if (job.bodyHeight < job.linePosition + 2 * job.lineHeight) {
      if (TurnListingPage() == kStopListing) return kStopListing;
      job.linePosition = 0;
    } else {
      job.linePosition += job.lineHeight;
    }
  }
  // kNextLineUnframed leaves the frame to the next row, which draws it after the rule between the
  // rows.
  if (mode == kFrameLine || mode == kNextLine) FrameLine(mode == kFrameLine ? 1 : 0);
  return 0;
}

}  // namespace print
