// Under the grid of a printed timetable: the element's notes, a teacher's
// subject totals and the footnotes that explain the short texts of the
// cells; under a free timetable, the lines of its legend.
#include <numeric>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/element_notes.h"
#include "print/print_state.h"
#include "print/timetable_footnotes.h"
#include "print/timetable_geometry.h"
#include "print/timetable_labels.h"
#include "print/timetable_page_run.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kLabelTeachers = 5;
constexpr int kShortTextWidth = 12;
constexpr unsigned kUnderGridLineFormat = platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextNoClip;

struct FootnoteFont {
  int charWidth = 1;
  int lineHeight = 1;
};

// Read afresh from the print job by its callers, so the line height tested for room is the one
// used for drawing. The footnote font counts when the job has several fonts and a footnote
// character width above 0; otherwise the body font stands in for it.
FootnoteFont CurrentFootnoteFont() {
  const services::PrintJob& job = services::PrintEngine();
  if (job.severalFonts != 0 && job.footnoteCharWidth > 0) return {job.footnoteCharWidth, job.footnoteLineHeight};
  return {job.charWidth, job.lineHeight};
}

// Room for the next line, or a new page headed without the grid's headings.
bool MakeRoomForLine(TimetablePageRun& run) {
  const services::PrintJob& job = services::PrintEngine();
  // The comparison is strict: at position 90 with a line of 10 and a body height of 100 the line
  // goes to a new page, though it would end exactly at the limit.
  if (job.linePosition + CurrentFootnoteFont().lineHeight < job.bodyHeight) return true;
  return PrintTimetableHeading(run, 0, 0, false);
}

// Prints the given texts side by side on one line, each at its own column. An empty list still
// makes room and moves the position down, which is how the callers leave a blank line. False means
// that no page could be had, and it is passed up to end the printing.
bool PrintTexts(TimetablePageRun& run, const std::vector<FootnoteText>& texts) {
  if (!MakeRoomForLine(run)) return false;
  services::PrintJob& job = services::PrintEngine();
  const FootnoteFont font = CurrentFootnoteFont();
  // Computed after MakeRoomForLine, because a new page changes linePosition. The position counts
  // from below the page header, hence the header height added.
  const int y = job.headerHeight + job.linePosition;
  for (const FootnoteText& t : texts) {
    const int x = job.leftMargin + t.column * font.charWidth;
    job.fontCategory = services::kCategoryFootnotes;
    services::DrawPrintText(t.text, {x, y, job.pageWidth, y + font.lineHeight}, kUnderGridLineFormat);
  }
  job.linePosition += font.lineHeight;
  return true;
}

bool PrintLines(TimetablePageRun& run, const std::vector<FootnoteLine>& lines) {
  for (const FootnoteLine& line : lines) {
    if (!PrintTexts(run, line)) return false;
  }
  return true;
}

// "Nota n: " and each note's text, wrapped to the page.
bool PrintNotes(TimetablePageRun& run) {
  // noteCounts is filled by ForEachChosenTimetable under the same option, before the timetable is
  // written.
  if ((Option(run, kOptCellTimesNotes) & kOptNotes) == 0 || run.noteCounts.empty()) return true;
  const int notes = std::accumulate(run.noteCounts.begin(), run.noteCounts.end(), 0);
  if (notes == 0) return true;
  services::PrintJob& job = services::PrintEngine();
  int width = job.pageWidth - job.leftMargin;
  // Leaves a right margin as wide as the left one, unless the margins are large for the page. With
  // a page width of 1000, a left margin of 100 gives 800, while one of 300 gives 700, since 4 *
  // 300 is not below 1000.
  if (4 * job.leftMargin < job.pageWidth) width -= job.leftMargin;
  for (int n = 0; n < notes; ++n) {
    if (!PrintTexts(run, {})) return false;
    const std::string text = LoadElementNoteText(run.kind, run.element, n);
    // Wrapping needs the page to measure on; without one the note goes out as a single line.
    const std::vector<std::string> wrapped = job.page != nullptr ? WrapNoteText(text, *job.page, width)
                                                                 : std::vector<std::string>{text};
    for (const std::string& line : wrapped) {
      if (!PrintTexts(run, {{0, platform::Utf8From1252(line)}})) return false;
    }
  }
  return PrintTexts(run, {});
}

// "Totales asignaturas" of a teacher's timetable; true when printed.
bool PrintSubjectTotals(TimetablePageRun& run, bool& printed) {
  const std::vector<CountedSubject> counted = CountedTimetableSubjects(run);
  printed = !counted.empty();
  if (!printed) return true;
  return PrintLines(run, SubjectTotalsLines(run.element, counted, run.choices.widths[model::kSubjects],
                                            run.choices.widths[kSubjectNotesWidthChoice]));
}

// The footnotes of the teachers or the subjects printed in the cells.
bool PrintFootnotesOf(TimetablePageRun& run, int kind) {
  FootnoteLayout layout = TimetableFootnoteLayout(run, kind);
  const std::vector<int> elements = FootnotedElements(run, kind);
  // Tested before the heading is printed, so that no heading stands above an empty list.
  if (elements.empty() || layout.textWidth <= 0) return true;
  const services::PrintJob& job = services::PrintEngine();
  // The layout helper knows the widths of the texts but not the font, so the number of entries per
  // line is settled here from the print job.
  layout.entriesPerLine = FootnoteEntriesPerLine(job.charsPerLine, job.charWidth, CurrentFootnoteFont().charWidth,
                                                 layout.textWidth, layout.nameWidth);
  if (!PrintTexts(run, {{0, TimetableFootnoteHeading(kind)}})) return false;
  return PrintLines(run, FootnoteLines(kind, elements, layout));
}

// Empty legend lines are skipped and take no room on the page.
bool PrintLegendLines(TimetablePageRun& run) {
  if (!run.legendCodes) return true;
  for (const std::string& line : run.legend) {
    if (!line.empty() && !PrintTexts(run, {{0, line}})) return false;
  }
  return true;
}

}  // namespace

// Gives the subjects in their display order, not by number, with the classes counted while the
// cells were laid out. The list stays empty unless this is a combined teacher timetable with a
// subject width above 0; subjects without classes are left out.
std::vector<CountedSubject> CountedTimetableSubjects(const TimetablePageRun& run) {
  std::vector<CountedSubject> counted;
  if (run.kind != model::kTeachers || Option(run, kOptCombined) == 0 || run.choices.widths[model::kSubjects] <= 0) {
    return counted;
  }
  for (int position = 0; position < model::ElementCountOfKind(model::kSubjects); ++position) {
    const int subject = model::ElementAtOrderPosition(model::kSubjects, position);
    if (subject < 0 || subject >= static_cast<int>(run.subjectClasses.size())) continue;
    const int classes = run.subjectClasses[static_cast<std::size_t>(subject)];
    if (classes > 0) counted.push_back({subject, classes});
  }
  return counted;
}

std::vector<int> TimetableFootnoteKinds(const TimetablePageRun& run, bool totalsShown) {
  if (run.free || run.kind == model::kSubjects) return {};
  const bool wholeUnits = (Option(run, kOptUnits) & kOptUnitsWhole) != 0;
  // A teacher's own timetable needs no teacher footnotes unless whole units are printed, and the
  // subject totals take the place of its subject footnotes. With whole units both kinds follow,
  // whether or not the totals were printed.
  if (run.kind == model::kTeachers && !wholeUnits) return totalsShown ? std::vector<int>{} : std::vector<int>{model::kSubjects};
  return {model::kTeachers, model::kSubjects};
}

FootnoteLayout TimetableFootnoteLayout(const TimetablePageRun& run, int kind) {
  FootnoteLayout layout;
  const int textWidth = run.choices.widths[static_cast<std::size_t>(kind)];
  const int nameWidth =
      run.choices.widths[static_cast<std::size_t>(kind == model::kTeachers ? kTeacherNotesWidthChoice : kSubjectNotesWidthChoice)];
  layout.numbers = kind == model::kTeachers && run.teacherItemKind != model::kTeachers;
  // Texts of 1 to 11 characters count as short and call for footnotes. From 12 on the cell text
  // explains itself, except for teachers printed as numbers, which need a footnote at any width
  // above 0.
  const bool shortTexts = textWidth >= 1 && textWidth < kShortTextWidth;
  if (nameWidth <= 0 || textWidth <= 0 || !(shortTexts || layout.numbers)) return layout;
  layout.textWidth = textWidth;
  layout.nameWidth = nameWidth;
  return layout;
}

std::vector<int> FootnotedElements(const TimetablePageRun& run, int kind) {
  // Teachers and subjects share the footnotes table, indexed by element number. Entry 5 may thus
  // stand for teacher 5, subject 5 or both, and the bit tells them apart.
  const std::uint8_t bit = kind == model::kTeachers ? kFootnoteTeacher : kFootnoteSubject;
  std::vector<int> elements;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (element >= 0 && element < static_cast<int>(run.footnotes.size()) &&
        (run.footnotes[static_cast<std::size_t>(element)] & bit) != 0) {
      elements.push_back(element);
    }
  }
  return elements;
}

std::string TimetableFootnoteHeading(int kind) {
  return TimetableLabel(kind == model::kTeachers ? kLabelTeachers : kLabelSubjects) + ": ";
}

bool PrintUnderTimetableGrid(TimetablePageRun& run) {
  if (run.free) return PrintLegendLines(run);
  if (!PrintNotes(run)) return false;
  bool totals = false;
  // Comes before the footnotes because whether totals were printed decides which footnote kinds
  // follow.
  if (!PrintSubjectTotals(run, totals)) return false;
  for (int kind : TimetableFootnoteKinds(run, totals)) {
    if (!PrintFootnotesOf(run, kind)) return false;
  }
  return true;
}

}  // namespace print
