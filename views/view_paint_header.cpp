// The lines around the table of the timetable view: the header with the
// element and the column labels, and after the table the legend of a free
// view or the footnote lists of an element's timetable.
#include <algorithm>
#include <numeric>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/element_notes.h"
#include "print/output_texts.h"
#include "print/subject_weighted_hours.h"
#include "services/message_boxes.h"
#include "views/string_ids.h"
#include "print/view_options.h"
#include "views/view_paint.h"

namespace views {
namespace {

constexpr int kStrFirstLegend = 834;  // "P: Preferencia" ... (five lines)
constexpr int kLegendLines = 5;
constexpr int kStrPost = 7246;        // "Cargo"
constexpr int kStrTutor = 17217;      // "Tutor"

// Windows-1252 holds each character in one byte, so size() of the result can serve as a character
// count in the column arithmetic below.
std::string Cp1252String(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

// Only trailing blanks go. For an empty or all-blank text the search gives npos, and npos + 1
// wraps to 0, so the whole text is erased.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A text centred over the column of (cell width + 1) characters.
void CentredLabel(PaintRun& run, int column, const std::string& text) {
  const int width = run.cellWidth + 1;
  // With a cell width of 10, each column takes 11 characters and a label of 5 starts 3 in. A label
  // wider than the column starts at its left edge and runs over to the right.
  const int left = kLabelChars + column * width + std::max(0, (width - static_cast<int>(text.size())) / 2);
  run.Text(left, run.line, text);
}

// The label grows with the cell: up to 4 characters only the period's own character, from 5 the
// start time, at 11 start and end, from 12 also the character and a bracket in front. A start of 0
// counts as no time set and gives the single character at any width.
std::string PeriodLabel(int period, int cellWidth) {
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  const int start = model::PeriodStartMinute(period);
  if (start == 0 || cellWidth <= 4) return std::string(1, label);
  char text[8] = {};
  model::FormatMinutesBlank(start, text);
  // The start time has to be copied out here, because the same buffer is filled again with the end
  // time.
  std::string result = Trimmed(text);
  if (cellWidth > 10) {
    model::FormatMinutesBlank(model::PeriodEndMinute(period), text);
    result += "-" + Trimmed(text);
  }
  if (cellWidth > 11) result = std::string(1, label) + ")" + result;
  return result;
}

void ColumnLabels(PaintRun& run) {
  TimetableViewState& v = run.v;
  // Counts only the shown days or periods, so hidden ones leave no gap between the labels.
  int column = 0;
  if (v.orientation == 1) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (PeriodFlag(v, p) & kLineShown) CentredLabel(run, column++, PeriodLabel(p, run.cellWidth));
    }
  } else {
    for (int d = 0; d < model::DayCount(); ++d) {
      if (DayFlag(v, d) & kLineShown) CentredLabel(run, column++, Cp1252String(kStrFirstDay + d));
    }
  }
  ++run.line;
}

// The element as the header names it: its abbreviation first when the option
// asks for it, then its name.
std::string ElementTitle(int kind, int element) {
  std::string title;
  if (print::Option(print::kPrefIncompatibleBlank, print::kAbbreviationWithName)) {
    title += Trimmed(print::GetElementAbbrevLevelCut(kind, element, print::kMaxAbbreviationLevel)) + " - ";
  }
  return title + Trimmed(print::GetElementNameCut(kind, element, print::kMaxNameLength));
}

// The other printable rooms of a room's equivalence ring, in ring order.
std::vector<int> OtherRingRooms(int room) {
  std::vector<int> rooms;
  int next = model::NextEquivalentRoom(room);
  // The walk ends when the ring comes back to the room or a link is not positive. The step limit
  // stops it when the links form a loop that never returns to the room.
  for (int steps = 0; steps < model::ElementCountOfKind(model::kRooms) && next != room && next > 0; ++steps) {
    if (model::IsElementPrintable(model::kRooms, next)) rooms.push_back(next);
    next = model::NextEquivalentRoom(next);
  }
  return rooms;
}

// The labels of a teacher's posts: the post, then the second post if any.
std::vector<std::string> PostLabels(int teacher) {
  // The result has one label or two, never none; PaintViewHeader bases its spacing on that count.
  std::vector<std::string> labels;
  const auto label = [](int post) {
    constexpr int kWidth = 63;
    char text[kWidth + 1] = {};
    const int length = model::CopyCountedString(model::LabelAt(4, model::kPostLabelSlot + post), text, kWidth);
    // The clamp keeps the length within the 63 characters of the buffer, whatever count the copy
    // returned.
    return Trimmed(std::string(text, static_cast<std::size_t>(std::clamp(length, 0, kWidth))));
  };
  labels.push_back(label(model::TeacherPost(model::TeacherRecord(teacher))));
  const int second = model::TeacherSecondPost(teacher);
  if (second >= 0) labels.push_back(label(second));
  return labels;
}

// The tutor elements of a group (its teachers) or of a teacher (its groups):
// those of the tutorship first, then those of the two co-tutorships.
std::vector<int> TutorElements(int kind, int element) {
  std::vector<int> found;
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (kind == model::kTeachers) {
    const model::ConstRecord r = model::TeacherRecord(element);
    const int tutored = model::TeacherTutorGroup(r);
    // A number at or above the group count means that the teacher tutors no group.
    if (tutored < groups) found.push_back(tutored);
    for (int slot = 0; slot < model::kCoTutorSlots; ++slot) {
      // Co-tutorships are stored as group + 1: a stored 5 is group 4, and a stored 0 becomes -1
      // and is dropped by the range check.
      const int group = model::TeacherCoTutorPlusOne(r, slot) - 1;
      if (group >= 0 && group < groups) found.push_back(group);
    }
    return found;
  }
  // Teachers hold the link, so finding a group's tutors takes a scan of all teachers for each
  // role. Each scan appends in order position, which keeps the results grouped by role.
  const auto teachersWhere = [&](auto tutors) {
    for (int position = 0; position < model::ElementCountOfKind(model::kTeachers); ++position) {
      const int t = model::ElementAtOrderPosition(model::kTeachers, position);
      if (t > 0 && tutors(model::TeacherRecord(t))) found.push_back(t);
    }
  };
  teachersWhere([element](model::ConstRecord r) { return model::TeacherTutorGroup(r) == element; });
  for (int slot = 0; slot < model::kCoTutorSlots; ++slot) {
    teachersWhere([element, slot](model::ConstRecord r) { return model::TeacherCoTutorPlusOne(r, slot) == element + 1; });
  }
  return found;
}

// "Asignaturas - Profesores - Aulas - Grupos": the kinds the cells name.
std::string CellKindsLine(int viewKind) {
  const bool whole = print::Option(print::kPrefWholeUnits);
  std::string line;
  for (int kind : {model::kSubjects, model::kTeachers, model::kRooms, model::kGroups}) {
    // A kind with no width is left out, and so is the view's own kind unless whole units are on.
    // The line may therefore come out empty, yet the header still gives it a row.
    if (print::ViewWidth(kind) <= 0 || (kind == viewKind && !whole)) continue;
    if (!line.empty()) line += " - ";
    line += Cp1252String(kStrKindPlural + kind);
  }
  return line;
}

// One footnote list: a title line, then the elements in as many columns as
// fit the table.
void FootnoteList(PaintRun& run, int kind, int noteWidth, bool numbers) {
  const int textWidth = print::ViewWidth(kind);
  // A note width of 0 turns the list off. Without numbers, the abbreviation width must also lie
  // between 1 and 11.
  if (noteWidth <= 0 || !(numbers || (textWidth >= 1 && textWidth <= 11))) return;
  // Subjects and teachers share one entry per element number in shownKinds, and the bit tells
  // which of them was shown.
  const int bit = kind == model::kSubjects ? 1 : 4;
  std::vector<int> elements;
  std::vector<std::string> seen;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int e = model::ElementAtOrderPosition(kind, position);
    if (e < 0 || e >= static_cast<int>(run.shownKinds.size()) || !(run.shownKinds[e] & bit)) continue;
    // Subjects whose abbreviations are equal after the cut share one entry, and the first in order
    // position supplies the name.
    if (kind == model::kSubjects) {
      const std::string text = print::GetElementAbbrevLevelCut(kind, e, textWidth);
      if (std::find(seen.begin(), seen.end(), text) != seen.end()) continue;
      seen.push_back(text);
    }
    elements.push_back(e);
  }
  if (elements.empty()) return;
  run.Text(0, run.line++, Cp1252String(kStrKindPlural + kind) + ": ");
  // Code, a blank, the name and three blanks of gap. With widths 5 and 20 a column takes 29
  // characters, so a table of 90 holds three, at 0, 29 and 58. A table narrower than one column
  // still gets one.
  const int columnWidth = textWidth + noteWidth + 4;
  const int columns = std::max(1, run.v.tableChars / columnWidth);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const int e = elements[i];
    const int x = static_cast<int>(i % columns) * columnWidth;
    const std::string code = numbers ? "(" + std::to_string(model::OrderPositionOf(kind, e) + 1) + ")"
                                     : print::GetElementAbbrevLevelCut(kind, e, textWidth);
    run.Text(x, run.line, code);
    run.Text(x + textWidth + 1, run.line, Trimmed(print::GetElementNameCut(kind, e, noteWidth)));
    // The row ends after its last column or after the last element, so a partly filled row is
    // closed too: 7 elements in 3 columns take 3 rows.
    if (i % columns == static_cast<std::size_t>(columns - 1) || i + 1 == elements.size()) ++run.line;
  }
  ++run.line;
}

// Every note of the element, word-wrapped to the table's width, with a
// blank line after each.
void NotesList(PaintRun& run) {
  if (run.noteCounts.empty()) return;
  // Notes are loaded by one running index over all the counts, so only their sum matters here.
  const int total = std::accumulate(run.noteCounts.begin(), run.noteCounts.end(), 0);
  const int width = std::max(run.v.charWidth, run.v.tableChars * run.v.charWidth);
  for (int n = 0; n < total; ++n) {
    std::string text = print::LoadElementNoteText(run.kind, run.v.element, n);
    while (!text.empty()) {
      // Each pass must shorten the text or the loop would not end, so the count has to be at least
      // 1 unless the text begins with a blank or a line break.
      const int fit = print::CountCharsThatFit(text, run.canvas, width);
      run.Text(0, run.line++, text.substr(0, fit));
      // Blanks and line breaks at the cut are swallowed, so the next row starts with a visible
      // character and several breaks there make only one new row.
      std::size_t next = static_cast<std::size_t>(fit);
      while (next < text.size() && (text[next] == '\r' || text[next] == '\n' || text[next] == ' ')) ++next;
      text.erase(0, next);
    }
    ++run.line;
  }
}

// "Asignaturas: " and the hours of each subject the teacher's cells showed,
// first those without flag 0x04, then those with it, each group's total
// beside its last subject, and the sum of both.
bool SubjectTotals(PaintRun& run) {
  // Returns true once the list has been started, even if no sum follows; PaintViewLists then
  // leaves out the footnotes unless whole units are on.
  const int textWidth = print::ViewWidth(print::kWidthSubjects);
  if (run.kind != model::kTeachers || !print::Option(print::kPrefSubjectTotals) || textWidth <= 0) return false;
  const bool any = std::any_of(run.subjectHours.begin(), run.subjectHours.end(), [](int h) { return h > 0; });
  if (!any) return false;
  const int noteWidth = std::min(print::ViewWidth(print::kWidthSubjectNotes), 40);
  run.Text(0, run.line++, Cp1252String(kStrKindPlural + model::kSubjects) + ": ");
  ++run.line;
  int sum = 0;
  for (bool flagged : {false, true}) {
    int groupTotal = 0;
    int hoursX = 0;
    for (int position = 0; position < model::ElementCountOfKind(model::kSubjects); ++position) {
      const int s = model::ElementAtOrderPosition(model::kSubjects, position);
      if (s < 0 || run.subjectHours[s] == 0 || (model::SubjectFlag04(s) != 0) != flagged) continue;
      run.Text(2, run.line, print::ElementTextForWidth(model::kSubjects, s, textWidth));
      int x = 2 + textWidth + 1;
      if (noteWidth > 0) {
        run.Text(x, run.line, Trimmed(print::GetElementNameCut(model::kSubjects, s, noteWidth)));
        x += noteWidth + 1;
      }
      const int value = print::TeacherSubjectHours(s, run.v.element, run.subjectHours[s]);
      const std::string hours = print::SubjectHoursText(value);
      // Hours are right-aligned in a field of 6: a text of 4 characters starts at x + 2.
      run.Text(x + 6 - static_cast<int>(hours.size()), run.line++, hours);
      hoursX = x;
      groupTotal += value;
    }
    if (groupTotal > 0) {
      const std::string total = print::SubjectHoursText(groupTotal);
      // The line has already moved past the last subject, hence the step back by one. A positive
      // total implies that a row was printed, so hoursX is set.
      run.Text(hoursX + 6 + 4 + 6 - static_cast<int>(total.size()), run.line - 1, total);
    }
    sum += groupTotal;
  }
  if (sum <= 0) return true;
  const std::string last = "T: " + print::SubjectHoursText(sum);
  // The sum ends two characters to the right of the group totals. With widths 5 and 20 those end
  // at 45 and the sum at 47; without names x has one separator less, which the last term makes up
  // for.
  const int end = textWidth + noteWidth + 22 - (noteWidth == 0 ? 1 : 0);
  run.Text(end - static_cast<int>(last.size()), run.line++, last);
  return true;
}

}  // namespace

void PaintViewHeader(PaintRun& run) {
  TimetableViewState& v = run.v;
  // Line counting starts here, and each later step writes at run.line and moves it on, so the
  // header has to be painted before the lists.
  run.line = 0;
  if (run.free) {
    run.Text(0, run.line++, Cp1252String(kStrFreeTitle + v.viewKind));
    ColumnLabels(run);
    return;
  }
  run.Text(0, run.line++, Cp1252String(kStrKindName + run.kind) + ": " + ElementTitle(run.kind, v.element));
  if (run.kind == model::kRooms && print::Option(print::kPrefEquivalentRooms)) {
    for (int room : OtherRingRooms(v.element)) run.Text(0, run.line++, ElementTitle(model::kRooms, room));
  }
  int postLines = 0;
  if (run.kind == model::kTeachers && print::Option(print::kPrefWholeUnits, print::kTeacherPosts)) {
    const std::string caption = Cp1252String(kStrPost) + ": ";
    for (const std::string& label : PostLabels(v.element)) {
      // The second post is indented by the length of the caption, which puts it exactly under the
      // first.
      run.Text(postLines == 0 ? 0 : static_cast<int>(caption.size()), run.line++, postLines == 0 ? caption + label : label);
      ++postLines;
    }
  }
  run.Text(0, run.line++, CellKindsLine(run.kind));
  // A second post takes up the row that is otherwise left blank, so the header is equally high
  // with one post or two.
  if (postLines < 2) ++run.line;
  if (run.kind == model::kGroups || run.kind == model::kTeachers) {
    // The tutor list names the opposite kind: teachers for a group, groups for a teacher.
    const int tutorKind = run.kind == model::kGroups ? model::kTeachers : model::kGroups;
    const std::vector<int> tutors = TutorElements(run.kind, v.element);
    if (!tutors.empty()) {
      run.Text(0, run.line++, Cp1252String(kStrTutor) + ": ");
      for (int e : tutors) run.Text(2, run.line++, ElementTitle(tutorKind, e));
      ++run.line;
    }
  }
  ColumnLabels(run);
}

void PaintViewLists(PaintRun& run) {
  if (run.free) {
    // The legend appears only if the cell is at least two characters wider than the element text:
    // for a width of 5, a cell of 6 gets none and a cell of 7 does.
    if (print::ViewWidth(run.kind) + 1 >= run.cellWidth) return;
    for (int i = 0; i < kLegendLines; ++i) run.Text(0, run.line++, Cp1252String(kStrFirstLegend + i));
    return;
  }
  NotesList(run);
  // SubjectTotals stands first in the condition because it paints as well as tests; behind the
  // option it would be skipped when whole units are on.
  if (SubjectTotals(run) && !print::Option(print::kPrefWholeUnits)) return;
  const bool numbers = run.teacherCode == 7;
  // A teacher's own timetable gets no teacher list unless whole units are on.
  if (run.kind != model::kTeachers || print::Option(print::kPrefWholeUnits)) {
    FootnoteList(run, model::kTeachers, print::ViewWidth(print::kWidthTeacherNotes), numbers);
  }
  // Subjects are never numbered, so this list depends on an abbreviation width of 1 to 11.
  FootnoteList(run, model::kSubjects, print::ViewWidth(print::kWidthSubjectNotes), false);
}

}  // namespace views
