// The evaluation sheets as one HTML document (data kind 197): a page per
// chosen group in display order with the rows of the printed sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "print/print.h"
#include "print/sheets/attendance_sheets.h"
#include "print/sheets/evaluation_sheets.h"
#include "print/timetable_labels.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kHtmlEvaluationKind = 197;

EvaluationRun& HtmlEvaluationRun() {
  static EvaluationRun run;
  return run;
}

void WriteEvaluationHead(HtmlBytes& out, const EvaluationRun& run, const std::vector<int>& groups) {
  WriteHtmlPageHeader(out);
  WriteHtmlBrLine(out);
  WriteHtmlTableRowCell(out, 0);
  WriteHtmlKindFontTag(out, model::kGroups);
  WriteHtmlText(out, platform::Cp1252FromUtf8(TimetableLabel(model::kGroups)));
  WriteExportText(out, "</font>: ");
  WriteHtmlCellEndLine(out);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) {
      WriteExportText(out, "<tr><td>");
      WriteHtmlCellEndLine(out);
    }
    WriteExportText(out, "<td>");
    WriteHtmlText(out, platform::Cp1252FromUtf8(SheetElementName(model::kGroups, groups[g])));
    WriteExportText(out, "</td></tr>");
    WriteExportNewline(out);
  }
  WriteExportText(out, "</table>");
  WriteHtmlBrLine(out);
  WriteHtmlTableStart(out, 1);
  WriteExportText(out, "<tr>");
  const auto& w = run.settings.widths;
  const int columns[kSheetColumnTitles] = {w[kSheetClassColumn], w[kSheetSecondColumn], w[kSheetThirdColumn]};
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    if (t > 0 && columns[t] <= 0) continue;
    WriteHtmlWidthCell(out, kHtmlAlignCentre, columns[t]);
    WriteExportText(out, "<b>");
    WriteHtmlText(out, run.settings.titles[static_cast<std::size_t>(t)]);
    WriteExportText(out, "</b>");
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

void WriteEvaluationRow(HtmlBytes& out, const EvaluationRun& run, const SheetClass& row) {
  WriteExportText(out, "<tr>");
  WriteHtmlTopCell(out);
  int column = 0;
  for (const SheetItem& item : row) {
    // A kind of width 0 is not shown, as on the printed sheet.
    if (run.settings.widths[static_cast<std::size_t>(item.kind)] > 0) column = WriteHtmlCellElement(out, item.kind, item.element, column, 0);
  }
  WriteHtmlCellEndLine(out);
  for (int index : {kSheetSecondColumn, kSheetThirdColumn}) {
    if (run.settings.widths[static_cast<std::size_t>(index)] <= 0) continue;
    WriteHtmlTopCell(out);
    WriteHtmlNbsp(out, 1);
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

void WriteEvaluationDocument(HtmlBytes& out) {
  const EvaluationRun& run = HtmlEvaluationRun();
  HtmlOutputSettings& s = HtmlOutput();
  s.widths.fill(0);
  for (int i = 0; i < kSheetWidthValues && i < kHtmlWidthCount; ++i) s.widths[static_cast<std::size_t>(i)] = run.settings.widths[static_cast<std::size_t>(i)];
  WriteHtmlHead(out);
  bool first = true;
  for (int group : ChosenEvaluationGroups()) {
    if (!first) WriteHtmlPageSeparator(out);
    first = false;
    const std::vector<int> groups = EvaluationSheetGroups(run, group);
    WriteEvaluationHead(out, run, groups);
    for (const SheetClass& row : EvaluationSheetRows(run, groups)) WriteEvaluationRow(out, run, row);
    WriteExportText(out, "</table><br><br>");
    WriteExportNewline(out);
  }
  WriteHtmlFoot(out);
}

}  // namespace

void WriteEvaluationSheetsHtml(platform::WindowHandle owner, const EvaluationRun& run) {
  HtmlEvaluationRun() = run;
  HtmlOutput().fontColourChoice = files::SheetHtmlColourTable(model::kGroups);
  services::PrintEngine().requestFlags = 0;
  RunHtmlOutput(owner, kHtmlEvaluationKind, {});
  files::SetSheetHtmlColourTable(model::kGroups, HtmlOutput().fontColourChoice);
  HtmlEvaluationRun() = {};
}

void RegisterEvaluationSheetsHtml() {
  files::RegisterDataKindWriter(kHtmlEvaluationKind, [](std::vector<std::uint8_t>& out, int) {
    WriteEvaluationDocument(out);
    return true;
  });
}

}  // namespace print
