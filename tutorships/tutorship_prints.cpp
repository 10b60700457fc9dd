// The two printed forms of the tutorships. The window list prints every
// group (or teacher) of the tutorship window with its relation count and
// its relations cell after cell, a row going on over as many lines and
// pages as it needs, indented by the label. The tutorship print of the
// timetable print dialog prints, for the chosen elements, the names of
// their tutors (groups) or tutored groups (teachers), principal ones first,
// in as many copies as asked, each numbered from page 1.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/print.h"
#include "print/command_tables.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "tutorships/tutorship_tables.h"
#include "tutorships/tutorships.h"
#include "ui/element_selection.h"

namespace tutorships {
namespace {

constexpr int kTutorshipReportKind = 0;
constexpr int kTutorshipReportBit = 1;
constexpr int kTutorshipPrintCommand = 1035;
constexpr int kTutorshipChooserPurpose = 10;
constexpr int kLeastLines = 20;
constexpr int kStrGroupTutorsTitle = 839;      // "Tutores de grupos"
constexpr int kStrTeacherTutorshipsTitle = 840;  // "Tutorías de profesores"
constexpr int kStrNamesQuestion = 4201;       // "¿Imprimir nombres de profesores en lugar de abreviaturas?"
constexpr int kStrListDocument = 542;         // "Tutorías"
constexpr int kStrGroupsWindowTitle = 560;
constexpr int kListFontCategories = 23;
constexpr int kPrintFontCategories = 21;
constexpr int kListCharsWithNames = 78;
constexpr int kListChars = 68;
constexpr int kPrintChars = 72;
constexpr int kPrintFewestChars = 61;
constexpr int kNameChars = 35;
constexpr unsigned kTutorshipText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

services::PrintJob& TutorshipJob() { return services::PrintEngine(); }

// A text on the current line at x from the left margin, width w wide.
void PrintTutorshipText(int x, int width, const std::string& text, int kind = services::kPlainColourKind) {
  services::PrintJob& job = TutorshipJob();
  const int y = job.headerHeight + job.linePosition;
  job.colourKind = kind;
  job.fontCategory = kind == services::kPlainColourKind ? services::kCategoryGeneral : kind + 1;
  services::DrawPrintText(text, {job.leftMargin + x, y, job.leftMargin + x + width, y + job.lineHeight}, kTutorshipText);
}

bool TutorshipLineFits() { return TutorshipJob().linePosition < TutorshipJob().bodyHeight; }
void NextTutorshipLine() { TutorshipJob().linePosition += TutorshipJob().lineHeight; }

bool PassesOutputFilter(int kind, int element) { return model::PassesLevel63Filter(kind, element) != 0; }

std::string TrimmedTutorshipText(std::string text) {
  print::TrimTrailingBlanks(text);
  return platform::Utf8From1252(text);
}
std::string TutorshipAbbreviationLevel(int kind, int element) {
  return TrimmedTutorshipText(print::GetElementAbbrevLevelCut(kind, element, print::kMaxAbbreviationLevel));
}
std::string Name(int kind, int element) { return TrimmedTutorshipText(print::GetElementNameCut(kind, element, kNameChars)); }

// A job of pages in as many copies as asked, each copy starting on a page
// with the title and numbered from 1. startCopy prepares a copy; printPage
// fills the page being printed and returns true when the copy is done.
void RunCopiesJob(platform::WindowHandle owner, const std::string& documentName, int copies,
                  const std::function<void()>& startCopy, const std::function<bool()>& printPage) {
  services::PrintJob& job = TutorshipJob();
  if (!services::StartPrintJob(owner, documentName)) return;
  for (int copy = 0; copy < (job.preview != 0 ? 1 : std::max(copies, 1)); ++copy) {
    if (copy > 0 && !services::StartPrintPage(1)) break;
    job.pageCounter = 0;
    startCopy();
    bool done = false;
    while (!done && job.page != nullptr) {
      done = printPage();
      if (done ? services::EndPrintPage(services::kFooterNumbered) != 0 : services::NewPrintPage(services::kFooterNumbered) != 0) {
        done = false;
        break;
      }
    }
    if (!done) break;
  }
  services::EndPrintJob(owner);
}

// The printer set up for the report until the page holds the lines and
// characters it needs, the body lowered by two lines; false when given up.
bool SetUpTutorshipPrinter(platform::WindowHandle owner, int chars, int fewestChars, int categories) {
  if (!services::SetUpPrinterFor(owner, kTutorshipReportKind, chars, kLeastLines, fewestChars, categories)) return false;
  TutorshipJob().bodyHeight -= 2 * TutorshipJob().lineHeight;
  return true;
}

// ---- The window list.

struct ListLayout {
  int kind = model::kGroups;
  bool names = false;       // teacher names instead of abbreviations
  int labelWidth = 0;
  int cellsStart = 0;       // L
  int otherWidth = 0;
  int pitch = 0;            // P
  int cellsPerLine = 0;
};

ListLayout MakeListLayout(int kind, bool names) {
  const int w = TutorshipJob().charWidth;
  const bool teacherLabels = names && kind == model::kTeachers;
  const bool teacherCells = names && kind == model::kGroups;
  ListLayout l;
  l.kind = kind;
  l.names = names;
  l.labelWidth = (teacherLabels ? 36 : 12) * w;
  l.cellsStart = (teacherLabels ? 41 : 17) * w;
  l.otherWidth = (teacherCells ? 36 : 12) * w;
  l.pitch = (teacherCells ? 58 : 34) * w;
  l.cellsPerLine = (TutorshipJob().charsPerLine - (teacherLabels ? 41 : 17)) / (teacherCells ? 58 : 34);
  return l;
}

std::string ListElementText(const ListLayout& l, int kind, int element) {
  return l.names && kind == model::kTeachers ? Name(kind, element) : TutorshipAbbreviationLevel(kind, element);
}

void PrintListCell(const ListLayout& l, int x, const TutorshipPair& pair) {
  const int w = TutorshipJob().charWidth;
  const int other = l.kind == model::kGroups ? model::kTeachers : model::kGroups;
  PrintTutorshipText(x, l.otherWidth, ListElementText(l, other, other == model::kTeachers ? pair.teacher : pair.group), other);
  x += l.otherWidth;
  if (pair.subject == kNoRelationSubject) PrintTutorshipText(x, 12 * w, NoTutorshipSubjectText());
  else PrintTutorshipText(x, 12 * w, TutorshipAbbreviationLevel(model::kSubjects, pair.subject), model::kSubjects);
  PrintTutorshipText(x + 12 * w, 3 * w, TutorshipTypeText(pair.type));
  PrintTutorshipText(x + 15 * w, 3 * w, std::to_string(pair.alone));
  PrintTutorshipText(x + 18 * w, 3 * w, std::to_string(pair.shared));
}

// Where the list goes on: the row position and the relation of that row.
struct ListPlace {
  int position = 0;
  int cell = 0;
};

// One page of the list; true when the last row is printed.
bool PrintTutorshipListPage(const ListLayout& l, ListPlace& place) {
  const int count = model::ElementCountOfKind(l.kind);
  if (l.cellsPerLine < 1) return true;
  for (; place.position < count; ++place.position, place.cell = 0) {
    if (!TutorshipLineFits()) return false;
    const int element = model::ElementAtOrderPosition(l.kind, place.position);
    if (!PassesOutputFilter(l.kind, element)) continue;
    if (place.cell == 0) {
      PrintTutorshipText(0, l.labelWidth, ListElementText(l, l.kind, element), l.kind);
      PrintTutorshipText(l.labelWidth, 4 * TutorshipJob().charWidth, std::to_string(TutorshipRelationCount(element)));
    }
    const std::vector<TutorshipPair> relations = TutorshipRelationsOf(l.kind, element, PassesOutputFilter);
    int onLine = 0;
    for (int i = place.cell; i < static_cast<int>(relations.size()); ++i, ++onLine) {
      if (onLine == l.cellsPerLine) {
        NextTutorshipLine();
        onLine = 0;
        if (!TutorshipLineFits()) {
          place.cell = i;
          return false;
        }
      }
      PrintListCell(l, l.cellsStart + onLine * l.pitch, relations[static_cast<std::size_t>(i)]);
    }
    NextTutorshipLine();
  }
  return true;
}

// ---- The tutorship print.

struct PrintPlace {
  int position = 0;
  int relation = 0;
};

// One page of the chosen elements with their related elements; true when
// every element is printed.
bool PrintTutorshipPage(int kind, PrintPlace& place) {
  const int w = TutorshipJob().charWidth;
  const std::uint8_t* marks = model::ElementMarkArray();
  const int other = kind == model::kGroups ? model::kTeachers : model::kGroups;
  NextTutorshipLine();
  NextTutorshipLine();
  for (; place.position < model::ElementCountOfKind(kind); ++place.position, place.relation = 0) {
    const int element = model::ElementAtOrderPosition(kind, place.position);
    if (!PassesOutputFilter(kind, element) || (marks[element] & ui::kMarkChosen) == 0) continue;
    const std::vector<TutorshipPair> relations = TutorshipRelationsOf(kind, element, PassesOutputFilter);
    bool printed = false;
    for (int i = place.relation; i < static_cast<int>(relations.size()); ++i) {
      if (!TutorshipLineFits()) {
        place.relation = i;
        return false;
      }
      const TutorshipPair& pair = relations[static_cast<std::size_t>(i)];
      if (i == 0) PrintTutorshipText(0, kNameChars * w, Name(kind, element), kind);
      PrintTutorshipText(37 * w, kNameChars * w, Name(other, other == model::kTeachers ? pair.teacher : pair.group), other);
      NextTutorshipLine();
      printed = true;
    }
    if (printed) NextTutorshipLine();
  }
  return true;
}

}  // namespace

void PrintTutorshipWindowList(platform::WindowHandle owner, int kind) {
  const int answer = services::AskYesNoCancelById(kStrNamesQuestion, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  const bool names = answer == platform::kAnswerYes;
  TutorshipJob().requestFlags = 0;
  const int title = kStrGroupsWindowTitle + (kind == model::kTeachers ? 1 : 0);
  if (print::RunTitleStep(owner, title, kTutorshipReportBit) == 0) return;
  model::Output().level63Kinds = print::CurrentLevel63Kinds();
  if (!SetUpTutorshipPrinter(owner, names ? kListCharsWithNames : kListChars, 0, kListFontCategories)) return;
  const ListLayout layout = MakeListLayout(kind, names);
  ListPlace place;
  RunCopiesJob(owner, services::LoadResString(kStrListDocument), 1, [&place] { place = {}; },
               [&] { return PrintTutorshipListPage(layout, place); });
  services::ReleasePrinter();
}

void PrintTutorships(platform::WindowHandle owner, int source, int kind) {
  services::ShellStateData& shell = services::ShellState();
  shell.currentCommandId = kTutorshipPrintCommand;
  if (source != 0) {
    // The offsets stay for an open work window, which may read them.
    print::RecordCommandWithTables(print::kTutorshipPrintCommand, [] {
      FreeTutorshipTables(services::ShellState().workWindow == platform::kNoWindow);
    });
    model::Model().currentListKind = source;
    const int title = kind == model::kGroups ? kStrGroupTutorsTitle : kStrTeacherTutorshipsTitle;
    shell.dialogPurposeCode = kTutorshipChooserPurpose;
    if (BuildTutorshipTables(source) != 0 && ui::RunHazSelImpresion1(owner, ui::kOfferAll, kind, title) > 0) {
      const int copies = ui::ElementSelection().copies;
      if (print::RunTitleStep(owner, title, kTutorshipReportBit) != 0) {
        model::Output().level63Kinds = print::CurrentLevel63Kinds();
        if (SetUpTutorshipPrinter(owner, kPrintChars, kPrintFewestChars, kPrintFontCategories)) {
          PrintPlace place;
          RunCopiesJob(owner, services::LoadResString(title), copies, [&place] { place = {}; },
                       [&] { return PrintTutorshipPage(kind, place); });
          services::ReleasePrinter();
        }
      }
    }
  }
  print::ReleaseCommandTables();
  shell.currentCommandId = 0;
}

}  // namespace tutorships
