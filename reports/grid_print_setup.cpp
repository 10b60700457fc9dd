/*
 * Gives grid prints a common set-up loop, text and line drawing, and the step from page to page.
 * SetUpGridPrinter has to succeed first, since the drawing helpers measure with the character and
 * line sizes of the shared print job. NextGridPage then carries the caller through the pages.
 */
#include "reports/grid_print_setup.h"

#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kStrFontTooLarge = 221;

}  // namespace

bool SetUpGridPrinter(platform::WindowHandle owner, int reportKind, int fontMask, int charsPerLine,
                      const std::function<GridPageCheck()>& check) {
  // Ends only when the page fits or the set-up itself returns 0. A declined page shows no message
  // and, like a font too large, leads to another set-up.
  for (;;) {
    services::PrintEngine().requiredCharsPerLine = charsPerLine;
    if (services::SetUpPrinter(owner, reportKind, fontMask) == 0) return false;
    const GridPageCheck page = check();
    if (page == GridPageCheck::Fits) return true;
    if (page == GridPageCheck::FontTooLarge) services::ShowErrorById(kStrFontTooLarge);
    services::ReleasePrinterForAnotherSetUp();
  }
}

GridPageCheck FontFits(bool fits) { return fits ? GridPageCheck::Fits : GridPageCheck::FontTooLarge; }

void PrintGridText(const std::string& utf8, platform::Rect r, unsigned format, int colourKind, int fontCategory) {
  services::PrintJob& job = services::PrintEngine();
  // The colour kind and font category stay set in the shared job after the call, so later text
  // drawn directly takes them over.
  job.colourKind = colourKind;
  job.fontCategory = fontCategory;
  services::DrawPrintText(utf8, r, format);
}

platform::Point GridPrintOrigin(int labelChars) {
  const services::PrintJob& job = services::PrintEngine();
  return {job.leftMargin + labelChars * job.charWidth - job.charWidth / 4, job.headerHeight + job.linePosition - job.charWidth / 4};
}

void DrawGridPrintLines(platform::Point origin, int cellWidth, int cellHeight, int columns, int rows) {
  // The head band is five lines and 5 units high; the cells start exactly at its lower edge.
  const int band = 5 * services::PrintEngine().lineHeight + 5;
  services::DrawPrintGrid(origin.x, origin.y, cellWidth, band, columns, 1, services::kGridLines, -1, 0);
  services::DrawPrintGrid(origin.x, origin.y + band, cellWidth, cellHeight, columns, rows, services::kGridLines, -1, 0);
}

// With 8 columns and 5 a page, column 0 moves to 5 in the same row; from 5, 10 is past the end, so
// the column returns to 0 and the row advances. The caller must stop once the returned row passes
// its last one.
int NextGridPage(int firstRow, int& firstColumn, int rowsPerPage, int columnsPerPage, int columnCount) {
  firstColumn += columnsPerPage;
  if (firstColumn < columnCount) return firstRow;
  firstColumn = 0;
  return firstRow + rowsPerPage;
}

}  // namespace reports
