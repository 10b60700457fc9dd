/*
 * Prints a sheet as a table whose rows may run over several pages. SetUpSheetPrinter prepares the
 * shared print job and its margins; then a SheetTablePrinter opens a sheet, prints rows and breaks
 * pages, calling DrawSheetHead at the top of each page it starts. The job's linePosition is the
 * common cursor: heads, titles and rows draw at it and move it down. rowState_ records whether the
 * page already has a row, which decides which grid lines are still needed. A false result means
 * the job must stop, and callers pass it on.
 */
#include "print/sheets/sheet_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/message_boxes.h"
#include "services/print_names.h"

namespace print {
namespace {

constexpr int kSheetGridStyleOffset = 26;  // ParameterBlock word 13
constexpr int kSheetsReportKind = 26;
constexpr int kStrSheetFontTooLarge = 221;
constexpr int kSheetMarginMm = 20;
constexpr int kSheetRowLinesAtLeast = 2;
constexpr int kRowFirstOnPage = 1;
constexpr int kRowFollowing = 2;
constexpr int kRowClosing = 3;

// An item of a row's cell at its line and character.
struct PlacedItem {
  int line = 0;
  int x = 0;
  SheetItem item;
};

// The cell's items laid out: every class on a new line, an item going on to
// the next line when it would pass the class column.
struct CellLayout {
  std::vector<PlacedItem> items;
  int lines = 0;
};

CellLayout LayOutCell(const SheetSettings& settings, const std::vector<SheetClass>& classes) {
  const int column = settings.widths[kSheetClassColumn];
  CellLayout layout;
  for (const SheetClass& c : classes) {
    int x = column;
    for (const SheetItem& item : c) {
      const int width = settings.widths[static_cast<std::size_t>(item.kind)];
      // A kind without a width takes no room, and a class of such items alone adds no line.
      if (width <= 0) continue;
      if (x + width > column) {
        ++layout.lines;
        x = 0;
      }
      layout.items.push_back({layout.lines, x, item});
      x += width + 1;
    }
  }
  return layout;
}

}  // namespace

int WidenSheetClassColumn(SheetSettings& settings) {
  int& column = settings.widths[kSheetClassColumn];
  int categories = 1;
  for (int k = 0; k < 4; ++k) {
    const int width = settings.widths[static_cast<std::size_t>(k)];
    // No item can then be wider than the column, so LayOutCell can fit each one on a line of its
    // own.
    column = std::max(column, width);
    // Bit 0 is always set and kind k sets bit k + 1, matching the font category DrawText selects.
    // Widths 10, 0, 8 and 0 give 1 + 2 + 8 = 11.
    if (width != 0) categories |= 1 << (k + 1);
  }
  return categories;
}

bool SetUpSheetPrinter(platform::WindowHandle owner, const SheetSettings& settings, int fontCategories, int besideChars,
                       int marginChars) {
  const auto& w = settings.widths;
  const int columns = w[kSheetClassColumn] + w[kSheetSecondColumn] + w[kSheetThirdColumn];
  services::PrintJob& job = services::PrintEngine();
  // Set ahead of SetUpPrinter, while the margin below needs the character width as it stands after
  // the extra width has been applied.
  job.requiredCharsPerLine = columns + besideChars;
  if (services::SetUpPrinter(owner, kSheetsReportKind, fontCategories) == 0) return false;
  services::ApplyExtraWidthHeight(w[kSheetExtraWidth], w[kSheetExtraHeight]);
  const int margin = job.pageWidth - job.charWidth * (columns + marginChars);
  if (margin < 0) {
    services::ShowErrorById(kStrSheetFontTooLarge);
    // The printer has been set up by now and must be released before giving up.
    services::ReleasePrinter();
    return false;
  }
  // The smaller of half the spare width and 20 mm. On a page 4800 units and 200 mm wide, 20 mm are
  // 480; with 800 units to spare the margin is 400. Without a width in millimetres half the spare
  // is used.
  job.leftMargin = std::min(margin / 2, job.pageWidthMm > 0 ? job.pageWidth * kSheetMarginMm / job.pageWidthMm : margin / 2);
  job.charsPerLine = (job.pageWidth - job.leftMargin) / std::max(job.charWidth, 1);
  return true;
}

std::string SheetItemText(const SheetSettings& settings, const SheetItem& item) {
  const int chars = std::min(settings.widths[static_cast<std::size_t>(item.kind)], kMaxNameLength);
  // Widths up to kMaxAbbreviationLevel show the abbreviation of that level; wider ones show the
  // name, cut to the width.
  std::string text = chars > kMaxAbbreviationLevel ? GetElementNameCut(item.kind, item.element, chars)
                                                   : GetElementAbbrevLevelCut(item.kind, item.element, chars);
  TrimTrailingBlanks(text);
  return platform::Utf8From1252(text);
}

SheetTablePrinter::SheetTablePrinter(const SheetSettings& settings, int indentChars)
    : settings_(settings), job_(services::PrintEngine()), indentChars_(indentChars) {}

// One line is held back because a row takes one line more than its text. With a body of 1000,
// position 400 and line height 50, 12 lines remain and 11 are reported.
int SheetTablePrinter::LinesLeft() const { return (job_.bodyHeight - job_.linePosition) / std::max(job_.lineHeight, 1) - 1; }

int SheetTablePrinter::TableWidth() const {
  int chars = Width(kSheetClassColumn) + 1;
  if (Width(kSheetSecondColumn) > 0) chars += Width(kSheetSecondColumn) + 1;
  if (Width(kSheetThirdColumn) > 0) chars += Width(kSheetThirdColumn) + 1;
  return chars * job_.charWidth;
}

void SheetTablePrinter::DrawText(const std::string& utf8, int x, int y, int width, unsigned align, int kind) {
  // A negative kind keeps the colour and font category of the text drawn before.
  if (kind >= 0) {
    job_.colourKind = kind;
    job_.fontCategory = kind + 1;
  }
  services::DrawPrintTextWhole(utf8, {x, y, x + width, y + job_.lineHeight},
                               align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

void SheetTablePrinter::DrawColumnTitles(int left) {
  int x = left;
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    // Must step by the same widths as TableWidth and the edges in DrawSheetRowGrid, or the titles
    // leave their columns.
    const int chars = Width(t == 0 ? kSheetClassColumn : t == 1 ? kSheetSecondColumn : kSheetThirdColumn);
    if (t > 0 && chars <= 0) continue;
    DrawText(platform::Utf8From1252(settings_.titles[static_cast<std::size_t>(t)]), x, LineTop(), (chars + 1) * job_.charWidth,
             platform::kTextCentre);
    x += (chars + 1) * job_.charWidth;
  }
  job_.linePosition += job_.lineHeight;
}

bool SheetTablePrinter::StartPage(bool withTitle) {
  if (!services::StartPrintPage(withTitle ? 1 : 0) || !DrawSheetHead(withTitle)) return false;
  // Set after the head, so that the next row draws the top line of the table.
  rowState_ = kRowFirstOnPage;
  return true;
}

bool SheetTablePrinter::FinishPage(bool endPage) {
  // The closing line needs a row above it, so a page with a head and no rows gets none.
  if (rowState_ == kRowFollowing) DrawSheetRowGrid(TableLeft(), LineTop(), 0, kRowClosing);
  return !endPage || services::EndPrintPage(services::kFooterNumbered) == 0;
}

bool SheetTablePrinter::NextPage() {
  if (!FinishPage(true) || !StartPage(false)) return false;
  ++pages_;
  return true;
}

bool SheetTablePrinter::BeginSheet() {
  if (!StartPage(true)) return false;
  pages_ = 1;
  // Measured below the head of the first page; PrintRow uses it to judge whether a row would fit
  // on a fresh page.
  firstPageLines_ = LinesLeft();
  return true;
}

// Styles 0 and 2 draw an outer frame; inside it style 0 has ruled lines and style 2 a separate box
// per column. Style 1 has the ruled lines alone, and styles above 2 draw nothing.
void SheetTablePrinter::DrawSheetRowGrid(int x, int y, int height, int state) {
  const int style = model::ParameterWord(kSheetGridStyleOffset);
  const int w = TableWidth();
  const int m = job_.charWidth / 8;
  y += job_.lineHeight / 4;
  if (style == 0 || style == 2) {
    // For style 0 and a character width of 16, m is 2: the inner grid begins 4 units inside the
    // frame and ends 4 units before its right side.
    const int out = style == 0 ? 4 * m : 3 * m;
    if (state == kRowClosing) {
      services::DrawPrintLine(x, y + height + out, x + w + out, y + height + out);
      return;
    }
    if (state == kRowFirstOnPage) services::DrawPrintLine(x, y, x + w + out, y);
    // The row above already drew its sides down to this point, so a following row continues from
    // there.
    const int top = state == kRowFirstOnPage ? y : y + out;
    services::DrawPrintLine(x, top, x, y + height + out);
    services::DrawPrintLine(x + w + out, top, x + w + out, y + height + out);
  }
  if (state == kRowClosing || style > 2) return;
  // With widths 20, 8 and 0 and characters of 10 units the edges are 0, 210 and 300, the last
  // being the table width.
  std::vector<int> edges{0, (Width(kSheetClassColumn) + 1) * job_.charWidth};
  for (int index : {kSheetSecondColumn, kSheetThirdColumn}) {
    if (Width(index) > 0) edges.push_back(edges.back() + (Width(index) + 1) * job_.charWidth);
  }
  const int left = x + 2 * m;
  const int top = y + 2 * m;
  if (style == 2) {
    for (std::size_t c = 0; c + 1 < edges.size(); ++c) {
      const int l = left + edges[c];
      // Ending 2 * m short of the next edge, and of the height below, leaves a gap between
      // neighbouring boxes.
      const int r = left + edges[c + 1] - 2 * m;
      services::DrawPrintLine(l, top, r, top);
      services::DrawPrintLine(l, top + height - 2 * m, r, top + height - 2 * m);
      services::DrawPrintLine(l, top, l, top + height - 2 * m);
      services::DrawPrintLine(r, top, r, top + height - 2 * m);
    }
    return;
  }
  for (int edge : edges) services::DrawPrintLine(left + edge, top, left + edge, top + height);
  // Later rows use the bottom line of the row above as their top.
  if (state == kRowFirstOnPage) services::DrawPrintLine(left, top, left + w, top);
  services::DrawPrintLine(left, top + height, left + w, top + height);
}

bool SheetTablePrinter::PrintRow(const std::vector<SheetClass>& classes, const std::function<void(int top)>& beside) {
  const CellLayout cell = LayOutCell(settings_, classes);
  const int lines = std::max({cell.lines, kSheetRowLinesAtLeast, Width(kSheetMinimumHeight)});
  int left = LinesLeft();
  if (left <= 0) {
    if (!NextPage()) return false;
    left = LinesLeft();
  }
  int first = 0;
  // The part of the row on a page covers the text lines after first and before end, plus one blank
  // line at its top, so a whole row takes lines + 1 heights.
  int end = lines + 1;
  if (lines > left) {
    // A row that fits on a fresh page moves there whole; only a taller one is split from here on.
    if (lines <= firstPageLines_) {
      if (!NextPage()) return false;
    } else {
      end = left + 1;
    }
  }
  for (;;) {
    const int x0 = TableLeft();
    const int y0 = LineTop();
    DrawSheetRowGrid(x0, y0, (end - first) * job_.lineHeight, rowState_);
    if (beside) beside(y0);
    // The position moves on before the text is drawn, so the items are placed from y0 and not from
    // LineTop.
    job_.linePosition += (end - first) * job_.lineHeight;
    rowState_ = kRowFollowing;
    for (const PlacedItem& placed : cell.items) {
      if (placed.line <= first || placed.line >= end) continue;
      DrawText(SheetItemText(settings_, placed.item), x0 + job_.charWidth + placed.x * job_.charWidth,
               y0 + (placed.line - first) * job_.lineHeight, Width(placed.item.kind) * job_.charWidth, platform::kTextLeft,
               placed.item.kind);
    }
    if (end > lines) return true;
    // The state is already kRowFollowing, so the page break also closes the frame under this part.
    if (!NextPage()) return false;
    first = end - 1;
    const int n = LinesLeft();
    end = lines < first + n ? lines + 1 : first + n + 1;
  }
}

}  // namespace print
