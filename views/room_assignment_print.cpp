// "Imprimir recuadro..." of the room assignment window: its two grids printed
// as one table, the rows of the upper grid numbered 1, 2, ... and then a row
// per room, each cell with the first two characters of its class's subject
// (or teacher, with "Pintar profesores y no asignaturas").
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "ui/notifications.h"
#include "views/editor_layout.h"
#include "views/printed_table.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"

namespace views {
namespace {

constexpr int kStrRoomPrintTitle = 4127;  // "Impresión visual de aulas"
constexpr int kRoomPrintKind = 21;
constexpr int kRoomPrintBit = 1 << 21;
// Font categories: general, rooms and teachers, or general, subjects and rooms.
constexpr int kCategoriesWithTeachers = 0x19;
// One bit per font category: 0x19 has bits 0, 3 and 4, and 0x0B has bits 0, 1 and 3.
constexpr int kCategoriesWithSubjects = 0x0B;
constexpr int kRoomLabelLength = 5;
constexpr int kClassTextLength = 2;

// The printed table is the slots of the upper grid followed by the room rows.
// PrintRoomAssignmentRow splits the row number at the same border, so the two must agree on this
// order.
int TotalRoomTableRows() { return RoomAssignment().unassignedSlots + RoomAssignment().roomRowCount; }

// The two characters of a class: its subject's, or its teacher's.
void DrawClassCell(int value, platform::Rect box) {
  const RoomAssignmentState& s = RoomAssignment();
  // Only values from 1 to rowCount name a class. Zero, and the availability marks stored as
  // negatives, leave the printed cell blank.
  if (value < 1 || value > s.rowCount) return;
  const model::ConstWords e = EntryOfRow(value);
  if (e == nullptr) return;
  const bool teachers = RoomMoveOption(kPaintTeachers);
  const int kind = teachers ? model::kTeachers : model::kSubjects;
  const int element = teachers ? model::EntryTeacher(e) : model::EntrySubject(e);
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  const std::uint8_t* abbreviation = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text;
  // An abbreviation of one character ends at its zero byte and prints alone. The bytes are
  // gathered raw and converted in one step when drawn.
  for (int i = 0; i < kClassTextLength && abbreviation[i] != 0; ++i) text += static_cast<char>(abbreviation[i]);
  services::PrintJob& job = services::PrintEngine();
  job.colourKind = kind;
  // Colour and font are set on the shared print job before the text is drawn; category 0 is the
  // general font, so the kinds start at 1.
  job.fontCategory = kind + 1;
  services::DrawPrintText(platform::Utf8From1252(text), box,
                          platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// Here j is the line on the page and i the row in the whole table: j gives the height on the paper
// and i chooses the data. With 3 slots, i = 4 is room row 1. The column headings are drawn with
// the first line, so they appear whenever j starts again at 0.
void PrintRoomAssignmentRow(platform::Canvas& dc, const PrintedTableMeasures& m, int j, int i, int firstColumn,
                            int columns) {
  const RoomAssignmentState& s = RoomAssignment();
  const int top = m.rowTop(j);
  if (j == 0) DrawPrintedTableHeadings(dc, m, firstColumn, columns);
  const platform::Rect label{m.leftMargin, top, m.labelRight(), top + m.lineHeight};
  const bool upper = i < s.unassignedSlots;
  const int roomRow = i - s.unassignedSlots;
  if (upper) {
    DrawPrintedTableText(dc, label, std::to_string(i + 1), platform::kTextLeft);
    // The last row of the upper grid closes its label column with a line, which separates the
    // numbered rows from the rooms.
    if (i + 1 == s.unassignedSlots) {
      const int below = top + m.rowHeight();
      services::DrawPrintLine(m.leftMargin, below, m.labelRight(), below);
    }
  } else {
    services::PrintJob& job = services::PrintEngine();
    job.colourKind = model::kRooms;
    job.fontCategory = model::kRooms + 1;
    const int room = s.roomOfRow[static_cast<std::size_t>(roomRow)];
    services::DrawPrintText(platform::Utf8From1252(print::GetElementAbbrevLevelCut(model::kRooms, room, kRoomLabelLength)),
                            label, platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  int left = m.labelRight();
  // The second condition stops a last page that has room for more columns than remain.
  for (int k = 0; k < columns && firstColumn + k < PrintedTableColumns(); ++k) {
    const int cell = CellOfColumn(firstColumn + k);
    // A cell is two and a half characters wide. Multiplying before dividing keeps the half: a
    // width of 7 gives 17, not 15. The next cell starts one unit further on.
    const int right = left + 5 * m.charWidth / 2;
    DrawClassCell(upper ? UnassignedAt(cell, i) : RoomValueAt(cell, roomRow), {left, top, right, top + m.lineHeight});
    left = right + 1;
  }
}

}  // namespace

// Goes through confirmation, title step, measuring and the job in turn, and any of the first three
// can end it without output. The grids are printed from the window's present matrices, so these
// must be filled beforehand.
void PrintRoomAssignment(platform::WindowHandle owner) {
  // The check is optional: without a handler printing goes on, and a handler that answers false
  // stops it.
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  const int rows = TotalRoomTableRows();
  if (rows < 1) return;
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(owner, kStrRoomPrintTitle, kRoomPrintBit) == 0) return;
  const int categories = RoomMoveOption(kPaintTeachers) ? kCategoriesWithTeachers : kCategoriesWithSubjects;
  PrintedTableMeasures m;
  // Set-up is repeated until the measures are ready and the table's rows fit. The fit is tried
  // only on ready measures, since m is filled by the set-up. The only way out without printing is
  // kEnd, which must still release the printer.
  for (;;) {
    const TableSetUp state = SetUpPrintedTable(owner, kRoomPrintKind, categories, m);
    if (state == TableSetUp::kReady && FitPrintedTableRows(m, rows)) break;
    if (state == TableSetUp::kEnd) {
      services::ReleasePrinter();
      return;
    }
  }
  RunPrintedTableJob(owner, services::LoadResString(kStrRoomPrintTitle), m, rows,
                     [&m](platform::Canvas& dc, int j, int i, int firstColumn, int columns) {
                       PrintRoomAssignmentRow(dc, m, j, i, firstColumn, columns);
                     });
  services::ReleasePrinter();
}

}  // namespace views
