// The prints of the two teacher lists under "Impresión de profesores": a
// line per teacher with two subjects, or per class with the teacher, the
// subject and the chosen groups of its block, wrapped under an indent.
#include <string>

#include "blocks/teacher_lists.h"
#include "blocks/teacher_report_list.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr int kStrTeachersTitle = 4228;  // "Impresión de profesores"
constexpr int kTeacherListsReportKind = 19;
constexpr int kTeacherListsReportBit = 1;
constexpr int kTeacherListsLines = 20;
constexpr int kKeptFooterLines = 2;
constexpr int kWithoutRepeatChars = 72;
constexpr int kWithRepeatChars = 66;
constexpr int kTeacherCellChars = 46;
constexpr int kSubjectCellChars = 12;
constexpr int kSubjectTextChars = 11;
constexpr int kGroupCellChars = 6;
constexpr int kGroupTextChars = 5;
constexpr int kGroupsGapChars = 3;
constexpr int kGroupsIndentChars = 3;
constexpr int kGroupsRightRoomChars = 2;
constexpr int kTeacherCategory = 4;
constexpr int kSubjectCategory = 1;
constexpr int kGroupCategory = 2;
// The general, subjects, groups and teachers font categories.
constexpr int kTeacherListsCategories = 0x17;

int Chars(int n) { return n * services::PrintEngine().charWidth; }

// A text (code page 1252, trailing blanks left out) in a cell of the line
// being printed, in the colours and font of the kind.
void DrawCell(int x, int chars, int kind, int category, std::string text) {
  print::TrimTrailingBlanks(text);
  services::PrintJob& job = services::PrintEngine();
  job.colourKind = kind;
  job.fontCategory = category;
  const int y = job.headerHeight + job.linePosition;
  services::DrawPrintText(platform::Utf8From1252(text), {x, y, x + Chars(chars), y + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

// The teacher and, one character further, the subject: the x after it.
int DrawTeacherAndSubject(const TeacherReportRow& row) {
  const int left = services::PrintEngine().leftMargin;
  DrawCell(left, kTeacherCellChars, model::kTeachers, kTeacherCategory, TeacherRowText(row.teacher));
  const int x = left + Chars(kTeacherCellChars + 1);
  DrawCell(x, kSubjectCellChars, model::kSubjects, kSubjectCategory,
           print::GetElementAbbrevLevelCut(model::kSubjects, row.subject, kSubjectTextChars));
  return x + Chars(kSubjectCellChars);
}

// Rows of the first list from `row` while the page holds them: the next row.
std::size_t PrintTeachersWithoutRepeatRows(std::size_t row) {
  services::PrintJob& job = services::PrintEngine();
  const std::vector<TeacherReportRow>& rows = TeacherReportList();
  for (; row < rows.size() && job.linePosition + job.lineHeight <= job.bodyHeight; ++row) {
    const int x = DrawTeacherAndSubject(rows[row]) + Chars(1);
    DrawCell(x, kSubjectCellChars, model::kSubjects, kSubjectCategory,
             print::GetElementAbbrevLevelCut(model::kSubjects, rows[row].third, kSubjectTextChars));
    job.linePosition += job.lineHeight;
  }
  return row;
}

void PrintTeachersWithoutRepeatPages(WindowHandle owner) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, services::LoadResString(kStrTeachersTitle))) return;
  for (std::size_t row = 0; row < TeacherReportList().size();) {
    if (!services::StartPrintPage(row == 0 ? 1 : 0)) break;
    job.linePosition += job.lineHeight;
    row = PrintTeachersWithoutRepeatRows(row);
    if (services::EndPrintPage(services::kFooterNumbered) != 0) break;
  }
  services::EndPrintJob(owner);
}

// Down one line, on a new page when the line would pass the body's bottom;
// false when the job must stop.
bool NextLine() {
  services::PrintJob& job = services::PrintEngine();
  job.linePosition += job.lineHeight;
  return job.linePosition + job.lineHeight <= job.bodyHeight || services::NewPrintPage(services::kFooterNumbered) == 0;
}

// A row of the second list: false when the job must stop.
bool PrintTeacherRepeatRow(const TeacherReportRow& row) {
  const services::PrintJob& job = services::PrintEngine();
  if (!NextLine()) return false;
  int x = DrawTeacherAndSubject(row) + Chars(kGroupsGapChars);
  for (int group : ChosenGroupsOfRow(row)) {
    if (x + Chars(kGroupCellChars) > job.pageWidth - Chars(kGroupsRightRoomChars)) {
      if (!NextLine()) return false;
      x = job.leftMargin + Chars(kGroupsIndentChars);
    }
    DrawCell(x, kGroupCellChars, model::kGroups, kGroupCategory, print::GetElementAbbrevLevelCut(model::kGroups, group, kGroupTextChars));
    x += Chars(kGroupCellChars + 1);
  }
  return true;
}

void PrintTeacherRepeatRows(WindowHandle owner) {
  if (!services::StartPrintJob(owner, services::LoadResString(kStrTeachersTitle))) return;
  if (services::StartPrintPage(1)) {
    bool going = true;
    for (const TeacherReportRow& row : TeacherReportList()) {
      going = PrintTeacherRepeatRow(row);
      if (!going) break;
    }
    if (going) services::EndPrintPage(services::kFooterNumbered);
  }
  services::EndPrintJob(owner);
}

// The title, then the printer until a page holds 20 lines of `chars` with
// two lines kept at its foot, then the pages; the command's help topic
// stands meanwhile.
void PrintTeacherList(WindowHandle owner, int helpTopic, int chars, void (*pages)(WindowHandle)) {
  int& command = services::ShellState().currentCommandId;
  command = helpTopic;
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(owner, kStrTeachersTitle, kTeacherListsReportBit) != 0 &&
      services::SetUpPrinterFor(owner, kTeacherListsReportKind, chars, kTeacherListsLines, 0, kTeacherListsCategories)) {
    services::PrintJob& job = services::PrintEngine();
    job.bodyHeight -= kKeptFooterLines * job.lineHeight;
    pages(owner);
    services::ReleasePrinter();
  }
  command = 0;
}

}  // namespace

void PrintTeachersWithoutRepeat(WindowHandle owner) {
  PrintTeacherList(owner, kTeachersWithoutRepeatHelp, kWithoutRepeatChars, PrintTeachersWithoutRepeatPages);
}

void PrintTeachersWithRepeat(WindowHandle owner) {
  PrintTeacherList(owner, kTeachersWithRepeatHelp, kWithRepeatChars, PrintTeacherRepeatRows);
}

}  // namespace blocks
