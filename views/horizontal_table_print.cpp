#include "views/horizontal_table_print.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_canvas_text.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"
#include "ui/notifications.h"
#include "views/editor_grid_paint.h"
#include "views/editor_layout.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/horizontal_rows.h"
#include "views/string_ids.h"

namespace views {
namespace {

constexpr int kSelectionPurpose = 142;
constexpr int kStrSelectionTitle = 805;  // "Impresión de horarios de "
constexpr int kStrFirstTitle = 822;      // "Horarios de asignaturas" ...
constexpr int kStrOnlyWithClasses = 78;
constexpr int kStrNothingToPrint = 4246;
constexpr int kReportKind = 22;
constexpr int kReportBit = 1 << 22;

// The font categories the printer set-up offers: the general one and the
// kind's, with the teachers' for rooms and the subjects' for teachers.
int FontCategories(int kind) {
  int mask = 1 | 1 << (kind + 1);
  if (kind == model::kRooms) mask |= 1 << (model::kTeachers + 1);
  if (kind == model::kTeachers) mask |= 1 << (model::kSubjects + 1);
  return mask;
}

// A text in the colour and the font category of an element kind.
void DrawKindText(platform::Canvas& dc, platform::Rect box, const std::string& cp1252, int kind, unsigned align) {
  services::PrintJob& job = services::PrintEngine();
  job.colourKind = kind;
  job.fontCategory = kind + 1;
  services::DrawPrintTextOn(dc, platform::Utf8From1252(cp1252), box,
                            align | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

bool Chosen(int element) { return (model::ElementMarkArray()[element] & ui::kMarkChosen) != 0; }

// Whether some cell of the element's row holds a class.
bool TableHasClass(int kind, int element) {
  const int periods = model::PeriodsPerDay();
  for (int column = 0; column < PrintedTableColumns(); ++column) {
    const int cell = CellOfColumn(column);
    if (ElementCellValue(kind, element, cell / periods, cell % periods) > 0) return true;
  }
  return false;
}

// Keeps only the chosen elements with a class; their number.
int KeepChosenWithClasses(int kind) {
  std::uint8_t* marks = model::ElementMarkArray();
  int count = 0;
  for (int element = 0; element < model::ElementCountOfKind(kind); ++element) {
    const bool keep = Chosen(element) && TableHasClass(kind, element);
    marks[element] = static_cast<std::uint8_t>(marks[element] & ~ui::kMarkChosen);
    if (keep) {
      marks[element] |= ui::kMarkChosen;
      ++count;
    }
  }
  return count;
}

// The chosen elements in their display order.
std::vector<int> ChosenInOrder(int kind) {
  std::vector<int> elements;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (Chosen(element)) elements.push_back(element);
  }
  return elements;
}

// One round of the printer set-up, then the question whether only the
// elements with classes print.
TableSetUp SetUpPage(platform::WindowHandle owner, int kind, int& chosen, PrintedTableMeasures& m) {
  const TableSetUp state = SetUpPrintedTable(owner, kReportKind, FontCategories(kind), m);
  if (state != TableSetUp::kReady) return state;
  const int answer = services::AskYesNoCancelById(kStrOnlyWithClasses, services::kStyleQuestion | services::kStyleSecondDefault);
  if (answer == platform::kAnswerCancel) return TableSetUp::kEnd;
  if (answer == platform::kAnswerYes) chosen = KeepChosenWithClasses(kind);
  if (chosen < 1) {
    services::ShowNoticeById(kStrNothingToPrint);
    return TableSetUp::kEnd;
  }
  return FitPrintedTableRows(m, chosen) ? TableSetUp::kReady : TableSetUp::kAgain;
}

// A cell: a count, or the short label of the element a unit's cell names in
// that element's colour and font; nothing for marks and free cells.
void DrawTableCell(platform::Canvas& dc, platform::Rect box, int kind, int element, int value) {
  if (value <= 0) return;
  if (kind == model::kSubjects || HasNoOwnTimetable(kind, element)) {
    DrawPrintedTableText(dc, box, std::to_string(value), platform::kTextCentre);
    return;
  }
  const std::string text = UnitCellText(value, kind, element);
  if (!text.empty()) DrawKindText(dc, box, text, UnitCellLabel(value, kind, element).kind, platform::kTextCentre);
}

}  // namespace

void PrintHorizontalTableRow(platform::Canvas& dc, const PrintedTableMeasures& m, int row, int kind, int element,
                             int firstColumn, int columns) {
  // The timetables' rows sit an eighth of a line below the row's top.
  const int top = m.rowTop(row) + m.lineHeight / 8;
  if (row == 0) DrawPrintedTableHeadings(dc, m, firstColumn, columns);
  DrawKindText(dc, {m.leftMargin, top, m.labelRight(), top + m.lineHeight}, RowLabel(kind, element), kind, platform::kTextLeft);
  const int periods = model::PeriodsPerDay();
  int left = m.labelRight();
  for (int k = 0; k < columns && firstColumn + k < PrintedTableColumns(); ++k) {
    const int cell = CellOfColumn(firstColumn + k);
    const int right = left + 5 * m.charWidth / 2;
    DrawTableCell(dc, {left, top, right, top + m.lineHeight}, kind, element,
                  ElementCellValue(kind, element, cell / periods, cell % periods));
    left = right + 1;
  }
}

void PrintHorizontalTable(platform::WindowHandle owner) {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  const int kind = Editor().currentKind & 3;
  services::ShellState().dialogPurposeCode = kSelectionPurpose;
  int chosen = ui::RunHazSelImpresion1(owner, ui::kOfferAll, kind, kStrSelectionTitle | (kStrKindPlural + kind) << 16);
  if (chosen <= 0) return;
  chosen &= 0xFFFF;
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(owner, kStrFirstTitle + kind, kReportBit) == 0) return;
  PrintedTableMeasures m;
  for (;;) {
    const TableSetUp state = SetUpPage(owner, kind, chosen, m);
    if (state == TableSetUp::kReady) break;
    if (state == TableSetUp::kEnd) {
      services::ReleasePrinter();
      return;
    }
  }
  const std::vector<int> elements = ChosenInOrder(kind);
  RunPrintedTableJob(owner, services::LoadResString(kStrFirstTitle + kind), m, static_cast<int>(elements.size()),
                     [&](platform::Canvas& dc, int j, int i, int firstColumn, int columns) {
                       PrintHorizontalTableRow(dc, m, j, kind, elements[static_cast<std::size_t>(i)], firstColumn, columns);
                     });
  services::ReleasePrinter();
}

}  // namespace views
