#pragma once
// The evaluation sheets: for every chosen group a page with one row per
// teacher who teaches it in the listed units, the teacher followed by the
// subjects taught, beside the blank columns the user titled for the marks;
// printed or as one HTML document.
#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "print/data_listing_rows.h"
#include "print/sheets/sheet_cells.h"
#include "print/sheets/sheet_settings.h"

namespace print {

// Option byte of the evaluation record: "Imprimir subgrupos junto con el grupo".
constexpr std::uint8_t kSheetWithSubgroups = 0x01;

// What the options sheet and the listed units decided for the run.
struct EvaluationRun {
  SheetSettings settings;
  bool subgroups = false;
  int fontCategories = 1;
  // The classes of the listed units, one per teacher, group and subject
  // (display positions), sorted in that order.
  std::vector<DataListingRow> rows;
};

// The groups of the sheet of a group: the group, then, with the subgroups
// option, each subgroup in its slots that passes the level-63 filter.
std::vector<int> EvaluationSheetGroups(const EvaluationRun& run, int group);
// The rows of the sheet of these groups: for each teacher of one of them,
// in listing order, the teacher followed by each subject taught to them
// and, when the sheet has more than one group, the group it is taught to.
// Classes without a teacher give no row.
std::vector<SheetClass> EvaluationSheetRows(const EvaluationRun& run, const std::vector<int>& sheetGroups);
// The chosen groups in display order.
std::vector<int> ChosenEvaluationGroups();

// The printed sheets on the printer set up.
void PrintEvaluationSheets(platform::WindowHandle owner, const EvaluationRun& run);
// The HTML title, then the file dialog that writes the document.
void WriteEvaluationSheetsHtml(platform::WindowHandle owner, const EvaluationRun& run);

}  // namespace print
