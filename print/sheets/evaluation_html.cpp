// The evaluation sheets as one HTML document (data kind 197): a page per
// chosen group in display order with the rows of the printed sheet.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "print/print.h"
#include "print/sheets/evaluation_sheets.h"
#include "print/sheets/sheet_html.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kHtmlEvaluationKind = 197;

// The writer registered for the data kind is handed the byte buffer and no run, so the run reaches
// it through this static. It holds data between the assignment and the reset in
// WriteEvaluationSheetsHtml.
EvaluationRun& HtmlEvaluationRun() {
  static EvaluationRun run;
  return run;
}

void WriteEvaluationSheetHtmlHead(HtmlBytes& out, const EvaluationRun& run, const std::vector<int>& groups) {
  WriteHtmlPageHeader(out);
  WriteHtmlBrLine(out);
  std::vector<std::pair<int, int>> named;
  for (int group : groups) named.emplace_back(model::kGroups, group);
  WriteSheetHtmlNames(out, model::kGroups, named);
  WriteHtmlTableStart(out, 1);
  // WriteSheetHtmlTitles ends this row with its own closing tag, while the table stays open for
  // the class rows until WriteEvaluationSheetHtml closes it.
  WriteExportText(out, "<tr>");
  WriteSheetHtmlTitles(out, run.settings);
}

void WriteEvaluationRow(HtmlBytes& out, const EvaluationRun& run, const SheetClass& row) {
  WriteExportText(out, "<tr>");
  WriteHtmlTopCell(out);
  // The next column that comes back is dropped, as nothing more goes into this cell.
  WriteSheetHtmlItems(out, run.settings, row, 0);
  WriteSheetHtmlRowEnd(out, run.settings);
}

// The sheet of the group (with the groups it shares its sheet with): its
// head and a row per class.
void WriteEvaluationSheetHtml(HtmlBytes& out, const EvaluationRun& run, int group) {
  const std::vector<int> groups = EvaluationSheetGroups(run, group);
  WriteEvaluationSheetHtmlHead(out, run, groups);
  for (const SheetClass& row : EvaluationSheetRows(run, groups)) WriteEvaluationRow(out, run, row);
  WriteExportText(out, "</table><br><br>");
  WriteExportNewline(out);
}

void WriteEvaluationDocument(HtmlBytes& out) {
  const EvaluationRun& run = HtmlEvaluationRun();
  UseSheetHtmlWidths(run.settings);
  WriteHtmlHead(out);
  bool first = true;
  for (int group : ChosenEvaluationGroups()) {
    // The separator goes between pages: three chosen groups give two of them, and one group or
    // none gives none.
    if (!first) WriteHtmlPageSeparator(out);
    first = false;
    WriteEvaluationSheetHtml(out, run, group);
  }
  WriteHtmlFoot(out);
}

}  // namespace

void WriteEvaluationSheetsHtml(platform::WindowHandle owner, const EvaluationRun& run) {
  // The run must be in place before RunHtmlOutput, since WriteEvaluationDocument takes its
  // settings and rows from there and not from an argument.
  HtmlEvaluationRun() = run;
  HtmlOutput().fontColourChoice = files::SheetHtmlColourTable(model::kGroups);
  services::PrintEngine().requestFlags = 0;
  RunHtmlOutput(owner, kHtmlEvaluationKind, {});
  // The colour choice is read back from the shared output settings and kept for the groups,
  // whatever became of the document.
  files::SetSheetHtmlColourTable(model::kGroups, HtmlOutput().fontColourChoice);
  // Drops the copied rows, which would otherwise stay in memory until the next run.
  HtmlEvaluationRun() = {};
}

void RegisterEvaluationSheetsHtml() {
  files::RegisterDataKindWriter(kHtmlEvaluationKind, [](std::vector<std::uint8_t>& out, int) {
    WriteEvaluationDocument(out);
    return true;
  });
}

}  // namespace print
