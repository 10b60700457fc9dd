// The printed timetables by subject: each element on pages of its own, a
// heading with its name (with posts and tutors), a ruled table with a line
// per row, a rule between blocks, and the element's notes after the table.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/by_subject/by_subject.h"
#include "print/element_notes.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/timetable_labels.h"
#include "services/print_names.h"
#include "services/print_service.h"

namespace print {
namespace {

// Lays out and draws each element's listing through the shared print job. PrintElement prints the
// heading, the table and the notes in turn, and each step draws at linePosition and moves it down
// for the next one, so their order matters. The column edges are fixed once per printer, while the
// repeated values are forgotten at each block and page. A false result from any step means the job
// has stopped and is passed up to PrintTimetablesBySubjectLayout, which then closes the job.
constexpr int kEdges = 9;
// The table and notes stop three lines above the body's end. A row that opens a block is checked
// for one line but takes two with its separator, and the closing rules need up to one more, which
// this reserve absorbs.
constexpr int kBottomReserveLines = 3;
constexpr int kLinesUnderBySubjectHeading = 11;
constexpr int kHourLabelIndent = 4;
constexpr int kNoteMarkRoom = 2;
constexpr int kDaysAndPeriodsColour = 4;  // the colour kind of the days and periods
// "Asignatura", "Día", "Hora", "Grupo", "Aula", "Profesor".
constexpr std::array<int, 6> kColumnTitleLabels = {model::kSubjects, kLabelDay, kLabelHour, model::kGroups, model::kRooms, model::kTeachers};

// The kinds of rule strip. Each one draws at the current line and then moves linePosition past
// itself.
enum class Rules { kTop, kSeparator, kRow, kEnd, kTopWithoutSecond, kPageEnd };

// Prints one element. Its edges and remembered values belong to that element, so the caller makes
// a new printer for each.
class BySubjectPrinter {
 public:
  BySubjectPrinter() : job_(services::PrintEngine()), kind_(BySubject().kind) { SetEdges(); }

  // The element's pages; false when the job must stop.
  bool PrintElement(int element);

 private:
  void SetEdges();
  // linePosition counts from the bottom of the page header, while drawing needs a position on the
  // page. BodyBottom is compared with linePosition and so leaves the header out.
  int LineTop() const { return job_.headerHeight + job_.linePosition; }
  int BodyBottom() const { return job_.bodyHeight - kBottomReserveLines * job_.lineHeight; }
  void Text(const std::string& utf8, int left, int right, unsigned align, int colourKind = services::kPlainColourKind,
            int category = services::kCategoryGeneral, int height = 0);
  bool PrintBySubjectElementHeading(bool firstPage);
  void Posts();
  bool Tutors();
  bool NextLine(int height);
  int NoteLineHeight() const;
  void DrawBySubjectTableRules(Rules type);
  void VerticalRules(int top, int bottom, bool outer, bool inner);
  void PrintBySubjectRow(const OutputRow& row);
  void NoteMark(const OutputRow& row, const std::string& subject);
  bool Notes();

  services::PrintJob& job_;
  int kind_;
  int element_ = 0;
  std::array<int, kEdges> x_{};
  RepeatedValues values_;
  std::vector<int> noteCounts_;
  int noteTotal_ = 0;
};

// x_[0] and x_[8] are the outer frame and x_[1] to x_[7] the inner edges, with column c between
// x_[c + 1] and x_[c + 2]. With a margin of 100, a character width of 8 and a subject width of 20,
// x_[1] is 102 and x_[2] is 100 + 21 * 8 + 4 = 272.
void BySubjectPrinter::SetEdges() {
  const int cw = job_.charWidth;
  const BySubjectOptions& o = BySubject();
  x_[0] = job_.leftMargin;
  x_[1] = x_[0] + cw / 4;
  x_[2] = x_[0] + (o.widths[0] + 1) * cw + cw / 2;
  for (int column = kColDay; column < kBySubjectColumns; ++column) {
    // A left-out column gets no width, so its two edges coincide and VerticalRules draws them as
    // one line. A shown column has one character more than its width as spacing.
    const int width = ColumnExists(column) ? ColumnWidth(column) + 1 : 0;
    x_[static_cast<std::size_t>(column + 2)] = x_[static_cast<std::size_t>(column + 1)] + width * cw;
  }
  x_[8] = x_[7] + cw / 4;
}

void BySubjectPrinter::Text(const std::string& utf8, int left, int right, unsigned align, int colourKind, int category, int height) {
  job_.colourKind = colourKind;
  job_.fontCategory = category;
  // A title or name wider than its room in its font is narrowed to show
  // whole: the widths count characters of the body font.
  services::DrawPrintTextWhole(utf8, {left, LineTop(), right, LineTop() + (height > 0 ? height : job_.lineHeight)},
                               align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

// One line of the height down; a full page continues on the next one under
// the heading.
bool BySubjectPrinter::NextLine(int height) {
  // The test asks for room for the line about to be printed, not only the one just finished, so
  // after a true result the caller can draw at once.
  job_.linePosition += height;
  return job_.linePosition + height <= BodyBottom() || PrintBySubjectElementHeading(false);
}

// The notes' lines are those of the notes font when several fonts are used.
int BySubjectPrinter::NoteLineHeight() const {
  return job_.severalFonts != 0 && job_.footnoteLineHeight > 0 ? job_.footnoteLineHeight : job_.lineHeight;
}

// The element's name, its posts and, on its first page, its tutors; a new
// page when fewer than 11 lines would remain for the table.
bool BySubjectPrinter::PrintBySubjectElementHeading(bool firstPage) {
  // The two services report success differently: StartPrintPage gives true, NewPrintPage gives 0.
  const bool started = firstPage ? services::StartPrintPage(1) : services::NewPrintPage(services::kFooterNumbered) == 0;
  if (!started) return false;
  const int right = job_.pageWidth;
  const std::string label = TimetableLabel(kind_) + ": ";
  // The label is measured after conversion to code page 1252, where each character is one byte;
  // the UTF-8 length would count an accented letter twice.
  const int labelWidth = static_cast<int>(platform::Cp1252FromUtf8(label).size()) * job_.charWidth;
  Text(label, x_[0], x_[0] + labelWidth, platform::kTextLeft);
  std::string name = BySubjectHeadingName(kind_, element_);
  TrimTrailingBlanks(name);
  Text(platform::Utf8From1252(name), x_[0] + labelWidth, right, platform::kTextLeft, kind_, kind_ + 1);
  if (kind_ == model::kTeachers && element_ != 0 && (BySubject().names & kNamesPosts) != 0) Posts();
  job_.linePosition += job_.lineHeight;
  // Tutors are printed on the first page only, so a continued table starts higher on its page.
  if (firstPage && !Tutors()) return false;
  job_.linePosition += job_.lineHeight;
  // With a line height of 20 and a body bottom of 1000, a heading that ends at 790 needs 790 + 220
  // = 1010 and so sends the table to a new page, which starts without a heading.
  if (job_.linePosition + kLinesUnderBySubjectHeading * job_.lineHeight > BodyBottom()) {
    return services::NewPrintPage(services::kFooterNumbered) == 0;
  }
  return true;
}

// Two lines lower, "Cargo: " and the teacher's first post, the second post
// on the next line under it; each only when it has a text.
void BySubjectPrinter::Posts() {
  const std::vector<std::string> posts = TeacherPostLabels(element_);
  const std::string label = TimetableLabel(kLabelPosition) + ": ";
  const int left = x_[0] + static_cast<int>(platform::Cp1252FromUtf8(label).size()) * job_.charWidth;
  // linePosition is left on the last post line and not below it; the heading's own line step that
  // follows moves past it.
  job_.linePosition += 2 * job_.lineHeight;
  Text(label, x_[0], left, platform::kTextLeft);
  if (!posts.front().empty()) Text(posts.front(), left, job_.pageWidth, platform::kTextLeft);
  if (posts.size() < 2 || posts[1].empty()) return;
  job_.linePosition += job_.lineHeight;
  Text(posts[1], left, job_.pageWidth, platform::kTextLeft);
}

// "Tutor: " and the tutorship partners, one a line.
bool BySubjectPrinter::Tutors() {
  const std::vector<int> tutors = BySubjectTutors(kind_, element_);
  // Without tutors nothing is printed and no line is used.
  if (tutors.empty()) return true;
  const int partnerKind = kind_ == model::kGroups ? model::kTeachers : model::kGroups;
  const std::string label = TimetableLabel(kLabelTutor) + ": ";
  const int left = x_[0] + static_cast<int>(platform::Cp1252FromUtf8(label).size()) * job_.charWidth;
  Text(label, x_[0], left, platform::kTextLeft);
  for (int partner : tutors) {
    Text(PrintedName(partnerKind, partner), left, job_.pageWidth, platform::kTextLeft, partnerKind, partnerKind + 1);
    job_.linePosition += job_.lineHeight;
    // A long list goes on to a further page without repeating the heading or the label.
    if (job_.linePosition + job_.lineHeight > BodyBottom() && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
  }
  job_.linePosition += job_.lineHeight;
  return true;
}

// Vertical rules at the outer edges and at the inner edges that are not
// those of a left-out column.
void BySubjectPrinter::VerticalRules(int top, int bottom, bool outer, bool inner) {
  for (std::size_t e = 0; e < x_.size(); ++e) {
    const bool isOuter = e == 0 || e + 1 == x_.size();
    // An inner edge equal to the one before it belongs to a column of no width and would draw the
    // same line twice.
    if ((isOuter && !outer) || (!isOuter && !inner) || (e > 1 && x_[e] == x_[e - 1])) continue;
    services::DrawPrintLine(x_[e], top, x_[e], bottom);
  }
}

void BySubjectPrinter::DrawBySubjectTableRules(Rules type) {
  // The top is taken before linePosition moves, and every line of the strip is measured from it.
  const int t = LineTop();
  const int lh = job_.lineHeight;
  const int quarter = job_.charWidth / 4;
  switch (type) {
    case Rules::kTop:
    case Rules::kTopWithoutSecond: {
      const bool second = type == Rules::kTop;
      // The first page has a double top line, the second a quarter character below the first. A
      // continued page has a single line, and its inner verticals then start right at the top.
      const int innerTop = second ? t + quarter : t;
      services::DrawPrintLine(x_[0], t, x_[8], t);
      if (second) services::DrawPrintLine(x_[1], innerTop, x_[7], innerTop);
      VerticalRules(t, t + 2 * lh, true, false);
      VerticalRules(innerTop, t + 2 * lh, false, true);
      // The titles are centred in a band two lines high by lowering linePosition for a moment. It
      // is then set from the saved top, so the strip takes exactly two lines whatever the offset
      // was.
      job_.linePosition += lh / 2 + (innerTop - t);
      for (int column = 0; column < kBySubjectColumns; ++column) {
        if (!ColumnExists(column)) continue;
        const int label = kColumnTitleLabels[static_cast<std::size_t>(column)];
        Text(TimetableLabel(label), x_[static_cast<std::size_t>(column + 1)] + quarter, x_[static_cast<std::size_t>(column + 2)] - quarter,
             platform::kTextCentre, services::kPlainColourKind, services::kCategoryTitle);
      }
      job_.linePosition = t - job_.headerHeight + 2 * lh;
      break;
    }
    case Rules::kSeparator:
      // The horizontal rule runs through the middle of an otherwise empty line. The first block's
      // separator also serves as the rule under the column titles.
      VerticalRules(t, t + lh, true, true);
      services::DrawPrintLine(x_[1], t + lh / 2, x_[7], t + lh / 2);
      job_.linePosition += lh;
      break;
    case Rules::kRow:
      VerticalRules(t, t + lh, true, true);
      job_.linePosition += lh;
      break;
    case Rules::kEnd:
    case Rules::kPageEnd: {
      // The end of the table closes with two lines: with a line height of 20 and a character width
      // of 8, the inner one is 10 below the top and the outer one 12. A page end has a single line
      // a full line height down, to show that the table continues.
      const int inner = type == Rules::kEnd ? t + lh / 2 : t + lh;
      const int bottom = type == Rules::kEnd ? inner + quarter : inner;
      VerticalRules(t, inner, false, true);
      if (type == Rules::kEnd) services::DrawPrintLine(x_[1], inner, x_[7], inner);
      VerticalRules(t, bottom, true, false);
      services::DrawPrintLine(x_[0], bottom, x_[8], bottom);
      job_.linePosition += lh + lh / 2;
      break;
    }
  }
}

void BySubjectPrinter::PrintBySubjectRow(const OutputRow& row) {
  const int half = job_.charWidth / 2;
  for (int column = 0; column < kBySubjectColumns; ++column) {
    if (!ColumnExists(column)) continue;
    // Take remembers what it returned, so it is called once for each shown column of a row; a
    // second call could give an empty text.
    std::string text = values_.Take(row, column);
    const int left = x_[static_cast<std::size_t>(column + 1)];
    const int right = x_[static_cast<std::size_t>(column + 2)];
    // The mark comes before the test for an empty text, because a row whose subject is left out as
    // repeated can still have notes.
    if (column == kColSubject) NoteMark(row, text);
    if (text.empty()) continue;
    if (column == kColDay) {
      Text(platform::Utf8From1252(text), left, right, platform::kTextCentre, kDaysAndPeriodsColour);
    } else if (column == kColHour) {
      // BySubjectHourText gives a single character when it falls back to the period's label. That
      // is indented from the left, while clock times are centred.
      const bool label = text.size() == 1;
      Text(platform::Utf8From1252(text), label ? left + kHourLabelIndent * job_.charWidth : left, right,
           label ? platform::kTextLeft : platform::kTextCentre, kDaysAndPeriodsColour);
    } else {
      TrimTrailingBlanks(text);
      const int kind = ColumnKind(column);
      Text(platform::Utf8From1252(text), left + half, right - half, platform::kTextLeft, kind, kind + 1);
    }
  }
  // The verticals come last because drawing them moves linePosition to the next row.
  DrawBySubjectTableRules(Rules::kRow);
}

// "N" and the numbers of the first and last notes of the row's cell, at
// the right of the subject column, when two characters of room remain.
void BySubjectPrinter::NoteMark(const OutputRow& row, const std::string& subject) {
  // Continuation rows belong to the same class as the row above, so the mark is not repeated for
  // each group. The counts are empty when notes were not asked for.
  if (row.continuation || noteCounts_.empty()) return;
  const int cell = row.day * model::PeriodsPerDay() + row.period;
  const int count = model::TableValue(noteCounts_, cell);
  if (count <= 0) return;
  std::string shown = subject;
  const int room = ColumnWidth(kColSubject) - static_cast<int>(TrimTrailingBlanks(shown));
  // With a subject column of 20 and a name of 17 characters, 3 remain and the mark is drawn; with
  // a name of 19 it is left out.
  if (room < kNoteMarkRoom) return;
  // If 4 notes come before this cell and the cell has 3, the first number is 5 and the mark reads
  // "N5-7"; a single note gives just "N5".
  const int first = CountNotesBefore(noteCounts_, cell) + 1;
  std::string mark = "N" + std::to_string(first);
  if (count > 1) mark += "-" + std::to_string(first + count - 1);
  Text(mark, x_[1], x_[2] - job_.charWidth / 2, platform::kTextRight);
}

// Each note after a blank line, in lines across the page.
bool BySubjectPrinter::Notes() {
  int left = job_.leftMargin;
  int right = job_.pageWidth - left;
  // A left margin of a quarter of the page or more would leave too narrow a text, so the notes
  // then use the full width. On a page 2000 wide, a margin of 200 gives 200 to 1800, and one of
  // 500 gives 0 to 2000.
  if (left * 4 >= job_.pageWidth) {
    left = 0;
    right = job_.pageWidth;
  }
  const int height = NoteLineHeight();
  for (int n = 0; n < noteTotal_; ++n) {
    if (!NextLine(height)) return false;
    const std::string text = LoadElementNoteText(kind_, element_, n);
    // Without a page there is nothing to measure the text against, so the note is skipped.
    if (job_.page == nullptr) continue;
    for (const std::string& line : WrapNoteText(text, *job_.page, right - left)) {
      Text(platform::Utf8From1252(line), left, right, platform::kTextLeft, services::kPlainColourKind, services::kCategoryFootnotes, height);
      if (!NextLine(height)) return false;
    }
  }
  return true;
}

bool BySubjectPrinter::PrintElement(int element) {
  element_ = element;
  noteCounts_.clear();
  // The counts by cell feed the marks in the table and the total drives Notes, so both are ready
  // before the first row is drawn.
  noteTotal_ = (BySubject().rows & kRowsNotes) != 0 ? CountCellNotes(noteCounts_, kind_, element_) : 0;
  if (!PrintBySubjectElementHeading(true)) return false;
  DrawBySubjectTableRules(Rules::kTop);
  bool blockOpen = false;
  for (const OutputRow& row : BySubjectRows(element)) {
    if (job_.linePosition + job_.lineHeight > BodyBottom()) {
      DrawBySubjectTableRules(Rules::kPageEnd);
      if (!PrintBySubjectElementHeading(false)) return false;
      DrawBySubjectTableRules(Rules::kTopWithoutSecond);
      // A row that opens a block draws its own separator below, so one is added here only when a
      // block continues from the page before.
      if (blockOpen && !row.opensBlock) DrawBySubjectTableRules(Rules::kSeparator);
      // The first row of a page shows all its values again, since the row they would repeat is on
      // the page before.
      values_.Reset();
    }
    if (row.opensBlock) {
      values_.Reset();
      DrawBySubjectTableRules(Rules::kSeparator);
    }
    blockOpen = true;
    PrintBySubjectRow(row);
  }
  DrawBySubjectTableRules(Rules::kEnd);
  job_.linePosition += job_.lineHeight;
  if (!Notes()) return false;
  return services::EndPrintPage(services::kFooterNumbered) == 0;
}

}  // namespace

// Each copy is the complete run of elements with its pages numbered from the start, so the copies
// come out collated. A preview makes one copy, and a copy count of zero or less counts as one. The
// job is closed even when printing stopped early, but not when it never started.
void PrintTimetablesBySubjectLayout(platform::WindowHandle owner) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  const std::vector<int> elements = BySubjectElements();
  const int copies = job.preview != 0 ? 1 : std::max(job.copies, 1);
  bool going = true;
  for (int copy = 0; going && copy < copies; ++copy) {
    job.pageCounter = 0;
    for (int element : elements) {
      BySubjectPrinter printer;
      going = printer.PrintElement(element);
      if (!going) break;
    }
  }
  services::EndPrintJob(owner);
}

}  // namespace print
