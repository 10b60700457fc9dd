// The heading of each page of a printed timetable: the page header, the
// element (and the others a combined timetable shows), a teacher's posts,
// the legend of the cell texts, the tutors and the column headings.
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/timetable_geometry.h"
#include "print/timetable_labels.h"
#include "print/timetable_page_run.h"
#include "print/tutorship_partners.h"
#include "services/print_names.h"
#include "services/print_service.h"

namespace print {
namespace {

// Each heading line is drawn where the line position stands; the position
// then moves down by the lines that separate it from the next one.
constexpr int kLinesBeforePosts = 3;
constexpr int kLinesBeforeLegend = 2;
constexpr int kLinesBeforeTutors = 2;
constexpr int kLinesBeforeHeadings = 2;
constexpr int kFewestLinesUnderHeading = 10;
constexpr const char* kNameSeparator = " - ";
constexpr const char* kLabelSeparator = ": ";
constexpr unsigned kHeadingLineFormat = platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextNoClip;

int BodyY() {
  // The line position counts from below the page header, so the header's height is added to get
  // the place on the page.
  const services::PrintJob& job = services::PrintEngine();
  return job.headerHeight + job.linePosition;
}

// The position lives in the shared print job, so each part of the heading continues where the one
// before stopped. Nothing here checks for the end of the page; PrintTimetableHeading does that
// once, at its end.
void MoveDown(int lines, int lineHeight) { services::PrintEngine().linePosition += lines * lineHeight; }

// A text (UTF-8) at x on the current line, in the font category.
int DrawHeadingText(const std::string& text, int x, int category) {
  services::PrintJob& job = services::PrintEngine();
  // The category stays set in the job after the call, so code that draws without this helper sets
  // its own, as PrintColumnHeadings does. The line position is left alone; callers move it
  // themselves.
  job.fontCategory = category;
  const int y = BodyY();
  return services::DrawPrintText(text, {x, y, job.pageWidth, y + job.lineHeight}, kHeadingLineFormat);
}


void PrintElementLines(const TimetablePageRun& run) {
  services::PrintJob& job = services::PrintEngine();
  // With several fonts the title lines have their own height; otherwise they are spaced like the
  // body.
  const int lineHeight = job.severalFonts != 0 ? job.titleLineHeight : job.lineHeight;
  const std::string label = TimetableLabel(run.kind) + kLabelSeparator;
  DrawHeadingText(label, job.leftMargin, services::kCategoryTitle);
  // All names start after the label, so the further elements stand in line under the first.
  const int x = job.leftMargin + services::PrintTextWidth(label, services::kCategoryTitle);
  bool first = true;
  for (int element : TimetableHeadingElements(run)) {
    // The move comes before each further element and not after it, so the position ends on the
    // last element's line and the distances that follow are counted from there.
    if (!first) MoveDown(1, lineHeight);
    first = false;
    std::string heading = TimetableElementHeading(run, element);
    TrimBlanks(heading);
    DrawHeadingText(platform::Utf8From1252(heading), x, services::kCategoryTitle);
  }
}

void PrintTeacherPosts(const TimetablePageRun& run) {
  // Posts are printed only for a teacher other than element 0, and only when the option bit asks
  // for them; otherwise the position does not move.
  if (run.kind != model::kTeachers || run.element == 0 || (Option(run, kOptUnits) & kOptUnitsKindExtra) == 0) return;
  services::PrintJob& job = services::PrintEngine();
  // One line less than the distance, because the loop moves down once before each post: the first
  // post stands three lines below the last element.
  MoveDown(kLinesBeforePosts - 1, job.lineHeight);
  for (const std::string& line : TeacherPostLines(run.element)) {
    MoveDown(1, job.lineHeight);
    DrawHeadingText(line, job.leftMargin, services::kCategoryGeneral);
  }
}

// "Tutor: " and the partners' names: tutors, then through classes, then
// co-tutors.
void PrintTutors(const TimetablePageRun& run) {
  const std::vector<int> partners = TimetablePartnersInOrder(run);
  // Returning before the move leaves no blank lines when there is no partner.
  if (partners.empty()) return;
  services::PrintJob& job = services::PrintEngine();
  MoveDown(kLinesBeforeTutors, job.lineHeight);
  const std::string label = TimetableLabel(kLabelTutor) + kLabelSeparator;
  DrawHeadingText(label, job.leftMargin, services::kCategoryGeneral);
  const int x = job.leftMargin + services::PrintTextWidth(label, services::kCategoryGeneral) + job.charWidth;
  // The partners are of the opposite kind: teachers for a group, groups for a teacher.
  // TimetablePartnersInOrder makes the same choice, and the two must agree for its indices to name
  // the right elements.
  const int partnerKind = run.kind == model::kGroups ? model::kTeachers : model::kGroups;
  bool first = true;
  for (int partner : partners) {
    if (!first) MoveDown(1, job.lineHeight);
    first = false;
    std::string name = GetElementNameCut(partnerKind, partner, kMaxNameLength);
    TrimBlanks(name);
    DrawHeadingText(platform::Utf8From1252(name), x, services::kCategoryGeneral);
  }
}

void PrintColumnHeadings(const TimetablePageRun& run, int firstColumn, int columns) {
  services::PrintJob& job = services::PrintEngine();
  // Each column is one character wider than its cell, as in MeasureTimetablePage; the two must
  // match for the headings to fit the measured grid.
  const int columnWidth = (run.cellWidth + 1) * job.charWidth;
  const int gridLeft = job.leftMargin + kTimetableLabelChars * job.charWidth;
  const int y = BodyY();
  // The last page across may have fewer columns left than asked for: with 7 columns, a start at 5
  // and 5 wanted, only 2 are headed.
  for (int c = 0; c < columns && firstColumn + c < static_cast<int>(run.columns.size()); ++c) {
    const int x = gridLeft + c * columnWidth;
    job.fontCategory = services::kCategoryGeneral;
    services::DrawPrintText(ColumnHeading(run.columns[static_cast<std::size_t>(firstColumn + c)], run.periodsAcross, run.cellWidth),
                            {x, y, x + columnWidth, y + job.lineHeight},
                            platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  MoveDown(1, job.lineHeight);
}

}  // namespace

// The result is still in code page 1252 and may end in blanks; PrintElementLines trims and
// converts it before drawing.
std::string TimetableElementHeading(const TimetablePageRun& run, int element) {
  std::string text;
  if ((Option(run, kOptBlankIncompatible) & kOptAbbreviationWithName) != 0) {
    text = GetElementAbbrevLevelCut(run.kind, element, model::kAbbreviationLength) + kNameSeparator;
  }
  return text + GetElementNameCut(run.kind, element, kMaxNameLength);
}

std::vector<int> TimetableHeadingElements(const TimetablePageRun& run) {
  std::vector<int> elements{run.element};
  if (run.combine == TimetableCombine::kAllSelectedGroups || run.combine == TimetableCombine::kLinkedGroups ||
      run.combine == TimetableCombine::kEquivalentRooms) {
    for (const TimetableRowSource& source : run.rows) {
      // The run's own element already stands first, so its row source is not listed again.
      if (source.element != run.element) elements.push_back(source.element);
    }
  } else if (run.kind == model::kSubjects && Option(run, kOptCombined) != 0) {
    for (int s = NextSelectedSubject(run.element); s >= 0; s = NextSelectedSubject(s)) elements.push_back(s);
  }
  // The filter runs last and also covers the run's own element, so the list can come back empty;
  // PrintElementLines then draws the label alone.
  std::erase_if(elements, [&run](int element) { return model::IsElementPrintable(run.kind, element) == 0; });
  return elements;
}

std::vector<int> TimetablePartnersInOrder(const TimetablePageRun& run) {
  std::vector<int> ordered;
  // Teachers are always asked for partners, groups only when the timetable is not a combined one.
  const bool asks = run.kind == model::kTeachers || (run.kind == model::kGroups && Option(run, kOptCombined) == 0);
  TutorshipPartners partners{};
  if (!asks || run.free || CollectTutorshipPartners(run.kind, run.element, partners) == 0) return ordered;
  const int partnerKind = run.kind == model::kGroups ? model::kTeachers : model::kGroups;
  // For teachers the order position 0 is passed over.
  const int firstPosition = partnerKind == model::kTeachers ? 1 : 0;
  // One pass per link value puts all tutors first, then the through classes, then the co-tutors,
  // each set in the display order of its kind.
  for (std::uint8_t link : {kPartnerTutor, kPartnerTutorshipClass, kPartnerCoTutor}) {
    for (int position = firstPosition; position < model::ElementCountOfKind(partnerKind); ++position) {
      const int partner = model::ElementAtOrderPosition(partnerKind, position);
      // The range test comes before the lookup because the index from the order list is used
      // directly in the fixed-size partner table.
      if (partner >= 0 && partner < kPartnerSlots && partners[static_cast<std::size_t>(partner)] == link) {
        ordered.push_back(partner);
      }
    }
  }
  return ordered;
}

bool BeginTimetablePage(bool keepPage, int headerMode) {
  services::PrintJob& job = services::PrintEngine();
  // An open page is ended only when it is not to be kept, and a result other than 0 from ending it
  // stops the heading with false.
  if (!keepPage && job.page != nullptr && services::EndPrintPage(0) != 0) return false;
  if (job.page != nullptr) return true;  // the job's first page, headed when the job started
  return services::StartPrintPage(headerMode);
}

bool PrintTimetableHeading(TimetablePageRun& run, int firstColumn, int columns, bool fullHeader) {
  // A column count of 0 means a heading without a grid: an open page is then ended first, and the
  // legend, tutors and column headings are left out. With columns, a page already open is used as
  // it is.
  if (!BeginTimetablePage(columns != 0, fullHeader ? 1 : 0)) return false;
  ++run.pages;
  run.firstBand = true;
  services::PrintJob& job = services::PrintEngine();
  // A free timetable has no element, posts, legend or tutors; only the column headings remain.
  if (!run.free) {
    PrintElementLines(run);
    PrintTeacherPosts(run);
    MoveDown(1, job.lineHeight);
    if (columns != 0) {
      MoveDown(kLinesBeforeLegend, job.lineHeight);
      DrawHeadingText(BuildCellKindsLegend(run.kind), job.leftMargin, services::kCategoryGeneral);
      PrintTutors(run);
    }
  }
  if (columns != 0) {
    MoveDown(kLinesBeforeHeadings, job.lineHeight);
    PrintColumnHeadings(run, firstColumn, columns);
  }
  // Ten lines must still fit below the heading: with a line height of 20 and a body of 1000, a
  // position up to 800 stays on this page. Beyond that a second page is begun and counted, and the
  // headings are not repeated on it.
  if (job.linePosition + kFewestLinesUnderHeading * job.lineHeight <= job.bodyHeight) return true;
  if (!BeginTimetablePage(false, 0)) return false;
  ++run.pages;
  return true;
}

}  // namespace print
