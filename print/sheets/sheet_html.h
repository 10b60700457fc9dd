#pragma once
// The pieces the HTML pages of the attendance and evaluation sheets share:
// the head naming the sheet's elements, the titles of the columns, the
// items of a class cell and the end of a row with its blank columns.
#include <utility>
#include <vector>

#include "print/html/html_writer.h"
#include "print/sheets/sheet_cells.h"
#include "print/sheets/sheet_settings.h"

namespace print {

// The widths of the sheet become those of the HTML output.
void UseSheetHtmlWidths(const SheetSettings& settings);
// The label of the kind and the names of the elements (kind, element) as
// stored, blank-padded to their field, one per row of a borderless table.
void WriteSheetHtmlNames(HtmlBytes& out, int labelKind, const std::vector<std::pair<int, int>>& named);
// The title cells of the class column and of the second and third columns
// that have a width.
void WriteSheetHtmlTitles(HtmlBytes& out, const SheetSettings& settings);
// The class's items in the cell from the column (a kind of width 0 is not
// shown); the next column.
int WriteSheetHtmlItems(HtmlBytes& out, const SheetSettings& settings, const SheetClass& items, int column);
// The end of the class cell, the blank second and third columns, the end
// of the row.
void WriteSheetHtmlRowEnd(HtmlBytes& out, const SheetSettings& settings);

}  // namespace print
