/*
 * Writes the HTML fragments from which a sheet's page is put together. The order of calls matters,
 * because the pieces leave tags open for one another: the titles and the row end both close a
 * table row the caller opened, and the items go into a cell the caller opened. The widths in the
 * settings decide which kinds and blank columns appear, and UseSheetHtmlWidths copies them to the
 * shared HTML output settings.
 */
#include "print/sheets/sheet_html.h"

#include <string>

#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/sheets/attendance_sheets.h"
#include "print/timetable_labels.h"

namespace print {

void UseSheetHtmlWidths(const SheetSettings& settings) {
  HtmlOutputSettings& s = HtmlOutput();
  // Cleared first, so that widths beyond those a sheet has do not keep values from an earlier
  // output.
  s.widths.fill(0);
  for (int i = 0; i < kSheetWidthValues && i < kHtmlWidthCount; ++i) s.widths[static_cast<std::size_t>(i)] = settings.widths[static_cast<std::size_t>(i)];
}

void WriteSheetHtmlNames(HtmlBytes& out, int labelKind, const std::vector<std::pair<int, int>>& named) {
  WriteHtmlTableRowCell(out, 0);
  WriteHtmlKindFontTag(out, labelKind);
  WriteHtmlText(out, platform::Cp1252FromUtf8(TimetableLabel(labelKind)));
  WriteExportText(out, "</font>: ");
  WriteHtmlCellEndLine(out);
  for (std::size_t n = 0; n < named.size(); ++n) {
    // The first name shares the row of the label; later rows begin with an empty cell so that the
    // names stand under one another.
    if (n > 0) {
      WriteExportText(out, "<tr><td>");
      WriteHtmlCellEndLine(out);
    }
    WriteExportText(out, "<td>");
    WriteHtmlText(out, GetElementNameCut(named[n].first, named[n].second, kMaxNameLength));
    WriteExportText(out, "</td></tr>");
    WriteExportNewline(out);
  }
  WriteExportText(out, "</table>");
  WriteHtmlBrLine(out);
}

void WriteSheetHtmlTitles(HtmlBytes& out, const SheetSettings& settings) {
  const auto& w = settings.widths;
  const int columns[kSheetColumnTitles] = {w[kSheetClassColumn], w[kSheetSecondColumn], w[kSheetThirdColumn]};
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    // The class column gets its title cell even at width 0; the other two are skipped.
    if (t > 0 && columns[t] <= 0) continue;
    WriteHtmlWidthCell(out, kHtmlAlignCentre, columns[t]);
    WriteExportText(out, "<b>");
    WriteHtmlText(out, settings.titles[static_cast<std::size_t>(t)]);
    WriteExportText(out, "</b>");
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

int WriteSheetHtmlItems(HtmlBytes& out, const SheetSettings& settings, const SheetClass& items, int column) {
  for (const SheetItem& item : items) {
    // The kinds 0 to 3 are also the first four width indices, so the item's kind finds its width
    // directly.
    if (settings.widths[static_cast<std::size_t>(item.kind)] > 0) column = WriteHtmlCellElement(out, item.kind, item.element, column, 0);
  }
  return column;
}

void WriteSheetHtmlRowEnd(HtmlBytes& out, const SheetSettings& settings) {
  WriteHtmlCellEndLine(out);
  for (int index : {kSheetSecondColumn, kSheetThirdColumn}) {
    // The same test as in the titles, which keeps the number of cells in a row equal to the number
    // of titles.
    if (settings.widths[static_cast<std::size_t>(index)] <= 0) continue;
    WriteHtmlTopCell(out);
    // A cell with no content may lose its border in a browser, hence the space.
    WriteHtmlNbsp(out, 1);
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

}  // namespace print
