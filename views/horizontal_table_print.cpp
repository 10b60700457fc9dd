#include "views/horizontal_table_print.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/print.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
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
constexpr int kStrFontTooLarge = 221;
constexpr int kStrWiderThanPage = 73;
constexpr int kStrOnlyWithClasses = 78;
constexpr int kStrNothingToPrint = 4246;
constexpr int kStrDay = 518;
constexpr int kStrPeriod = 519;
constexpr int kReportKind = 22;
constexpr int kReportBit = 1 << 22;
constexpr int kFontCategories = 1;
constexpr int kMinimumBodyLines = 20;
constexpr int kMinimumCharsPerLine = 40;
constexpr int kMarginMillimetres = 20;
constexpr int kColumnsGivenBack = 5;
constexpr std::size_t kDocumentNameLength = 32;

int TotalColumns() { return model::DayCount() * std::max(1, ShownPeriodCount()); }

bool Chosen(int element) { return (model::ElementMarkArray()[element] & ui::kMarkChosen) != 0; }

// Whether some cell of the element's row holds a class.
bool TableHasClass(int kind, int element) {
  const int periods = model::PeriodsPerDay();
  for (int column = 0; column < TotalColumns(); ++column) {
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

// The measures of the page just set up: false when the font leaves too few
// lines or characters.
bool MeasurePage(HorizontalTableMeasures& m) {
  const services::PrintJob& engine = services::PrintEngine();
  m.charWidth = std::max(1, engine.charWidth);
  m.lineHeight = engine.lineHeight;
  m.top = engine.headerHeight + engine.linePosition;  // below the page header and the title
  const int body = engine.bodyHeight - engine.linePosition;
  return kMinimumBodyLines * engine.lineHeight < body && engine.charsPerLine > kMinimumCharsPerLine;
}

// Columns per page and the left margin; pages side by side give back five
// columns for a margin of at least 20 millimetres.
void FitTableColumns(HorizontalTableMeasures& m) {
  const services::PrintJob& engine = services::PrintEngine();
  const int total = TotalColumns();
  const int labels = 7 * m.charWidth;
  const int marginLimit = engine.pageWidthMm > 0 ? engine.pageWidth * kMarginMillimetres / engine.pageWidthMm : 0;
  m.columnsPerPage = std::clamp((engine.pageWidth - labels) / m.columnWidth(), 1, total);
  m.leftMargin = engine.pageWidth - labels - m.columnWidth() * m.columnsPerPage;
  if (m.columnsPerPage < total && m.leftMargin < marginLimit && m.columnsPerPage > kColumnsGivenBack) {
    m.columnsPerPage -= kColumnsGivenBack;
    m.leftMargin = engine.pageWidth - labels - m.columnWidth() * m.columnsPerPage;
  }
  m.leftMargin = std::min(m.leftMargin < 1 ? 0 : m.leftMargin / 2, marginLimit);
}

enum class SetUp { kReady, kAgain, kEnd };

// One round of the printer set-up; kAgain after a refusal the user may mend
// in another set-up.
SetUp SetUpPage(platform::WindowHandle owner, int kind, int& chosen, HorizontalTableMeasures& m) {
  services::PrintJob& engine = services::PrintEngine();
  services::ReleasePrinter();
  engine.requiredCharsPerLine = (5 * FixedCharWidth() / 2 + 1) * TotalColumns() / std::max(1, FixedCharWidth());
  if (services::SetUpPrinter(owner, kReportKind, kFontCategories) == 0) return SetUp::kEnd;
  if (!MeasurePage(m)) {
    services::ShowErrorById(kStrFontTooLarge);
    return SetUp::kAgain;
  }
  m.lineHeight = m.lineHeight * 5 / 4;
  FitTableColumns(m);
  if (m.columnsPerPage < TotalColumns() && services::AskContinueById(kStrWiderThanPage, ' ') != platform::kAnswerYes) {
    return SetUp::kAgain;
  }
  const int answer = services::AskYesNoCancelById(kStrOnlyWithClasses, services::kStyleQuestion | services::kStyleSecondDefault);
  if (answer == platform::kAnswerCancel) return SetUp::kEnd;
  if (answer == platform::kAnswerYes) chosen = KeepChosenWithClasses(kind);
  if (chosen < 1) {
    services::ShowNoticeById(kStrNothingToPrint);
    return SetUp::kEnd;
  }
  m.rowsPerPage = std::min(chosen, (engine.pageHeight - m.top - 4 * m.lineHeight) / m.rowHeight());
  if (m.rowsPerPage > 0) return SetUp::kReady;
  services::ShowErrorById(kStrFontTooLarge);
  return SetUp::kAgain;
}

// The text of a cell (cp1252): a count, or the short label of the element a
// unit's cell names; empty for marks and free cells.
std::string TableCellText(int kind, int element, int value) {
  if (value <= 0) return {};
  if (kind == model::kSubjects || HasNoOwnTimetable(kind, element)) return std::to_string(value);
  return UnitCellText(value, kind, element);
}

void DrawInBox(platform::Canvas& dc, platform::Rect box, const std::string& text, unsigned align) {
  dc.DrawText(box, text, align | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// Prints the rows of one page from position; the next position to print.
int PrintPage(platform::Canvas& dc, const HorizontalTableMeasures& m, int kind, int position, int& firstColumn, int rows) {
  // The page header was drawn when the page started.
  const int count = model::ElementCountOfKind(kind);
  if (position >= count) return position;
  const int columns = std::min(m.columnsPerPage, TotalColumns() - firstColumn);
  services::DrawPrintGrid(m.leftMargin + 6 * m.charWidth - m.charWidth / 4, m.top + 2 * m.lineHeight - m.charWidth / 4,
                          m.columnWidth(), m.rowHeight(), columns, rows, services::kGridLines, -1, 0);
  int row = 0;
  int next = position;
  for (; next < count && row < rows; ++next) {
    const int element = model::ElementAtOrderPosition(kind, next);
    if (Chosen(element)) PrintHorizontalTableRow(dc, m, row++, kind, element, firstColumn, columns);
  }
  if (firstColumn + columns < TotalColumns()) {
    firstColumn += columns;
    return position;
  }
  firstColumn = 0;
  return next;
}

void RunPrintJob(platform::WindowHandle owner, const HorizontalTableMeasures& m, int kind, int chosen) {
  services::PrintJob& engine = services::PrintEngine();
  std::string name = services::LoadResString(kStrFirstTitle + kind);
  if (name.size() > kDocumentNameLength) name.resize(kDocumentNameLength);
  if (!services::StartPrintJob(owner, name)) return;
  int position = 0;
  int firstColumn = 0;
  int rows = m.rowsPerPage;
  int left = chosen;
  while (engine.page != nullptr) {
    const int next = PrintPage(*engine.page, m, kind, position, firstColumn, rows);
    if (firstColumn == 0) {
      left -= rows;
      rows = std::min(rows, left);
    }
    position = next;
    if (position >= model::ElementCountOfKind(kind) || left <= 0) {
      services::EndPrintPage(services::kFooterNumbered);
      break;
    }
    if (services::NewPrintPage(services::kFooterNumbered) != 0) break;
  }
  services::EndPrintJob(owner);
}

}  // namespace

void PrintHorizontalTableRow(platform::Canvas& dc, const HorizontalTableMeasures& m, int row, int kind, int element,
                             int firstColumn, int columns) {
  const int top = m.top + 2 * m.lineHeight + row * m.rowHeight() + m.lineHeight / 8;
  const int labelRight = m.leftMargin + 6 * m.charWidth;
  const int periodLine = m.top + m.lineHeight;
  if (row == 0) {
    DrawInBox(dc, {m.leftMargin, m.top, labelRight, periodLine}, services::LoadResString(kStrDay), platform::kTextLeft);
    DrawInBox(dc, {m.leftMargin, periodLine, labelRight, periodLine + m.lineHeight}, services::LoadResString(kStrPeriod),
              platform::kTextLeft);
  }
  DrawInBox(dc, {m.leftMargin, top, labelRight, top + m.lineHeight}, platform::Utf8From1252(RowLabel(kind, element)),
            platform::kTextLeft);
  const int periods = model::PeriodsPerDay();
  int left = labelRight;
  for (int k = 0; k < columns && firstColumn + k < TotalColumns(); ++k) {
    const int cell = CellOfColumn(firstColumn + k);
    const int day = cell / periods;
    const int period = cell % periods;
    const int right = left + 5 * m.charWidth / 2;
    const std::string text = TableCellText(kind, element, ElementCellValue(kind, element, day, period));
    DrawInBox(dc, {left, top, right, top + m.lineHeight}, platform::Utf8From1252(text), platform::kTextCentre);
    if (row == 0) {
      if (period == 0) DrawInBox(dc, {left, m.top, right, periodLine}, std::to_string(day + 1), platform::kTextCentre);
      const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
      DrawInBox(dc, {left, periodLine, right, periodLine + m.lineHeight}, platform::Utf8From1252(std::string(1, label)),
                platform::kTextCentre);
    }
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
  services::PrintJob& engine = services::PrintEngine();
  engine.requestFlags = 0;
  if (services::RunPrintTitleDialog(owner, kStrFirstTitle + kind, kReportBit) == 0) return;
  HorizontalTableMeasures m;
  for (;;) {
    const SetUp state = SetUpPage(owner, kind, chosen, m);
    if (state == SetUp::kReady) break;
    if (state == SetUp::kEnd || !services::OfferPrinterSetUpAgain(owner)) {
      services::ReleasePrinter();
      return;
    }
  }
  RunPrintJob(owner, m, kind, chosen);
  services::ReleasePrinter();
}

}  // namespace views
