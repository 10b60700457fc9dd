// The printed class-teacher list: for every subject the teachers its classes
// were given to, or for every teacher the subjects given to it with its
// weekly hours, in cells of 12 characters from the third cell on.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/list_printer.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/title_step.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kClassTeacherCommand = 1027;
constexpr int kClassTeacherReportKind = 0;
constexpr int kClassTeacherReportBit = 1 << kClassTeacherReportKind;
constexpr int kClassTeacherCategories = 19;
constexpr int kClassTeacherRequiredChars = 60;
constexpr int kClassTeacherFewestChars = 40;
constexpr int kStrFirstClassTeacherTitle = 814;     // + mode
constexpr int kStrFirstClassTeacherDocument = 813;  // + mode
constexpr int kClassCellChars = 12;
constexpr int kClassNumberChars = 4;
constexpr int kFirstListedCell = 2;
constexpr int kPairBytes = 4;

int RowKind(int mode) { return mode == kClassTeacherTeachers ? model::kTeachers : model::kSubjects; }

// The first words of the pairs of the row element's class list (the
// subjects of a teacher, the teachers of a subject), read no further than
// the end of its table.
std::vector<int> ClassListOf(int mode, int element) {
  const bool teachers = mode == kClassTeacherTeachers;
  const model::ConstWords list = teachers ? model::GetTeacherClassList(element) : model::SubjectTeachersAt(element);
  const int slot = teachers ? model::kTeacherClassListTable : model::kSubjectTeacherIndexTable;
  const std::uint8_t* begin = model::TableData(slot);
  const std::uint8_t* end = begin == nullptr ? nullptr : begin + model::TableCapacity(slot);
  std::vector<int> listed;
  if (end == nullptr || list < begin || list >= end) return listed;
  for (model::ConstWords p = list; p + kPairBytes <= end && model::WordAt(p, 0) != model::kEndWord; p += kPairBytes) {
    listed.push_back(model::WordAt(p, 0));
  }
  return listed;
}

void DrawClassText(const std::string& cp1252, int x, int chars, int kind, unsigned align) {
  services::PrintJob& job = services::PrintEngine();
  const int left = job.leftMargin + x * job.charWidth;
  const int y = job.headerHeight + job.linePosition;
  if (kind >= 0) {
    job.colourKind = kind;
    job.fontCategory = kind + 1;
  }
  services::DrawPrintText(platform::Utf8From1252(cp1252), {left, y, left + chars * job.charWidth, y + job.lineHeight},
                          align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

std::string ClassElementText(int kind, int element) {
  std::string text = GetElementAbbrevLevelCut(kind, element, kMaxAbbreviationLevel);
  TrimTrailingBlanks(text);
  return text;
}

// The weekly hours of a teacher's subjects without and with the subject
// flag 4.
std::array<int, 2> SplitWeeklyHours(const std::vector<int>& subjects) {
  std::array<int, 2> hours{};
  for (const int subject : subjects) {
    if (subject >= model::ElementCountOfKind(model::kSubjects)) continue;
    const bool flagged = model::SubjectComplementary(model::ElementRecordAt(model::kSubjects, subject));
    hours[flagged ? 1 : 0] += model::SumSubjectFormat(subject);
  }
  return hours;
}

// The first line's figures: a subject's class count and the classes left
// without a listed teacher; a teacher's weekly hours split by the subject
// flag 4.
void DrawClassTeacherHead(int mode, int element) {
  const int kind = RowKind(mode);
  const std::vector<int> listed = ClassListOf(mode, element);
  const int headAt = kClassNumberChars;
  const int figuresAt = headAt + kClassCellChars;
  DrawClassText(ClassElementText(kind, element), headAt, kClassCellChars, kind, platform::kTextLeft);
  if (mode == kClassTeacherTeachers) {
    const std::array<int, 2> values = SplitWeeklyHours(listed);
    DrawClassText(std::to_string(values[0]), figuresAt, kClassNumberChars, -1, platform::kTextRight);
    DrawClassText("-" + std::to_string(values[1]), figuresAt + kClassNumberChars, kClassNumberChars, -1, platform::kTextLeft);
    return;
  }
  model::TeacherCounts counts{};
  const int classes = model::CountSubjectTeachersInBlocks(element, counts);
  DrawClassText(std::to_string(classes), 0, kClassNumberChars, -1, platform::kTextRight);
  DrawClassText(std::to_string(classes - static_cast<int>(listed.size())), figuresAt, kClassNumberChars, -1, platform::kTextRight);
}

struct ClassTeacherCursor {
  int position = 0;  // display position of the row element
  int pair = 0;      // its next listed element; 0 on its first line
};

// Fills the page from the cursor: true when every element is done.
bool DrawClassTeacherPage(int mode, ClassTeacherCursor& cursor) {
  services::PrintJob& job = services::PrintEngine();
  const int kind = RowKind(mode);
  const int other = mode == kClassTeacherTeachers ? model::kSubjects : model::kTeachers;
  const int cellsPerLine = std::max(job.charsPerLine / kClassCellChars, kFirstListedCell + 1);
  for (; cursor.position < model::ElementCountOfKind(kind); ++cursor.position) {
    const int element = model::ElementAtOrderPosition(kind, cursor.position);
    const std::vector<int> listed = ClassListOf(mode, element);
    const int length = static_cast<int>(listed.size());
    if (job.linePosition >= job.bodyHeight) return false;
    if (cursor.pair == 0) DrawClassTeacherHead(mode, element);
    for (int cell = kFirstListedCell; cursor.pair < length; ++cursor.pair, ++cell) {
      if (cell >= cellsPerLine) {
        job.linePosition += job.lineHeight;
        cell = kFirstListedCell;
        if (job.linePosition >= job.bodyHeight) return false;
      }
      const int listedElement = listed[static_cast<std::size_t>(cursor.pair)];
      DrawClassText(ClassElementText(other, listedElement), cell * kClassCellChars, kClassCellChars, other, platform::kTextLeft);
    }
    cursor.pair = 0;
    job.linePosition += job.lineHeight;
  }
  return true;
}

void PrintClassTeacherPages(platform::WindowHandle owner, int mode) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  // The first teacher is the fictitious one.
  ClassTeacherCursor cursor{mode == kClassTeacherTeachers ? 1 : 0, 0};
  for (bool done = false; !done;) {
    if (job.page == nullptr && !services::StartPrintPage(0)) break;
    done = DrawClassTeacherPage(mode, cursor);
    if (services::EndPrintPage(services::kFooterNumbered) != 0) break;
  }
  services::EndPrintJob(owner);
}

}  // namespace

void PrintClassTeacherListCommand(platform::WindowHandle owner, int mode) {
  int& command = services::ShellState().currentCommandId;
  command = kClassTeacherCommand;
  services::PrintEngine().requestFlags = 0;
  if (RunTitleStep(owner, kStrFirstClassTeacherTitle + mode, kClassTeacherReportBit) != 0 &&
      SetUpListPrinter(owner, kClassTeacherReportKind, kClassTeacherCategories, kClassTeacherRequiredChars,
                       kClassTeacherFewestChars)) {
    services::PrintEngine().documentName = services::LoadResString(kStrFirstClassTeacherDocument + mode);
    PrintClassTeacherPages(owner, mode);
    services::ReleasePrinter();
  }
  command = 0;
}

}  // namespace print
