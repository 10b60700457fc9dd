// The timetables by subject as files: a dBASE table (data kind 120) with a
// heading record per element, a record per row and a blank record between
// elements; and an HTML page (data kind 117) with a heading and a table per
// element, a table row per block whose cells hold one line per row.
#include <cstddef>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/by_subject/by_subject.h"
#include "print/dbase/dbf_outputs.h"
#include "print/dbase/dbf_table_writer.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/timetable_labels.h"
#include "services/message_boxes.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kHtmlBySubjectKind = 117;
constexpr int kDbfBySubjectKind = 120;
constexpr int kStrFirstFieldName = 4110;  // + column: "ASIGNATURA" ... "PROFESOR"
constexpr int kBySubjectColourRecord = 11;

std::vector<int> ExistingColumns() {
  std::vector<int> columns;
  for (int column = 0; column < kBySubjectColumns; ++column) {
    if (ColumnExists(column)) columns.push_back(column);
  }
  return columns;
}

// "Asignatura", "Día", "Hora", "Grupo", "Aula", "Profesor" (code page 1252).
std::string ColumnTitle(int column) {
  const int kind = ColumnKind(column);
  return platform::Cp1252FromUtf8(TimetableLabel(kind >= 0 ? kind : column == kColDay ? kLabelDay : kLabelHour));
}

// The values of one block or one row for each column, blocks as they open.
template <typename Visit>
void ForEachBlock(const std::vector<OutputRow>& rows, Visit visit) {
  for (std::size_t first = 0; first < rows.size();) {
    std::size_t end = first + 1;
    while (end < rows.size() && !rows[end].opensBlock) ++end;
    visit(std::vector<OutputRow>(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.begin() + static_cast<std::ptrdiff_t>(end)));
    first = end;
  }
}

// ---- dBASE.

// A row as a record: each column's value, left out where it repeats the
// one above within its block.
void WriteDbfBySubjectRow(DbfTableWriter& table, const OutputRow& row, RepeatedValues& values) {
  if (row.opensBlock) values.Reset();
  std::vector<std::string> texts;
  for (int column : ExistingColumns()) texts.push_back(values.Take(row, column));
  table.WriteRecord(texts);
}

void WriteDbfBySubjectRecords(DbfTableWriter& table, int element) {
  const int kind = BySubject().kind;
  std::vector<std::string> heading;
  for (int column : ExistingColumns()) {
    heading.push_back(column == kColSubject ? ElementTextForWidth(kind, element, std::min(ColumnWidth(kColSubject), kMaxNameLength))
                                            : ColumnTitle(column));
  }
  table.WriteRecord(heading);
  RepeatedValues values;
  for (const OutputRow& row : BySubjectRows(element)) WriteDbfBySubjectRow(table, row, values);
}

void WriteBySubjectTable(std::vector<std::uint8_t>& out) {
  std::vector<std::string> names;
  std::vector<int> widths;
  for (int column : ExistingColumns()) {
    names.push_back(services::LoadResString(kStrFirstFieldName + column));
    widths.push_back(ColumnWidth(column));
  }
  DbfTableWriter table(out, names, widths);
  bool first = true;
  for (int element : BySubjectElements()) {
    if (!first) table.WriteBlankRecord();
    first = false;
    WriteDbfBySubjectRecords(table, element);
  }
  table.Finish();
}

// ---- HTML. The page ends its lines only after each value's "<br>" and
// after the closing "<br><br>" of an element; names are written as stored,
// blank-padded to their fields.

void WriteLabelCell(HtmlBytes& out, int label) {
  WriteHtmlText(out, platform::Cp1252FromUtf8(TimetableLabel(label) + ": "));
  WriteExportText(out, "</td><td>");
}

void WriteHtmlPosts(HtmlBytes& out, int teacher) {
  const std::vector<std::string> posts = TeacherPostLabels(teacher);
  WriteExportText(out, "<br>");
  WriteHtmlTableRowCell(out, 0);
  WriteLabelCell(out, kLabelPosition);
  WriteHtmlText(out, platform::Cp1252FromUtf8(posts.front()));
  WriteExportText(out, "</td></tr>");
  if (posts.size() > 1 && !posts[1].empty()) {
    WriteExportText(out, "<tr><td></td><td>");
    WriteHtmlText(out, platform::Cp1252FromUtf8(posts[1]));
    WriteExportText(out, "</td></tr>");
  }
  WriteExportText(out, "</table>");
}

void WriteHtmlTutors(HtmlBytes& out, int kind, int element) {
  const std::vector<int> tutors = BySubjectTutors(kind, element);
  if (tutors.empty()) return;
  const int partnerKind = kind == model::kGroups ? model::kTeachers : model::kGroups;
  WriteHtmlTableRowCell(out, 0);
  WriteLabelCell(out, kLabelTutor);
  for (std::size_t n = 0; n < tutors.size(); ++n) {
    if (n > 0) WriteExportText(out, "<tr><td></td><td>");
    WriteHtmlText(out, GetElementNameCut(partnerKind, tutors[n], kMaxNameLength));
    WriteExportText(out, "</td></tr>");
  }
  WriteExportText(out, "</table><br>");
}

void WriteHtmlBySubjectHeading(HtmlBytes& out, int element) {
  const int kind = BySubject().kind;
  WriteHtmlPageHeader(out);
  WriteExportText(out, "<br>");
  WriteHtmlTableRowCell(out, 0);
  WriteLabelCell(out, kind);
  WriteHtmlText(out, BySubjectHeadingName(kind, element));
  WriteExportText(out, "</td></tr></table>");
  if (kind == model::kTeachers && element != 0 && (BySubject().names & kNamesPosts) != 0) WriteHtmlPosts(out, element);
  WriteExportText(out, "<br>");
  WriteHtmlTutors(out, kind, element);
  WriteExportText(out, "<br>");
  WriteHtmlTableStart(out, 1);
  WriteExportText(out, "<tr>");
  for (int column : ExistingColumns()) {
    WriteHtmlWidthCell(out, kHtmlAlignCentre, ColumnWidth(column));
    WriteExportText(out, "<b>");
    WriteHtmlText(out, ColumnTitle(column));
    WriteExportText(out, "</b></td>");
  }
}

// A row's value in the column's cell, on a line of its own: in its kind's
// font, or an empty line where it repeats the one above.
void WriteHtmlBySubjectValue(HtmlBytes& out, const OutputRow& row, RepeatedValues& values, int column) {
  const std::string text = values.Take(row, column);
  const int kind = ColumnKind(column);
  if (!text.empty() && kind >= 0) {
    WriteHtmlKindFontTag(out, kind);
    WriteHtmlText(out, text);
    WriteExportText(out, "</font>");
  } else {
    WriteHtmlText(out, text);
  }
  WriteHtmlBrLine(out);
}

// A block as one table row: each cell a line per row of the block, an
// empty line where the value is left out.
void WriteHtmlBlock(HtmlBytes& out, const std::vector<OutputRow>& block) {
  WriteExportText(out, "</tr><tr>");
  for (int column : ExistingColumns()) {
    RepeatedValues values;
    WriteHtmlTopCell(out);
    for (const OutputRow& row : block) WriteHtmlBySubjectValue(out, row, values, column);
    WriteExportText(out, "</td>");
  }
}

// An element's page: its heading and its table, a row per block.
void WriteHtmlBySubjectRecords(HtmlBytes& out, int element) {
  WriteHtmlBySubjectHeading(out, element);
  ForEachBlock(BySubjectRows(element), [&](const std::vector<OutputRow>& block) { WriteHtmlBlock(out, block); });
  WriteExportText(out, "</tr></table><br>");
  WriteHtmlBrLine(out);
}

void WriteBySubjectPage(HtmlBytes& out) {
  HtmlOutput().widths.fill(0);
  HtmlOutput().widths[kHtmlExtraWidth] = BySubject().widths[kBySubjectExtraWidth];
  WriteHtmlHead(out);
  bool first = true;
  for (int element : BySubjectElements()) {
    if (!first) WriteHtmlPageSeparator(out);
    first = false;
    WriteHtmlBySubjectRecords(out, element);
  }
  WriteHtmlFoot(out);
}

}  // namespace

void WriteBySubjectHtml(platform::WindowHandle owner) {
  services::PrintEngine().requestFlags = 0;
  RunHtmlOutputWithRecordColours(owner, kHtmlBySubjectKind, {}, {kBySubjectColourRecord});
}

void WriteBySubjectDbf(platform::WindowHandle owner) { ChooseDbfOutputFile(owner, kDbfBySubjectKind); }

void RegisterBySubjectWriters() {
  files::RegisterDataKindWriter(kHtmlBySubjectKind, [](std::vector<std::uint8_t>& out, int) {
    WriteBySubjectPage(out);
    return true;
  });
  files::RegisterDataKindWriter(kDbfBySubjectKind, [](std::vector<std::uint8_t>& out, int) {
    WriteBySubjectTable(out);
    return true;
  });
}

}  // namespace print
