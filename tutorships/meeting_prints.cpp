// The meeting finder's two prints. The rows list prints each row's group
// (with its chosen candidate when it has one) and its count, then its
// visible candidates in columns of 15 characters, a row going on over as
// many lines and pages as it needs; the teachers list prints one set of
// teachers to leave out per line.
#include "tutorships/meeting_prints.h"

#include <algorithm>
#include <functional>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "tutorships/meeting_finder_dialog.h"
#include "tutorships/meeting_leave_out.h"
#include "tutorships/meeting_rows.h"
#include "tutorships/meeting_state.h"

namespace tutorships {
namespace {

constexpr int kMeetingPrintKind = 0;
constexpr int kMeetingPrintReportBit = 1;
constexpr int kMeetingPrintChars = 60;
constexpr int kMeetingPrintLines = 20;
constexpr int kMeetingPrintCommand = 31148;
constexpr int kStrGroupsListTitle = 808;       // "Listado de grupos"
constexpr int kStrTeachersListTitle = 4228;    // "Impresión de profesores"
constexpr int kGroupsFontCategories = 21;
constexpr int kTeachersFontCategories = 19;
constexpr int kGroupsFewestChars = 31;
constexpr int kTeachersFewestChars = 60;
constexpr int kGroupsColumnChars = 15;
constexpr int kTeachersColumnChars = 12;
constexpr int kMostTeachersShown = 9;
constexpr int kGroupColourKind = 1;
constexpr int kGroupFontCategory = 2;
constexpr int kCandidateColourKind = 3;
constexpr int kCandidateFontCategory = 4;
constexpr unsigned kMeetingPrintText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix;

services::PrintJob& Job() { return services::PrintEngine(); }

// A text at x (from the left margin) on the current line.
void PrintAt(int x, const std::string& text, int colourKind = services::kPlainColourKind,
             int fontCategory = services::kCategoryGeneral) {
  services::PrintJob& job = Job();
  const int y = job.headerHeight + job.linePosition;
  job.colourKind = colourKind;
  job.fontCategory = fontCategory;
  services::DrawPrintText(text, {job.leftMargin + x, y, job.pageWidth, y + job.lineHeight}, kMeetingPrintText);
}

std::string AbbreviationLevel(int kind, int element, int length) {
  return platform::Utf8From1252(print::GetElementAbbrevLevelCut(kind, element, length));
}

bool LineFits() { return Job().linePosition < Job().bodyHeight; }
void NextLine() { Job().linePosition += Job().lineHeight; }

// The title step and the printer set up for the list's font categories
// until the page holds 20 lines and more than the list's fewest
// characters; false when the user gave up.
bool SetUpMeetingPrint(platform::WindowHandle owner, int titleId, int categories, int fewestChars) {
  services::PrintJob& job = Job();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, titleId, kMeetingPrintReportBit) == 0) return false;
  if (!services::SetUpPrinterFor(owner, kMeetingPrintKind, kMeetingPrintChars, kMeetingPrintLines, fewestChars, categories)) {
    return false;
  }
  job.bodyHeight -= 2 * job.lineHeight;
  return true;
}

void RunMeetingPrint(platform::WindowHandle owner, int titleId, int categories, int fewestChars,
                     const std::function<bool()>& printPage) {
  if (!SetUpMeetingPrint(owner, titleId, categories, fewestChars)) return;
  services::PrintPageRun(owner, services::LoadResString(titleId), services::kFooterNumbered, printPage);
  services::ReleasePrinter();
}

// ---- The rows list.

// Where the rows list goes on: the row, the index in its group's list, and
// whether the row's group column is printed already.
struct GroupRowsPlace {
  int row = 0;
  int index = 0;
  bool started = false;
};

void PrintGroupColumn(int row) {
  const MeetingFinderState& s = MeetingFinder();
  const int group = s.rowGroup[row];
  const int w = Job().charWidth;
  const int chosen = ChosenCandidate(row) & kCandidateNumber;
  if (chosen != 0) {
    PrintAt(0, AbbreviationLevel(model::kGroups, group, 5), kGroupColourKind, kGroupFontCategory);
    PrintAt(6 * w, std::to_string(chosen));
  } else {
    PrintAt(0, AbbreviationLevel(model::kGroups, group, print::kMaxAbbreviationLevel), kGroupColourKind, kGroupFontCategory);
  }
  PrintAt(12 * w, std::to_string(s.groupCandidateCount[group]));
}

void PrintCandidateColumn(int candidate, int column) {
  const CandidateParts& parts = PartsOf(candidate);
  const int w = Job().charWidth;
  const int x = column * kGroupsColumnChars * w;
  const auto teacher = std::find_if(parts.teachers.begin(), parts.teachers.end(), [](int t) { return t != 0; });
  const int withTeacher = static_cast<int>(std::count_if(parts.teachers.begin(), parts.teachers.end(), [](int t) { return t != 0; }));
  PrintAt(x, AbbreviationLevel(model::kTeachers, teacher != parts.teachers.end() ? *teacher : 0, print::kMaxAbbreviationLevel),
          kCandidateColourKind, kCandidateFontCategory);
  PrintAt(x + 11 * w + w / 2, std::to_string(std::min(withTeacher, kMostTeachersShown)));
  int level = 0;
  const char mark = MeetingCandidateMark(candidate, false, &level);
  if (mark != ' ') PrintAt(x + 13 * w, std::string(1, mark));
}

// One page of the rows; true when the last row was printed.
bool PrintMeetingGroupRows(GroupRowsPlace& place) {
  const MeetingFinderState& s = MeetingFinder();
  const int columns = std::max(Job().charsPerLine / kGroupsColumnChars, 2);
  int column = 1;
  bool lineEmpty = place.started;
  while (LineFits()) {
    if (place.row >= static_cast<int>(s.rowGroup.size())) return true;
    if (!place.started) {
      PrintGroupColumn(place.row);
      place.started = true;
      lineEmpty = false;
      column = 1;
    }
    const auto& list = s.lists[s.rowGroup[place.row]];
    while (place.index < static_cast<int>(list.size()) && (list[place.index] & kHiddenCandidate)) ++place.index;
    if (place.index >= static_cast<int>(list.size())) {
      if (!lineEmpty) NextLine();
      place = {place.row + 1, 0, false};
      continue;
    }
    PrintCandidateColumn(list[place.index++], column);
    lineEmpty = false;
    if (++column >= columns) {
      NextLine();
      column = 1;
      lineEmpty = true;
    }
  }
  return place.row >= static_cast<int>(s.rowGroup.size());
}

// ---- The teachers list.

// One page of the sets from the first; true when the last was printed.
bool PrintTeachersToIgnoreRows(int& first) {
  const TeacherSets& sets = TeachersToLeaveOut();
  const int w = Job().charWidth;
  NextLine();
  for (; first < static_cast<int>(sets.rows.size()); ++first) {
    if (!LineFits()) return false;
    for (int j = 0; j < sets.removed; ++j) {
      PrintAt(j * kTeachersColumnChars * w, AbbreviationLevel(model::kTeachers, sets.rows[first][j], print::kMaxAbbreviationLevel),
              kCandidateColourKind, kCandidateFontCategory);
    }
    NextLine();
  }
  return true;
}

}  // namespace

void PrintMeetingGroups(platform::WindowHandle owner) {
  services::ShellState().currentCommandId = kMeetingPrintCommand;
  GroupRowsPlace place;
  RunMeetingPrint(owner, kStrGroupsListTitle, kGroupsFontCategories, kGroupsFewestChars,
                  [&place] { return PrintMeetingGroupRows(place); });
  services::ShellState().currentCommandId = 0;
}

void PrintTeachersToIgnore(platform::WindowHandle owner) {
  if (TeachersToLeaveOut().rows.empty()) return;
  int first = 0;
  RunMeetingPrint(owner, kStrTeachersListTitle, kTeachersFontCategories, kTeachersFewestChars,
                  [&first] { return PrintTeachersToIgnoreRows(first); });
}

}  // namespace tutorships
