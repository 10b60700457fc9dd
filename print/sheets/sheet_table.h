#pragma once
// The table of a printed sheet, shared by the attendance and the evaluation
// sheets: each row's classes measured first and drawn inside the lines the
// page has left (a row that does not fit goes whole to the next page when a
// fresh page holds it, else it is split over the pages), the grid of each
// row in the line style of the printed grids, and the column titles. The
// sheets draw their own heads around it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "print/sheets/sheet_cells.h"
#include "print/sheets/sheet_settings.h"
#include "services/print_service.h"

namespace print {

// What the sheets' commands share.
constexpr int kStrSheetsTitle = 989;  // "Impresión de partes"
// The element selection of the sheets: the number of copies, no "Impr. defecto".
constexpr int kSheetsSelectionPurpose = 0;
constexpr int kStrNoUnitsForSheets = 262;
constexpr int kStrSheetColumnTooSmall = 12910;  // "Anchura de horarios demasiado pequeña"
constexpr int kSheetsCommandId = 1111;
constexpr int kSheetsHelpContext = 31127;
constexpr int kSheetsReportBit = 1 << 26;  // report kind 26
constexpr std::size_t kSheetDocumentNameLimit = 31;

// The class column made at least as wide as the widest element kind; the
// font categories of the print: General and each kind with a width.
int WidenSheetClassColumn(SheetSettings& settings);
// The printer set up for the sheets (report kind 26) with room for the
// three columns plus `besideChars` on a line, and the left margin that
// centres the columns plus `marginChars` (at most 20 millimetres). False
// when the printer was not set up, or after "La fuente elegida es demasiado
// grande" when the page is too narrow.
bool SetUpSheetPrinter(platform::WindowHandle owner, const SheetSettings& settings, int fontCategories, int besideChars,
                       int marginChars);

// The element's text in a cell of the width: its name up to 35 characters
// when the width is above 11, else its abbreviation and level (UTF-8).
std::string SheetItemText(const SheetSettings& settings, const SheetItem& item);

class SheetTablePrinter {
 public:
  // The table stands `indentChars` character widths right of the left margin.
  SheetTablePrinter(const SheetSettings& settings, int indentChars);
  virtual ~SheetTablePrinter() = default;
  SheetTablePrinter(const SheetTablePrinter&) = delete;
  SheetTablePrinter& operator=(const SheetTablePrinter&) = delete;

 protected:
  // The head of a page of the sheet, the first page with the title, drawn
  // on the page started; false when the job must stop.
  virtual bool DrawSheetHead(bool withTitle) = 0;

  // The first page of a sheet; false when the job must stop.
  bool BeginSheet();
  // One row with its classes (each class on a new line of the class
  // column); `beside` draws what stands left of the table at the top of
  // each part of the row. False when the job must stop.
  bool PrintRow(const std::vector<SheetClass>& classes, const std::function<void(int top)>& beside);
  // The closing line of the table and the end of the page.
  bool EndSheet() { return FinishPage(true); }

  // The column titles centred over their columns from `left`, one line.
  void DrawColumnTitles(int left);
  // A text on one line from (x, y) in a box of the width; in the colour and
  // font of the kind when one is given.
  void DrawText(const std::string& utf8, int x, int y, int width, unsigned align, int kind = -1);
  int Width(int index) const { return settings_.widths[static_cast<std::size_t>(index)]; }
  int LineTop() const { return job_.headerHeight + job_.linePosition; }

  const SheetSettings& settings_;
  services::PrintJob& job_;
  int pages_ = 0;

 private:
  int LinesLeft() const;
  int TableLeft() const { return job_.leftMargin + indentChars_ * job_.charWidth; }
  int TableWidth() const;
  bool StartPage(bool withTitle);
  bool FinishPage(bool endPage);
  bool NextPage();
  void DrawSheetRowGrid(int x, int y, int height, int state);

  int indentChars_;
  int rowState_ = 0;
  int firstPageLines_ = 0;
};

}  // namespace print
