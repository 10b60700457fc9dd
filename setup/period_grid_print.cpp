// The printed period table of the hours pages: a heading row, one row per
// period and the page's footer rows, in framed columns.
#include <algorithm>
#include <string>

#include "model/records/parameter_block.h"
#include "platform/canvas.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "setup/conditions_frame.h"
#include "setup/period_grid.h"

namespace setup {
namespace {

// Prints a period table on one page. PrintPeriodTable runs the title step and the printer set-up,
// stops if either fails, and then draws inside a print job. DrawTable works out the edges of the
// columns and rows once, places the texts by them and hands the same edges to DrawFrame, so lines
// and texts agree. The engine's linePosition, counted from below the page header, says where the
// table starts and is moved past it at the end.
constexpr int kFrameStyleWord = 13;
constexpr int kFrameDouble = 2;
constexpr int kFrameNone = 3;

void DrawLine(platform::Canvas& canvas, platform::Point from, platform::Point to) {
  canvas.MoveTo(from);
  canvas.LineTo(to);
}

// Frames the table: lines between the rows and the columns; the outer frame
// doubled for the double and mixed styles, every line for the double style.
void DrawFrame(platform::Canvas& canvas, const std::vector<int>& columnX, const std::vector<int>& rowY) {
  // Words take two bytes, so word 13 is at byte 26.
  const int style = model::ParameterWord(2 * kFrameStyleWord);
  if (style == kFrameNone || columnX.size() < 2 || rowY.size() < 2) return;
  const int left = columnX.front();
  const int right = columnX.back();
  const int top = rowY.front();
  const int bottom = rowY.back();
  for (std::size_t i = 0; i < rowY.size(); ++i) {
    DrawLine(canvas, {left, rowY[i]}, {right, rowY[i]});
    const bool outer = i == 0 || i + 1 == rowY.size();
    if (style == kFrameDouble || (outer && style != 1)) {
      // The second line lies 2 units outside the table at its edges; for inner lines of the double
      // style it goes above.
      const int d = i + 1 == rowY.size() ? 2 : -2;
      DrawLine(canvas, {left, rowY[i] + d}, {right, rowY[i] + d});
    }
  }
  for (std::size_t i = 0; i < columnX.size(); ++i) {
    DrawLine(canvas, {columnX[i], top}, {columnX[i], bottom});
    const bool outer = i == 0 || i + 1 == columnX.size();
    if (style == kFrameDouble || (outer && style != 1)) {
      const int d = i + 1 == columnX.size() ? 2 : -2;
      DrawLine(canvas, {columnX[i] + d, top}, {columnX[i] + d, bottom});
    }
  }
}

void DrawTable(const PeriodTablePrint& table) {
  services::PrintJob& engine = services::PrintEngine();
  // Relies on an open page, so the table can be drawn only after StartPrintJob has succeeded.
  platform::Canvas& canvas = *engine.page;
  const int charWidth = canvas.Metrics().averageWidth;
  const int periods = model::PeriodsPerDay();
  const int rows = periods + 1 + static_cast<int>(table.footer.size());
  const int available = engine.bodyHeight - engine.linePosition;
  // With 12 periods, 3 extra rows and a line height of 40, a body with 1200 left gets rows of 80,
  // a smaller one rows of 60.
  const int rowHeight = available >= (periods + table.extraRows) * 2 * engine.lineHeight ? 2 * engine.lineHeight
                                                                                          : engine.lineHeight * 3 / 2;
  // Each edge list holds one entry more than there are columns or rows; drawRow needs the next
  // entry as the cell's far side and drops texts beyond the last column.
  std::vector<int> columnX{0};
  for (int width : table.widths) columnX.push_back(columnX.back() + width * charWidth);
  // Canvas positions count from the top of the page, hence the header height here and its removal
  // below.
  std::vector<int> rowY{engine.headerHeight + engine.linePosition};
  for (int r = 0; r < rows; ++r) rowY.push_back(rowY.back() + rowHeight);
  const auto drawRow = [&](int r, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size() && c + 1 < columnX.size(); ++c) {
      platform::Rect cell{columnX[c] + charWidth / 4, rowY[static_cast<std::size_t>(r)], columnX[c + 1],
                          rowY[static_cast<std::size_t>(r) + 1]};
      // Texts may run on over the empty cells after them (the footers).
      canvas.DrawText(cell, cells[c], platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix | platform::kTextNoClip);
    }
  };
  drawRow(0, table.heading);
  for (int p = 0; p < periods; ++p) drawRow(p + 1, table.row(p));
  for (std::size_t f = 0; f < table.footer.size(); ++f) drawRow(periods + 1 + static_cast<int>(f), table.footer[f]);
  DrawFrame(canvas, columnX, rowY);
  engine.linePosition = rowY.back() - engine.headerHeight;
}

}  // namespace

void PrintPeriodTable(platform::WindowHandle dialog, int titleStringId, int charsPerLine, const PeriodTablePrint& table) {
  if (print::RunTitleStep(dialog, titleStringId, kReportBit) == 0) return;
  if (!services::SetUpPrinterFor(dialog, kReportKind, charsPerLine, HoursPrintLines())) return;
  const std::string name = services::LoadResString(titleStringId).substr(0, kDocumentNameLimit);
  if (services::StartPrintJob(dialog, name)) {
    services::PrintEngine().linePosition += services::PrintEngine().lineHeight;
    DrawTable(table);
    services::EndPrintPage(1);
    services::EndPrintJob(dialog);
  }
  // Runs also when the job did not start, because the printer has been set up by then.
  services::ReleasePrinter();
}

}  // namespace setup
