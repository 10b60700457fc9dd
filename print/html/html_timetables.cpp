// The timetables as HTML pages: one page per chosen element (or the one
// page of a single or free timetable) with its heading, a bordered table of
// days and periods whose cells list the classes, coloured by what they hold,
// and under it the notes, a teacher's subject totals and the footnotes.
#include "print/html/html_timetables.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/element_notes.h"
#include "print/html/html_cell_sink.h"
#include "print/html/html_documents.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "print/left_out_notice.h"
#include "print/output_texts.h"
#include "print/subject_weighted_hours.h"
#include "print/timetable_labels.h"
#include "print/timetable_page_run.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "ui/colour_schemes.h"

namespace print {
namespace {

// The widths here are in characters, like the cell widths of the run.
constexpr int kCornerChars = 6;
constexpr int kHtmlTotalsHoursChars = 5;
constexpr int kFootnoteSpacerChars = 4;
constexpr int kFootnoteGapChars = 2;
constexpr int kFootnoteRowSpare = 6;
constexpr int kBackgroundTextColour = 0x80;  // colour the text of a cell instead of its background
constexpr const char* kHtmlLabelSeparator = ": ";

// The registered document writer receives only the output bytes, so the run reaches it through
// this one object. RunHtmlTimetables fills it and WriteHtmlTimetableDocument works on it, which
// allows one timetable output at a time.
TimetablePageRun& HtmlTimetableRun() {
  static TimetablePageRun run;
  return run;
}

// For labels held as UTF-8. Element names from GetElementNameCut go to WriteHtmlText directly and
// must not be converted here.
void WriteUtf8Text(HtmlBytes& out, const std::string& utf8) { WriteHtmlText(out, platform::Cp1252FromUtf8(utf8)); }

// After a table's first cell, which holds its label: one row per text, the
// rows after the first with an empty first cell.
void WriteLabelledRows(HtmlBytes& out, const std::vector<std::string>& texts) {
  // Ends the label cell that the caller opened along with its table and row. Three texts give the
  // label beside the first and an empty cell beside the second and third.
  WriteHtmlCellEndLine(out);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) {
      WriteExportText(out, "<tr><td>");
      WriteHtmlCellEndLine(out);
    }
    WriteExportText(out, "<td>");
    WriteHtmlText(out, texts[i]);
    WriteExportText(out, "</td></tr>");
    WriteExportNewline(out);
  }
  WriteExportText(out, "</table>");
}

// One page can stand for several elements, and each gets a heading text of its own.
std::vector<std::string> HeadingTexts(const TimetablePageRun& run) {
  std::vector<std::string> texts;
  for (int element : TimetableHeadingElements(run)) texts.push_back(TimetableElementHeading(run, element));
  return texts;
}

void WriteTeacherPosts(HtmlBytes& out, const TimetablePageRun& run) {
  // Element 0 of the teachers is no teacher, so it has no posts to show.
  if (run.kind != model::kTeachers || run.element == 0 || (Option(run, kOptUnits) & kOptUnitsKindExtra) == 0) return;
  std::vector<std::string> labels;
  for (const std::string& label : TeacherPostLabels(run.element)) {
    // The first label is kept even when empty, so the table has at least one row if there are
    // labels at all; later empty ones are dropped. The labels "", "A", "" leave "" and "A".
    if (labels.empty() || !label.empty()) labels.push_back(platform::Cp1252FromUtf8(label));
  }
  WriteExportText(out, "<br>");
  WriteHtmlTableRowCell(out, 0);
  WriteUtf8Text(out, TimetableLabel(kLabelPosition) + kHtmlLabelSeparator);
  WriteLabelledRows(out, labels);
}

void WriteTutors(HtmlBytes& out, const TimetablePageRun& run) {
  const std::vector<int> partners = TimetablePartnersInOrder(run);
  if (partners.empty()) return;
  // A group's partners are teachers; for the other kinds they are taken as groups.
  const int partnerKind = run.kind == model::kGroups ? model::kTeachers : model::kGroups;
  std::vector<std::string> names;
  for (int partner : partners) names.push_back(GetElementNameCut(partnerKind, partner, kMaxNameLength));
  WriteHtmlTableRowCell(out, 0);
  WriteUtf8Text(out, TimetableLabel(kLabelTutor) + kHtmlLabelSeparator);
  WriteLabelledRows(out, names);
  WriteExportText(out, "<br>");
}

// Writes everything above the grid and then the grid's heading row. The table is left open for
// WriteHtmlTimetableRow, and WriteHtmlTimetablePage closes it. A free timetable belongs to no
// single element, so it gets only the page header and the grid.
void WriteHtmlTimetableHeading(HtmlBytes& out, const TimetablePageRun& run) {
  WriteHtmlPageHeader(out);
  WriteHtmlBrLine(out);
  if (!run.free) {
    WriteHtmlTableRowCell(out, 0);
    WriteHtmlKindFontTag(out, run.kind);
    WriteExportText(out, HtmlKindName(run.kind));
    WriteExportText(out, "</font>");
    WriteExportText(out, kHtmlLabelSeparator);
    WriteLabelledRows(out, HeadingTexts(run));
    WriteTeacherPosts(out, run);
    WriteHtmlBrLine(out);
    WriteHtmlKindLegend(out, run.kind);
    WriteHtmlBrLine(out);
    WriteTutors(out, run);
  }
  WriteHtmlBrLine(out);
  WriteHtmlTableStart(out, 1);
  WriteExportText(out, "<tr>");
  WriteHtmlWidthCell(out, kHtmlAlignCentre, kCornerChars);
  WriteHtmlCellEndLine(out);
  // A column stands for a period or a day depending on periodsAcross, which is why the heading
  // needs that flag too.
  for (int column : run.columns) {
    WriteHtmlWidthCell(out, kHtmlAlignCentre, run.cellWidth);
    WriteExportText(out, "<b>");
    WriteUtf8Text(out, ColumnHeading(column, run.periodsAcross, run.cellWidth));
    WriteExportText(out, "</b>");
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

// No sink is set here: the first pass over a cell uses the layout as it is, and the second adds
// the sink that writes the texts.
CellTextLayout HtmlCellLayout(const TimetablePageRun& run) {
  CellTextLayout layout;
  layout.cellWidth = run.cellWidth;
  // Only the first four choices are widths of item kinds; HtmlCellSink likewise picks a width by
  // itemKind & 3.
  for (int k = 0; k < 4; ++k) layout.itemWidths[static_cast<std::size_t>(k)] = run.choices.widths[static_cast<std::size_t>(k)];
  return layout;
}

// The cell's colour from the first pass over its contents (which also counts
// a teacher's subject totals), then its texts.
void WriteHtmlTimetableCell(HtmlBytes& out, TimetablePageRun& run, int column, TimetableCell cell) {
  // The opening tag carries the background colour, which is known only once the contents have been
  // gone through, so the cell is processed twice: first without a sink to collect, then with one
  // to write.
  CellTextLayout measuring = HtmlCellLayout(run);
  run.collecting = true;
  WriteTimetableCell(run, measuring, column, cell);
  // Collecting must be off before the second pass, or a teacher's classes would be counted twice
  // in the subject totals.
  run.collecting = false;
  HtmlOutputSettings& s = HtmlOutput();
  const int choice = s.fontColourChoice;
  // The fills are indexed by the cell's place in the week: with 6 periods a day, day 2 and period
  // 3 give 2 * 6 + 3 = 15.
  const int code = run.fills.Code(cell.day * model::PeriodsPerDay() + cell.period);
  // No colour when the background choice has no table or the first pass found nothing to colour
  // the cell by; the colour looked up next is then not used.
  const bool coloured = (run.background & services::kBackgroundNoTable) == 0 && code != kNoFill;
  const platform::ColourRef colour = ui::ColourTableEntry(run.background & 3, code);
  if (coloured && (run.background & kBackgroundTextColour) == 0) {
    WriteHtmlBgColourCell(out, colour);
  } else {
    WriteHtmlTopCell(out);
    if (coloured) {
      // Colours the text by making the cell's colour the explicit font colour for this one cell.
      s.fontColourChoice = kFontColourExplicit;
      s.explicitColour = colour;
    }
  }
  // Made after the opening tag and just before the writing pass, since its constructor clears the
  // flag tested below for the non-breaking space.
  HtmlCellSink sink(out);
  CellTextLayout writing = HtmlCellLayout(run);
  writing.sink = &sink;
  WriteTimetableCell(run, writing, column, cell);
  // Put back at once: later cells need the user's choice, and RunHtmlOutputWithRecordColours may
  // store this same field in the print option record.
  s.fontColourChoice = choice;
  if (!s.cellNotEmpty) WriteHtmlNbsp(out, 1);
  WriteHtmlCellEndLine(out);
}

// Writes the label cell and then the cells of one row. Besides writing, it collects fills and
// subject hours in the run, so every row must be written before the totals under the grid.
void WriteHtmlTimetableRow(HtmlBytes& out, TimetablePageRun& run, int rowValue) {
  WriteExportText(out, "<tr>");
  WriteHtmlTopCell(out);
  WriteExportText(out, "<b>");
  const std::array<std::string, 2> label = RowLabel(rowValue, run.periodsAcross, run.relativeHours);
  std::string first = platform::Cp1252FromUtf8(label[0]);
  if (label[1].empty()) TrimBlanks(first);  // a period's start time keeps the blank before a one-digit hour
  WriteHtmlText(out, first);
  // The second part of the label, when there is one, goes on its own line inside the same cell.
  if (!label[1].empty()) {
    WriteExportText(out, "<br>");
    WriteUtf8Text(out, label[1]);
  }
  WriteExportText(out, "</b>");
  WriteHtmlCellEndLine(out);
  // Here c is the position in run.columns, not the column's value; CellAt turns it and the row
  // value into a day and a period.
  for (int c = 0; c < static_cast<int>(run.columns.size()); ++c) WriteHtmlTimetableCell(out, run, c, CellAt(run, rowValue, c));
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

// Each note of the element, line by line.
void WriteHtmlNotes(HtmlBytes& out, const TimetablePageRun& run) {
  if ((Option(run, kOptCellTimesNotes) & kOptNotes) == 0 || run.noteCounts.empty()) return;
  // The notes are numbered in one sequence over all the counts: counts of 2 and 1 load notes 0, 1
  // and 2.
  const int notes = std::accumulate(run.noteCounts.begin(), run.noteCounts.end(), 0);
  if (notes == 0) return;
  for (int n = 0; n < notes; ++n) {
    const std::string text = LoadElementNoteText(run.kind, run.element, n);
    std::size_t from = 0;
    // The test includes the text's end, so an empty note still gives one blank line. "a\r\nb"
    // writes "a", goes on from 3, writes "b" and stops at 5.
    while (from <= text.size()) {
      const std::size_t end = std::min(text.find_first_of("\r\n", from), text.size());
      WriteHtmlText(out, std::string_view(text).substr(from, end - from));
      WriteHtmlBrLine(out);
      // A "\r\n" pair is skipped as one line end, while a single "\r" or "\n" counts by itself. At
      // the text's end the comparison fails and 1 is added, which ends the loop.
      from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  }
  WriteHtmlBrLine(out);
}

// Only cells asked to be first state a width, which then holds for the whole column; the others
// are plain cells. The text is taken by value because its trailing blanks are trimmed here.
void WriteTotalsCell(HtmlBytes& out, int alignId, int chars, bool first, std::string text) {
  if (first) {
    WriteHtmlWidthCell(out, alignId, chars);
  } else {
    WriteExportText(out, "<td>");
  }
  TrimTrailingBlanks(text);
  WriteHtmlText(out, text);
  WriteExportText(out, "</td>");
}

// "Totales asignaturas": a row per counted subject with its hours, the sum
// of each of the two groups of subjects on its last row, and the total.
bool WriteHtmlSubjectTotals(HtmlBytes& out, const TimetablePageRun& run) {
  // The classes were counted while the cells were written, so this works only after the grid's
  // rows. The result tells the caller whether a totals table was written.
  const std::vector<CountedSubject> counted = CountedTimetableSubjects(run);
  if (counted.empty()) return false;
  const int width = run.choices.widths[model::kSubjects];
  const int nameWidth = run.choices.widths[kSubjectNotesWidthChoice];
  WriteUtf8Text(out, TimetableLabel(kLabelSubjects) + kHtmlLabelSeparator);
  WriteHtmlBrLine(out);
  WriteHtmlTableStart(out, 0);
  int total = 0;
  bool firstRow = true;
  // Subjects without the flag come first, then those with it, so each group's rows stand together
  // and its last row can carry the sum.
  for (const bool flagged : {false, true}) {
    std::vector<int> hours;
    std::vector<int> subjects;
    for (const CountedSubject& c : counted) {
      if ((model::SubjectFlag04(c.subject) != 0) != flagged) continue;
      subjects.push_back(c.subject);
      hours.push_back(print::TeacherSubjectHours(c.subject, run.element, c.classes));
    }
    // Added up before the rows are written, because it is shown on the group's last row. Hours of
    // 3, 4 and 2 put 9 beside the third row and leave the first two without a sum.
    const int sum = std::accumulate(hours.begin(), hours.end(), 0);
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      WriteExportText(out, "<tr>");
      WriteTotalsCell(out, kHtmlAlignLeft, width, firstRow, ElementTextForWidth(model::kSubjects, subjects[i], width));
      // The name column exists only with a width; the empty cells of the total row below must
      // follow the same condition.
      if (nameWidth > 0) {
        WriteTotalsCell(out, kHtmlAlignLeft, nameWidth, firstRow,
                        GetElementNameCut(model::kSubjects, subjects[i], std::min(nameWidth, kMaxNameLength)));
      }
      WriteTotalsCell(out, kHtmlAlignRight, kHtmlTotalsHoursChars, true, print::SubjectHoursText(hours[i]));
      const bool lastOfGroup = i + 1 == subjects.size();
      WriteTotalsCell(out, kHtmlAlignRight, kHtmlTotalsHoursChars, true,
                      lastOfGroup && sum != 0 ? print::SubjectHoursText(sum) : std::string());
      WriteExportText(out, "</tr>");
      WriteExportNewline(out);
      // Set once for both groups, which share one table and therefore its column widths.
      firstRow = false;
    }
    total += sum;
  }
  if (total != 0) {
    // Empty cells bring the total under the column of group sums: three when the names are shown,
    // otherwise two.
    WriteExportText(out, nameWidth > 0 ? "<tr><td></td><td></td><td></td>" : "<tr><td></td><td></td>");
    WriteTotalsCell(out, kHtmlAlignRight, kHtmlTotalsHoursChars, true, "T: " + print::SubjectHoursText(total));
    WriteExportText(out, "</tr>");
  }
  WriteExportText(out, "</table>");
  WriteExportNewline(out);
  return true;
}

void WriteFootnoteCell(HtmlBytes& out, int chars, const std::string& utf8) {
  WriteHtmlWidthCell(out, kHtmlAlignLeft, chars);
  WriteUtf8Text(out, utf8);
  WriteHtmlCellEndLine(out);
}

// The short texts of a kind's elements shown in the cells, with their names.
void WriteHtmlFootnotes(HtmlBytes& out, const TimetablePageRun& run, int kind) {
  // Works on a copy of the layout, because the number of entries per line is worked out anew from
  // the width of the HTML grid.
  FootnoteLayout layout = TimetableFootnoteLayout(run, kind);
  const std::vector<int> elements = FootnotedElements(run, kind);
  if (elements.empty() || layout.textWidth <= 0) return;
  const int across = static_cast<int>(run.columns.size()) * run.cellWidth + kFootnoteRowSpare;
  // Each entry needs its two widths plus 6 characters for the spacer and the gap. Five columns of
  // 20 make 106 characters; entries of 8 and 20 need 34, so 106 / 34 = 3 fit. At least one is
  // placed even when the grid is narrower than an entry.
  layout.entriesPerLine = std::max(across / (layout.textWidth + layout.nameWidth + kFootnoteRowSpare), 1);
  WriteUtf8Text(out, TimetableFootnoteHeading(kind));
  WriteHtmlBrLine(out);
  WriteHtmlTableStart(out, 0);
  WriteExportText(out, "<tr>");
  bool firstLine = true;
  for (const FootnoteLine& line : FootnoteLines(kind, elements, layout)) {
    // A row is closed only when another line follows; the last one is closed after the loop.
    if (!firstLine) {
      WriteExportText(out, "</tr>");
      WriteExportNewline(out);
      WriteExportText(out, "<tr>");
    }
    firstLine = false;
    // The entries of a line come in pairs, short text then name. Each pair becomes three cells,
    // with a spacer cell before every pair but the first.
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
      if (i > 0) WriteFootnoteCell(out, kFootnoteSpacerChars, {});
      WriteFootnoteCell(out, layout.textWidth, line[i].text);
      WriteFootnoteCell(out, kFootnoteGapChars, {});
      WriteFootnoteCell(out, layout.nameWidth, line[i + 1].text);
    }
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
  WriteExportText(out, "</table>");
}

// The order matters: writing the rows collects what the subject totals need, and the totals in
// turn have a say in the footnotes.
void WriteHtmlTimetablePage(HtmlBytes& out, TimetablePageRun& run) {
  WriteHtmlTimetableHeading(out, run);
  for (int rowValue : run.rowValues) WriteHtmlTimetableRow(out, run, rowValue);
  WriteExportText(out, "</table><br><br>");
  WriteExportNewline(out);
  // A free timetable has no element whose notes, totals or footnotes could follow.
  if (run.free) return;
  WriteHtmlNotes(out, run);
  // Whether the totals were written is passed on, as it bears on the kinds that get footnotes.
  const bool totals = WriteHtmlSubjectTotals(out, run);
  for (int kind : TimetableFootnoteKinds(run, totals)) WriteHtmlFootnotes(out, run, kind);
}

void SetHtmlTimetableWidths(const TimetablePageRun& run) {
  HtmlOutputSettings& s = HtmlOutput();
  s.widths.fill(0);
  // Stops at the shorter of the two arrays. The cell width is set after the loop so that a copied
  // choice cannot replace it.
  for (std::size_t i = 0; i < run.choices.widths.size() && i < s.widths.size(); ++i) s.widths[i] = run.choices.widths[i];
  s.widths[kHtmlCellWidth] = run.cellWidth;
  s.showOwnKind = !run.free && (Option(run, kOptUnits) & kOptUnitsWhole) != 0;
}

}  // namespace

// Stores a copy of the run for the document writer before the dialogs start.
void RunHtmlTimetables(platform::WindowHandle owner, const TimetablePageRun& run, const std::string& title) {
  HtmlTimetableRun() = run;
  if (RunHtmlOutputWithRecordColours(owner, kHtmlTimetablesKind, title, {run.kind, true, !run.free})) {
    // The elements left out are read from the shared copy, since the document was written from
    // that one and the run passed in is const.
    NameLeftOutElements(run.kind, HtmlTimetableRun().leftOut, kStrLeftOutOfFile);
  }
}

void WriteHtmlTimetableDocument(HtmlBytes& out) {
  TimetablePageRun& run = HtmlTimetableRun();
  // Taken from the print job only now, when the file is written, so it is the choice in force
  // after the dialog and not the one copied with the run.
  run.background = services::PrintEngine().backgroundChoice;
  SetHtmlTimetableWidths(run);
  // The work tables have to be ready before the first page is written from the run.
  PrepareTimetableWorkTables(run);
  WriteHtmlHead(out);
  bool first = true;
  ForEachChosenTimetable(run, [&] {
    // The separator stands between pages, so the first timetable written goes without one.
    if (!first) WriteHtmlPageSeparator(out);
    first = false;
    WriteHtmlTimetablePage(out, run);
    return true;
  });
  WriteHtmlFoot(out);
}

}  // namespace print
