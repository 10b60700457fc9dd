// "Imprimir listado..." and "Imprimir listado selección...": the listed
// substitutions as blocks of six-character columns, each row laid out as the
// list pane lays out its cells; the sectioned form steps the last criteria as
// "Siguiente" does and prints a section for each selection that lists
// something.
#include "substitutions/substitution_prints.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "print/output_texts.h"
#include "services/dialog_centring.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions_window.h"

namespace substitutions {
namespace {

using platform::WindowHandle;

constexpr int kStrListingTitle = 4577;        // "Listado de sustituciones"
constexpr int kStrNoSubstitutions = 4578;     // "No hay sustituciones"
constexpr int kStrListingDocument = 568;      // "Sustituciones"
constexpr int kStrListedCount = 4603;         // "TS:"
constexpr int kListingReportKind = 0;
constexpr int kListingCharsPerLine = 60;
constexpr int kListingLines = 21;             // more than 20 below the lowered body bottom
constexpr int kListingFewestChars = 31;       // more than 30
constexpr int kSectionsFewestChars = 51;      // more than 50
constexpr int kListingFontCategories = 31;
constexpr int kListingColumnChars = 6;
constexpr int kListingHelpCommand = 1168;
constexpr int kListingCellChars = 5;
constexpr char kListingWeekdayLetters[] = "LMXJVSD";
constexpr int kSectionConditionsEdit = 201;
constexpr int kSectionConditionsUpDown = 202;

services::PrintJob& Job() { return services::PrintEngine(); }

// Where the next field of a listing goes: its column on the current line.
struct ListingGrid {
  int column = 0;
  int columnsPerLine = 1;
};

// A full line goes on to the next one, and to a new page at the body's
// bottom; the record number starts a line at column 0, a continued record
// at column 1. False when the job must stop.
bool MakeRoomForField(ListingGrid& grid, bool recordNumber) {
  services::PrintJob& job = Job();
  if (grid.column < grid.columnsPerLine) return true;
  job.linePosition += job.lineHeight;
  if (job.linePosition + job.lineHeight > job.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) {
    return false;
  }
  grid.column = recordNumber ? 0 : 1;
  return true;
}

void DrawListingText(const ListingGrid& grid, const std::string& text, int colourKind, int shiftChars, int columns) {
  services::PrintJob& job = Job();
  const int columnWidth = kListingColumnChars * job.charWidth;
  const int left = job.leftMargin + grid.column * columnWidth;
  const int top = job.headerHeight + job.linePosition;
  job.colourKind = colourKind;
  services::DrawPrintText(text, {left + shiftChars * job.charWidth, top, left + columns * columnWidth, top + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// "dd-mm-yy": the list pane's day and month (00-00 for a year not above
// 1600), then the year's last two digits.
std::string ListingDate(const SubstitutionCell& cell) {
  const int year = static_cast<int>((cell.date >> 16) & 0xFFF) % 100;
  return SubstitutionCellText(cell) + (year < 10 ? "-0" : "-") + std::to_string(year);
}

// The weekday letter and, two characters on and over the next column too,
// the date.
void DrawListingDate(ListingGrid& grid, const SubstitutionCell& cell) {
  const int weekday = model::WeekdayOfDate(cell.date) & 7;
  if (weekday < 7) DrawListingText(grid, std::string(1, kListingWeekdayLetters[weekday]), services::kPlainColourKind, 0, 1);
  DrawListingText(grid, ListingDate(cell), services::kPlainColourKind, 2, 2);
  grid.column += 2;
}

// The row of the listed substitution at the list position: its number, then
// its cells as the list pane shows them. The position after it, or -1 when
// the job must stop.
int PrintSubstitutionRow(int position, ListingGrid& grid) {
  const int record = SubstitutionAt(position);
  grid.column = position == 0 ? 0 : grid.columnsPerLine;
  if (!MakeRoomForField(grid, true)) return -1;
  DrawListingText(grid, std::to_string(record), services::kPlainColourKind, 0, 1);
  ++grid.column;
  for (int column = 0;; ++column) {
    const SubstitutionCell cell = SubstitutionCellAt(record, column);
    if (cell.kind == kCellNone) break;
    if (!MakeRoomForField(grid, false)) return -1;
    if (cell.kind == kCellDate) {
      DrawListingDate(grid, cell);
      continue;
    }
    const int kind = SubstitutionCellElementKind(cell);
    std::string text = services::FirstCodePoints(SubstitutionCellText(cell), kListingCellChars);
    print::TrimTrailingBlanks(text);
    DrawListingText(grid, text, kind >= 0 ? kind : services::kPlainColourKind, 0, 1);
    ++grid.column;
  }
  return position + 1;
}

ListingGrid NewListingGrid() { return {0, std::max(Job().charsPerLine / kListingColumnChars, 1)}; }

// Every listed row; false when the job must stop.
bool PrintListedRows(ListingGrid& grid) {
  for (int position = 0; position < SubstitutionListLength();) {
    position = PrintSubstitutionRow(position, grid);
    if (position < 0) return false;
  }
  return true;
}

// The title dialog and the printer, set up until the page holds more than
// 20 lines (two lines above the bottom left free) of the characters asked.
bool SetUpListingPrinter(WindowHandle owner, int fewestChars) {
  services::PrintJob& job = Job();
  job.preview = 0;
  if (services::RunPrintTitleDialog(owner, kStrListingTitle, 1) == 0) return false;
  if (!services::SetUpPrinterFor(owner, kListingReportKind, kListingCharsPerLine, kListingLines, fewestChars,
                                 kListingFontCategories)) {
    return false;
  }
  job.bodyHeight -= 2 * job.lineHeight;
  return true;
}

template <typename Print>
void RunListingPrint(WindowHandle owner, int fewestChars, Print print) {
  services::ShellState().currentCommandId = kListingHelpCommand;
  if (SetUpListingPrinter(owner, fewestChars)) {
    print();
    services::ReleasePrinter();
  }
  services::ShellState().currentCommandId = 0;
}

void RunSubstitutionListingJob(WindowHandle owner) {
  if (!services::StartPrintJob(owner, services::LoadResString(kStrListingDocument))) return;
  ListingGrid grid = NewListingGrid();
  if (PrintListedRows(grid)) services::EndPrintPage(services::kFooterNumbered);
  services::EndPrintJob(owner);
}

// ---- The sections.

using CriteriaValues = std::array<std::int32_t, model::kCriterionSlots>;

CriteriaValues ActiveValues() {
  CriteriaValues values{};
  for (int slot = 0; slot < model::kCriterionSlots; ++slot) {
    values[static_cast<std::size_t>(slot)] = model::CriterionValue(SubstitutionList().active.data(), slot);
  }
  return values;
}

void SetActiveValues(const CriteriaValues& values) {
  for (int slot = 0; slot < model::kCriterionSlots; ++slot) {
    model::SetCriterionValue(SubstitutionList().active.data(), slot, values[static_cast<std::size_t>(slot)]);
  }
}

bool RoomForLines(int lines) {
  services::PrintJob& job = Job();
  if (job.linePosition + lines * job.lineHeight <= job.bodyHeight) return true;
  return services::NewPrintPage(services::kFooterNumbered) == 0;
}

// "Sustituciones" and the criteria in the title font, on the page where the
// heading and a row fit.
bool PrintSectionHeading() {
  if (!RoomForLines(3)) return false;
  services::PrintJob& job = Job();
  const int top = job.headerHeight + job.linePosition;
  job.fontCategory = services::kCategoryTitle;
  services::DrawPrintText(services::LoadResString(kStrListingDocument) + DescribeSubstitutionSelection(SubstitutionList().active.data()),
                          {job.leftMargin, top, job.pageWidth, top + job.lineHeight * 3 / 2},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  job.linePosition += 2 * job.lineHeight;
  return true;
}

bool PrintSectionCount() {
  if (!RoomForLines(1)) return false;
  services::PrintJob& job = Job();
  const int top = job.headerHeight + job.linePosition;
  services::DrawPrintText(services::LoadResString(kStrListedCount) + std::to_string(SubstitutionListLength()),
                          {job.leftMargin, top, job.leftMargin + 20 * job.charWidth, top + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  job.linePosition += 2 * job.lineHeight;
  return true;
}

// The first date from `from` on that some record has, or the date the
// sections started from; nothing past them all.
std::optional<std::int32_t> NextSectionDate(std::int32_t from, std::int32_t saved) {
  std::optional<std::int32_t> next;
  if (saved >= from) next = saved;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const auto date = static_cast<std::int32_t>(model::DateWithoutWeekday(model::RecordDate(model::GetSubstitutionRecord(n))));
    if (date >= from && (!next || date < *next)) next = date;
  }
  return next;
}

// "Siguiente" once. A date stepped as the last criterion goes straight to
// the next date that some record has (or back to the date the sections
// started from): the days between list nothing. Past the last one it turns
// over as a stepped date does, carrying to the criterion before it.
int StepSection(const CriteriaValues& saved) {
  std::uint8_t* state = SubstitutionList().active.data();
  int stepped = StepSubstitutionCriteria('+');
  const int last = model::CountCriteria(state) - 1;
  if (stepped == 0 || model::CriterionCode(state, last) != kSelectDate) return stepped;
  const std::int32_t savedDate = saved[static_cast<std::size_t>(last)];
  std::optional<std::int32_t> next = NextSectionDate(model::CriterionValue(state, last), savedDate);
  if (!next) {
    constexpr std::int32_t kLastDate = 4095 << 16 | 11 << 8 | 30;
    model::SetCriterionValue(state, last, kLastDate);
    stepped = StepSubstitutionCriteria('+');
    next = NextSectionDate(model::CriterionValue(state, last), savedDate);
  }
  model::SetCriterionValue(state, last, next.value_or(savedDate));
  return stepped;
}

// The next selection that lists something; false when the criteria to vary
// have turned over (or a stop was asked).
bool StepToNextSection(int conditions, const CriteriaValues& saved) {
  do {
    if (services::ShellState().stopFlag != 0 || services::PollPrintCancel() != 0) return false;
    const int stepped = StepSection(saved);
    if (stepped == 0 || stepped > conditions || ActiveValues() == saved) return false;
    if (RebuildSubstitutionSelection() == nullptr) return false;
  } while (SubstitutionListLength() == 0);
  return true;
}

void RunSubstitutionSectionsJob(WindowHandle owner, int conditions) {
  const CriteriaValues saved = ActiveValues();
  if (services::StartPrintJob(owner, services::LoadResString(kStrListingDocument))) {
    bool printing = SubstitutionListLength() > 0 || StepToNextSection(conditions, saved);
    bool whole = true;
    while (printing) {
      ListingGrid grid = NewListingGrid();
      whole = PrintSectionHeading() && PrintListedRows(grid);
      if (whole) {
        Job().linePosition += Job().lineHeight;
        whole = PrintSectionCount();
      }
      printing = whole && StepToNextSection(conditions, saved);
    }
    if (whole) services::EndPrintPage(services::kFooterNumbered);
    services::EndPrintJob(owner);
  }
  SetActiveValues(saved);
}

// ---- PideImpSus.

std::intptr_t OnCreateSectionConditions(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const int used = model::CountCriteria(SubstitutionList().active.data());
  platform::SetEditLimit(platform::DialogItem(dialog, kSectionConditionsEdit), 1);
  platform::SetUpDownRange(platform::DialogItem(dialog, kSectionConditionsUpDown), 1, used);
  platform::SetItemInt(dialog, kSectionConditionsEdit, used);
  return 1;
}

std::intptr_t PideImpSusDlgProc(const platform::Message& m) {
  if (m.id == platform::Msg::Create) return OnCreateSectionConditions(m.window);
  if (m.id != platform::Msg::Command) return 0;
  if (m.commandId == 1) {
    const int used = model::CountCriteria(SubstitutionList().active.data());
    platform::EndDialog(m.window, std::clamp(platform::ItemInt(m.window, kSectionConditionsEdit), 1, std::max(used, 1)));
  } else if (m.commandId == 2) {
    platform::EndDialog(m.window, 0);
  }
  return 1;
}

}  // namespace

void PrintSubstitutionListing(WindowHandle owner) {
  if (SubstitutionListLength() == 0) {
    services::ShowErrorById(kStrNoSubstitutions);
    return;
  }
  RunListingPrint(owner, kListingFewestChars, [owner] { RunSubstitutionListingJob(owner); });
}

void PrintSubstitutionListingBySelection(WindowHandle owner, int conditions) {
  RunListingPrint(owner, kSectionsFewestChars, [owner, conditions] { RunSubstitutionSectionsJob(owner, conditions); });
}

int AskSectionConditions(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("PideImpSus", owner, PideImpSusDlgProc);
  return result == platform::kDialogFailed ? 0 : result;
}

}  // namespace substitutions
