// The listings as HTML pages: one page per chosen day or period (or the one
// page of the listing by day and period), a bordered table with a row per
// chosen group, room or teacher and a column per period, day or cell, whose
// cells list the element's classes in short texts.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/html/html_cell_sink.h"
#include "print/html/html_documents.h"
#include "print/html/html_writer.h"
#include "print/listing_cells.h"
#include "print/listing_pages.h"
#include "print/listing_settings.h"
#include "print/output_texts.h"
#include "print/print_state.h"

namespace print {
namespace {

// Two breaks leave a blank line on the page; only the second also ends the line in the file.
void WriteListingBreaks(HtmlBytes& out) {
  WriteExportText(out, "<br>");
  WriteHtmlBrLine(out);
}

// Leaves the table open after its heading row. WriteHtmlListingRow adds the rows and
// WriteHtmlListingPage closes it, so the three must use the same list of cells to keep the columns
// aligned.
void WriteHtmlListingHeading(HtmlBytes& out, int table, const std::vector<int>& cells) {
  const ListingValues& v = Listing();
  WriteHtmlPageHeader(out);
  WriteListingBreaks(out);
  // The listing by day and period has no single day or period to name, so it goes without this
  // line.
  if (v.mode != kListingByDayAndPeriod) {
    WriteHtmlText(out, platform::Cp1252FromUtf8(ListingHeadingLine(table)));
    WriteListingBreaks(out);
  }
  WriteHtmlKindFontTag(out, v.kind);
  WriteExportText(out, HtmlKindName(v.kind));
  WriteExportText(out, "</font>: ");
  WriteHtmlKindLegend(out, v.kind);
  WriteListingBreaks(out);
  WriteHtmlTableStart(out, 1);
  WriteExportText(out, "<tr>");
  // An empty corner cell that gives the column of element names its width.
  WriteHtmlWidthCell(out, kHtmlAlignCentre, v.widths[static_cast<std::size_t>(v.kind)]);
  WriteHtmlCellEndLine(out);
  for (int cell : cells) {
    WriteHtmlWidthCell(out, kHtmlAlignCentre, v.cell);
    WriteExportText(out, "<b>");
    WriteHtmlText(out, platform::Cp1252FromUtf8(ListingColumnLabel(cell)));
    WriteExportText(out, "</b>");
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

// Writes the element's name cell and then one cell per entry of cells. The written bytes are
// handed on to WriteListingCell and belong to the whole document, not to this row.
void WriteHtmlListingRow(HtmlBytes& out, int element, const std::vector<int>& cells, std::vector<std::uint8_t>& written) {
  const ListingValues& v = Listing();
  WriteExportText(out, "<tr>");
  WriteHtmlTopCell(out);
  WriteExportText(out, "<b>");
  WriteHtmlKindFontTag(out, v.kind);
  WriteHtmlText(out, ListingElementName(element));
  if (v.Option(kListingNameAndAbbreviation)) {
    WriteHtmlBrLine(out);
    const int chars = std::min(v.widths[static_cast<std::size_t>(v.kind)], kMaxNameLength);
    WriteHtmlText(out, GetElementAbbrevLevelCut(v.kind, element, chars));
  }
  WriteExportText(out, "</font></b>");
  WriteHtmlCellEndLine(out);
  // Looked up once per element and used for all cells of its row.
  const ListingRows rows = ListingRowsOf(v.kind, element);
  for (int cell : cells) {
    WriteHtmlTopCell(out);
    // Making the sink clears HtmlOutput().cellNotEmpty, so each cell needs a new one, made before
    // its texts are written. The layout holds only a pointer to it, and both last for one turn of
    // the loop.
    HtmlCellSink sink(out);
    CellTextLayout layout;
    layout.cellWidth = v.cell;
    layout.itemWidths = v.widths;
    layout.sink = &sink;
    WriteListingCell(layout, 0, element, rows, cell, written);
    // The flag still tells of this cell alone here; a cell without element texts gets a
    // non-breaking space to stand in it.
    if (!HtmlOutput().cellNotEmpty) WriteHtmlNbsp(out, 1);
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

void WriteHtmlListingPage(HtmlBytes& out, int table, std::vector<std::uint8_t>& written) {
  const ListingValues& v = Listing();
  const std::vector<int> cells = ListingColumns(table);
  WriteHtmlListingHeading(out, table, cells);
  for (int position = 0; position < model::ElementCountOfKind(v.kind); ++position) {
    const int element = model::ElementAtOrderPosition(v.kind, position);
    // The range test comes first because the element number is used to look up the mark; a
    // position without a valid element is passed over.
    if (element < 0 || element >= model::kElementMarkArraySize || (PrintMark(element) & kMarkOutput) == 0) continue;
    if (model::IsElementPrintable(v.kind, element) == 0) continue;
    WriteHtmlListingRow(out, element, cells, written);
  }
  WriteExportText(out, "</table>");
  WriteExportNewline(out);
}

// The width settings are shared by the HTML outputs, so all are cleared before this listing's are
// put in. HtmlCellSink reads them when it wraps texts, so this must run before any cell is
// written. The cell and extra widths go in after the copy so that it cannot overwrite them.
void SetHtmlListingWidths() {
  const ListingValues& v = Listing();
  HtmlOutputSettings& s = HtmlOutput();
  s.widths.fill(0);
  std::copy(v.widths.begin(), v.widths.end(), s.widths.begin());
  s.widths[kHtmlCellWidth] = v.cell;
  s.widths[kHtmlExtraWidth] = v.extraWidth;
  s.showOwnKind = (v.layout & kListingLegendOwnKind) != 0;
}

}  // namespace

void WriteHtmlListingDocument(HtmlBytes& out) {
  SetHtmlListingWidths();
  // One byte per unit, with one more so that a unit number up to UnitCount() can be the index. The
  // vector is made once and passed to every page without being cleared in between.
  std::vector<std::uint8_t> written(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  WriteHtmlHead(out);
  bool first = true;
  for (int table = 0; table < Listing().tables; ++table) {
    if (!IsListingChosen(table)) continue;
    // The separator goes before each page except the first one written. The table number cannot
    // tell which that is, since table 0 may not be chosen.
    if (!first) WriteHtmlPageSeparator(out);
    first = false;
    WriteHtmlListingPage(out, table, written);
  }
  WriteHtmlFoot(out);
}

}  // namespace print
