// The printed rooms of the teachers: per teacher its code, the number of
// rooms (and for units the extra rooms), then each room with its use count
// in columns of 15 characters; a teacher that does not fit on the page goes
// on at the next room on the next page.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/list_printer.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace print {
namespace {

constexpr int kTeacherRoomsCommand = 1826;
constexpr int kTeacherRoomsReportKind = 0;
constexpr int kTeacherRoomsReportBit = 1 << kTeacherRoomsReportKind;
constexpr int kTeacherRoomsCategories = 19;
constexpr int kTeacherRoomsRequiredChars = 60;
constexpr int kTeacherRoomsFewestChars = 31;
constexpr int kStrTeachersListing = 810;  // "Listado de profesores"
constexpr int kRoomColumnChars = 15;
constexpr int kCodeChars = 11;
constexpr int kFigureOffset = 12;
constexpr int kRoomFontCategory = 3;
constexpr int kTeacherFontCategory = 4;

// A negative kind leaves the job's colour and font category as the previous call set them, and the
// category argument is then ignored. Figures are drawn this way right after a code, so the order
// of the calls matters.
void DrawRoomsText(const std::string& utf8, int x, int chars, int kind, int category) {
  services::PrintJob& job = services::PrintEngine();
  const int y = job.headerHeight + job.linePosition;
  if (kind >= 0) {
    job.colourKind = kind;
    job.fontCategory = category;
  }
  services::DrawPrintText(utf8, {x, y, x + chars * job.charWidth, y + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

std::string CodeText(int kind, int element) {
  std::string text = GetElementAbbrevLevelCut(kind, element, kMaxAbbreviationLevel);
  TrimTrailingBlanks(text);
  return platform::Utf8From1252(text);
}

// Lives across the pages of one job, so each new page starts at the first room not yet drawn.
struct RoomsCursor {
  std::size_t line = 0;
  std::size_t room = 0;  // the next room of the line; 0 before its teacher's text
};

bool LineFits() {
  const services::PrintJob& job = services::PrintEngine();
  return job.linePosition + job.lineHeight <= job.bodyHeight;
}

// Fills the page from the cursor: true when every teacher is printed.
bool DrawTeacherRoomsPage(const std::vector<TeacherRoomsLine>& lines, RoomsCursor& cursor) {
  services::PrintJob& job = services::PrintEngine();
  // Column 0 belongs to the teacher's code and figures, and rooms start at column 1; the minimum
  // of 2 keeps one room column on a narrow page. With 60 characters a line, 58 / 15 gives 3
  // columns, so rooms stand at characters 17 and 32.
  const int columns = std::max((job.charsPerLine - 2) / kRoomColumnChars, 2);
  for (; cursor.line < lines.size(); ++cursor.line) {
    if (!LineFits()) return false;
    const TeacherRoomsLine& l = lines[cursor.line];
    // Skipped when a teacher goes on from the page before, so the code is not repeated there. A
    // break inside the rooms comes only after at least one was drawn, hence a teacher already
    // begun never has room 0 here.
    if (cursor.room == 0) {
      DrawRoomsText(CodeText(model::kTeachers, l.teacher), job.leftMargin, kCodeChars, model::kTeachers, kTeacherFontCategory);
      // A negative extra means there is no second figure: 5 rooms give "5", and with 2 extra ones
      // "5-2".
      const std::string figures = std::to_string(l.rooms) + (l.extra >= 0 ? "-" + std::to_string(l.extra) : std::string());
      DrawRoomsText(figures, job.leftMargin + kFigureOffset * job.charWidth, kCodeChars, -1, 0);
    }
    for (int column = 1; cursor.room < l.uses.size(); ++cursor.room, ++column) {
      if (column >= columns) {
        job.linePosition += job.lineHeight;
        column = 1;
        // The cursor still points to the room that found no space, so returning here loses none
        // and draws none twice.
        if (!LineFits()) return false;
      }
      const int x = job.leftMargin + (2 + column * kRoomColumnChars) * job.charWidth;
      const auto& [room, count] = l.uses[cursor.room];
      DrawRoomsText(CodeText(model::kRooms, room), x, kCodeChars, model::kRooms, kRoomFontCategory);
      DrawRoomsText(std::to_string(count), x + kFigureOffset * job.charWidth, 3, -1, 0);
    }
    // Must be cleared before the next teacher, whose code and figures are written only at room 0.
    cursor.room = 0;
    job.linePosition += job.lineHeight;
  }
  return true;
}

void PrintTeacherRoomsJob(platform::WindowHandle owner, const std::vector<TeacherRoomsLine>& lines) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  RoomsCursor cursor;
  for (bool done = false; !done;) {
    // A page that is already open is filled as it is; a new one is started only when there is
    // none.
    if (job.page == nullptr && !services::StartPrintPage(job.pageCounter == 0 ? 1 : 0)) break;
    done = DrawTeacherRoomsPage(lines, cursor);
    // The page is ended even when it was the last, and a nonzero result stops the job with
    // teachers still left.
    if (services::EndPrintPage(services::kFooterNumbered) != 0) break;
  }
  services::EndPrintJob(owner);
}

}  // namespace

void PrintTeacherRooms(platform::WindowHandle owner, const std::vector<TeacherRoomsLine>& lines) {
  int& command = services::ShellState().currentCommandId;
  command = kTeacherRoomsCommand;
  services::PrintEngine().requestFlags = 0;
  // The printer is set up only after the title step was accepted, and released only when the setup
  // succeeded. The command id goes back to 0 on every path.
  if (RunTitleStep(owner, kStrTeachersListing, kTeacherRoomsReportBit) != 0 &&
      SetUpListPrinter(owner, kTeacherRoomsReportKind, kTeacherRoomsCategories, kTeacherRoomsRequiredChars,
                       kTeacherRoomsFewestChars)) {
    services::PrintEngine().documentName = services::LoadResString(kStrTeachersListing);
    PrintTeacherRoomsJob(owner, lines);
    services::ReleasePrinter();
  }
  command = 0;
}

}  // namespace print
