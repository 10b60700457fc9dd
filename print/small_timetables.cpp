// The small timetables of groups, rooms or teachers, many to a page: a sheet
// of C timetables across and R down in display order, printed a page-sized
// window at a time (left to right, then down); each timetable a small grid
// of the chosen days and periods whose cells hold only abbreviations and a
// digit for what does not fit.
#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/command_tables.h"
#include "print/html_output.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/small_timetable_cells.h"
#include "print/small_timetable_settings.h"
#include "print/timetable_option_choices.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_fonts.h"
#include "services/print_names.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace print {
namespace {

constexpr int kSmallCommand = 1030;
// The element selection of the small timetables: the number of copies.
constexpr int kSmallSelectionPurpose = 2;
constexpr int kSmallReportKind = 20;
constexpr int kSmallReportBit = 1 << kSmallReportKind;
constexpr int kStrSmallNoUnits = 262;
constexpr int kStrSmallFontTooLarge = 221;
constexpr int kStrSmallPrintOf = 804;   // "Impresión de "
constexpr int kStrSmallTimetable = 820; // "Horario pequeño"
constexpr int kStrFirstSmallTitle = 822;  // + kind: "Horarios de grupos" ...
constexpr int kSmallCategoriesGroups = 0x17;
constexpr int kSmallCategoriesOthers = 0x1F;
constexpr int kCellChars = 8;
constexpr int kSecondColumnChars = 3;
constexpr int kCountChars = 2;  // "+n"
constexpr int kTutorBoxChars = 9;

// A timetable's size: (days x 8 + 3) characters across; the lines it takes
// down (one more than it draws).
int SmallWidthChars() { return PrintState().dayPeriods.chosenDays * kCellChars + 3; }
int SmallHeightLines() { return (PrintState().dayPeriods.chosenPeriods + 1) * 5 / 2 + 2; }

struct SmallSheetWindow {
  int firstColumn = 0;
  int firstRow = 0;
};

// Where a page's timetables go and which part of the sheet it shows.
struct SmallPage {
  int kind = 0;
  int across = 0;  // c': timetables across a page
  int down = 0;    // r': down a page
  SmallSheetWindow window;
  std::vector<int> days;
  std::vector<int> periods;
};

void DrawSmallText(const std::string& cp1252, int x, int y, int chars, int kind, unsigned align) {
  services::PrintJob& job = services::PrintEngine();
  if (kind >= 0) {
    job.colourKind = kind;
    job.fontCategory = kind + 1;
  }
  services::DrawPrintText(platform::Utf8From1252(cp1252), {x, y, x + chars * job.charWidth, y + job.lineHeight},
                          align | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextNoClip);
}

// "T:" and the first related element of the other kind.
void DrawSmallTutor(int kind, int element, int x, int y) {
  const int partner = FirstSmallTutorPartner(kind, element);
  if (partner < 0) return;
  const int other = kind == model::kGroups ? model::kTeachers : model::kGroups;
  const int cw = services::PrintEngine().charWidth;
  DrawSmallText("T:", x, y, 2, -1, platform::kTextLeft);
  DrawSmallText(SmallAbbreviation(other, partner, kSmallAbbreviationChars), x + 2 * cw, y, kSmallAbbreviationChars, other,
                platform::kTextLeft);
}

// A name of a cell's second line that ends before the right: drawn whole,
// narrower when it would reach it.
void DrawSmallTextBefore(const std::string& cp1252, int x, int right, int y, int kind) {
  services::PrintJob& job = services::PrintEngine();
  job.colourKind = kind;
  job.fontCategory = kind + 1;
  services::DrawPrintTextWhole(platform::Utf8From1252(cp1252), {x, y, std::max(right, x + 1), y + job.lineHeight},
                               platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextNoClip);
}

// The cell's two lines, kept inside the cell; the number of further
// classes or groups stands at the cell's right, and the name before it ends
// a space before it as drawn (narrowed when need be), so that "1ºBAC+5" is
// not read as "1ºBAG+5". A subject ends a third of a character before the
// name beside it, so that the two cannot be read as one name ("MA" and
// "AU1", not "MAAU1").
void DrawSmallCell(const SmallCellLines& lines, int left, int top) {
  const services::PrintJob& job = services::PrintEngine();
  const int cw = job.charWidth;
  const int x = left + 3 * cw / 4;
  const int y1 = top + job.lineHeight / 2;
  const int y2 = y1 + job.lineHeight;
  const int subjectRight = x + kSecondColumnChars * cw - cw / 3;
  int lineRight = left + kCellChars * cw - cw / 4;
  DrawSmallTextBefore(lines.subject1, x, subjectRight, y1, model::kSubjects);
  DrawSmallTextBefore(lines.other1, x + kSecondColumnChars * cw, lineRight, y1, lines.otherKind1);
  if (lines.digit > 0) {
    const std::string count = FurtherCountText(lines.digit);
    DrawSmallText(count, lineRight - kCountChars * cw, y2, kCountChars, -1, platform::kTextRight);
    lineRight -= services::PrintTextWidth(count, services::kCategoryGeneral) + services::PrintTextWidth(" ", services::kCategoryGeneral);
  }
  if (!lines.group.empty()) {
    DrawSmallTextBefore(lines.group, x, lineRight, y2, model::kGroups);
  } else {
    DrawSmallTextBefore(lines.subject2, x, subjectRight, y2, model::kSubjects);
    DrawSmallTextBefore(lines.other2, x + kSecondColumnChars * cw, lineRight, y2, lines.otherKind2);
  }
}

// One small timetable with its top left corner at (x, y).
void DrawSmallTimetable(const SmallPage& page, int element, int x, int y) {
  const services::PrintJob& job = services::PrintEngine();
  const int cw = job.charWidth;
  const int lh = job.lineHeight;
  const int cellWidth = kCellChars * cw;
  const int cellHeight = 5 * lh / 2;
  const int days = static_cast<int>(page.days.size());
  const int periods = static_cast<int>(page.periods.size());
  services::DrawPrintGrid(x + cw, y + lh, cellWidth, cellHeight, days, periods, model::ParameterWord(model::kPrintGridStyleOffset),
                          page.periods.front(), model::ParameterWord(model::kFirstAfternoonOffset));
  const int width = SmallWidthChars();
  DrawSmallText(SmallAbbreviation(page.kind, element, kSmallAbbreviationChars), x, y, width, page.kind, platform::kTextCentre);
  if (page.kind != model::kRooms && days >= kSmallFewestDaysForTutor) {
    DrawSmallTutor(page.kind, element, x + (width - 1 - kTutorBoxChars) * cw, y);
  }
  const int gridBottom = y + lh + periods * cellHeight;
  for (int d = 0; d < days; ++d) {
    DrawSmallText(std::string(1, static_cast<char>('1' + page.days[static_cast<std::size_t>(d)])), x + cw + d * cellWidth,
                  gridBottom + lh / 2, kCellChars, -1, platform::kTextCentre);
  }
  const model::WorkingTimetable& w = model::Working();
  for (int p = 0; p < periods; ++p) {
    const int period = page.periods[static_cast<std::size_t>(p)];
    const int rowTop = y + lh + p * cellHeight;
    // The period's letter stands beside the cells' second line, half a
    // character clear of the grid's frame.
    DrawSmallText(std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period])), x - cw / 2,
                  y + (p + 1) * cellHeight, 1, -1, platform::kTextRight);
    for (int d = 0; d < days; ++d) {
      const int cell = page.days[static_cast<std::size_t>(d)] * model::PeriodsPerDay() + period;
      const int unit = model::TableValue(w.base.matrix[static_cast<std::size_t>(page.kind)], element * w.cellsPerWeek + cell);
      if (unit <= 0 || model::UnitHasElementForOutput(page.kind, element, unit) == 0) continue;
      const SmallCellLines lines = SmallCellLinesOf(page.kind, element, unit);
      DrawSmallCell(lines, x + cw + d * cellWidth, rowTop);
    }
  }
}

// The page's window of the sheet from the position on; the position where
// the next page goes on.
int PrintSmallTimetablePage(SmallPage& page, int position) {
  const services::PrintJob& job = services::PrintEngine();
  const SmallTimetableSheet& sheet = SmallSheet();
  const int count = model::ElementCountOfKind(page.kind);
  const int widthUnits = SmallWidthChars() * job.charWidth;
  const int rowStep = (PrintState().dayPeriods.chosenPeriods + 1) * 5 * job.lineHeight / 2 + job.lineHeight;
  int remembered = -1;
  for (int j = page.window.firstRow; j < page.window.firstRow + page.down && j < sheet.down; ++j) {
    for (int k = j == page.window.firstRow ? page.window.firstColumn : 0; k < sheet.across; ++k) {
      position = NextSmallTimetableElement(page.kind, position);
      if (position >= count) break;
      if (k >= page.window.firstColumn + page.across) {
        if (remembered < 0) remembered = position;
      } else if (k >= page.window.firstColumn) {
        DrawSmallTimetable(page, model::ElementAtOrderPosition(page.kind, position),
                           job.leftMargin + (k - page.window.firstColumn) * widthUnits,
                           job.headerHeight + job.linePosition + (j - page.window.firstRow) * rowStep);
      }
      ++position;
    }
  }
  page.window.firstColumn += page.across;
  if (page.window.firstColumn >= sheet.across) {
    page.window.firstColumn = 0;
    page.window.firstRow += page.down;
    if (page.window.firstRow >= sheet.down) page.window.firstRow = 0;
  }
  return remembered >= 0 ? remembered : position;
}

void PrintSmallTimetableJob(platform::WindowHandle owner, SmallPage& page, int copies) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  const int count = model::ElementCountOfKind(page.kind);
  bool going = true;
  for (int copy = 0; going && copy < copies; ++copy) {
    job.pageCounter = 0;
    page.window = {};
    for (int position = NextSmallTimetableElement(page.kind, 0); going && position < count; position = NextSmallTimetableElement(page.kind, position)) {
      going = job.page != nullptr || services::StartPrintPage(job.pageCounter == 0 ? 1 : 0);
      if (!going) break;
      position = PrintSmallTimetablePage(page, position);
      going = services::EndPrintPage(services::kFooterNumbered) == 0;
    }
    if (job.preview != 0) break;
  }
  services::EndPrintJob(owner);
}

enum class SmallStep { kPrinted, kAgain, kEnd };

// The printer, the font and the page; kAgain when the font is too large.
SmallStep SetUpSmallPage(platform::WindowHandle owner, SmallPage& page) {
  services::PrintJob& job = services::PrintEngine();
  const int kind = page.kind;
  job.requiredCharsPerLine = SmallWidthChars() * SmallSheet().across;
  std::uint8_t& settings = services::ReportKindSettings(kSmallReportKind);
  if (job.severalFonts == 0 && SmallTimetableByte(kind, kSmallReportSettings) != 0) settings = SmallTimetableByte(kind, kSmallReportSettings);
  const int categories = kind == model::kGroups ? kSmallCategoriesGroups : kSmallCategoriesOthers;
  if (services::SetUpPrinter(owner, kSmallReportKind, categories) == 0) return SmallStep::kEnd;
  services::ApplyExtraWidthHeight(SmallTimetableByte(kind, kSmallExtraWidth), SmallTimetableByte(kind, kSmallExtraHeight));
  const int widthUnits = SmallWidthChars() * job.charWidth;
  page.across = widthUnits > 0 ? job.pageWidth / widthUnits : 0;
  job.leftMargin = std::clamp((job.pageWidth - page.across * widthUnits) / 2, 0, services::PixelsOf20Mm(job));
  // The body ends two lines above the page's foot, where the page number goes.
  page.down = (job.bodyHeight - job.linePosition) / std::max(SmallHeightLines() * job.lineHeight, 1);
  if (page.across < 1 || page.down < 1) {
    services::ShowErrorById(kStrSmallFontTooLarge);
    services::ReleasePrinter();
    return SmallStep::kAgain;
  }
  if ((page.across != SmallSheet().across || page.down != SmallSheet().down) &&
      RunEligeImprePeque1(owner, page.across, page.down) == 0) {
    services::ReleasePrinter();
    return SmallStep::kEnd;
  }
  SmallTimetableByte(kind, kSmallAcross) = static_cast<std::uint8_t>(SmallSheet().across);
  SmallTimetableByte(kind, kSmallDown) = static_cast<std::uint8_t>(SmallSheet().down);
  if (job.severalFonts == 0) SmallTimetableByte(kind, kSmallReportSettings) = settings;
  page.across = std::min(page.across, SmallSheet().across);
  page.down = std::min(page.down, SmallSheet().down);
  return SmallStep::kPrinted;
}

// One round of the command: the dialogs and the pages; kAgain when the font
// was too large and the whole command starts again.
SmallStep RunSmallTimetableRound(platform::WindowHandle owner, int kind, int mode) {
  TimetablePrintState& state = PrintState();
  state.commandId = kSmallCommand;
  state.elementKind = kind;
  state.freeTimetable = false;
  if (mode >= 0) {
    if (kind == model::kRooms) model::MarkOrdinaryRooms();
    const int offer = kind == model::kRooms ? ui::kKeepMarks : ui::kOfferAllButNone;
    services::ShellState().dialogPurposeCode = kSmallSelectionPurpose;
    if (ui::RunHazSelImpresion1(owner, offer, kind, kStrSmallPrintOf | (kStrSmallTimetable << 16)) < 0) return SmallStep::kEnd;
  }
  const int chosen = RunEligeImprePeque(owner, kind);
  state.dialogReentry = false;
  BuildDayPeriodOutputFlags();
  if (chosen <= 0 || state.dayPeriods.chosenDays == 0 || state.dayPeriods.chosenPeriods == 0) return SmallStep::kEnd;
  state.optionBytes = {};
  state.optionBytes[kOptOnlyWithClasses] = SmallOnlyWithClassesByte(kind);
  model::Output().level63Kinds = CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
  if (CountElementsWithClasses(kind) <= 0) return SmallStep::kEnd;
  if (state.outputTarget == kOutputHtml) {
    RunHtmlOutputWithRecordColours(owner, kHtmlSmallTimetablesKind, services::PrintTitleOfCode(kStrFirstSmallTitle + kind, false),
                                   {files::kSmallTimetableRecord});
    return SmallStep::kPrinted;
  }
  if (RunTitleStep(owner, kStrFirstSmallTitle + kind, kSmallReportBit) == 0) return SmallStep::kEnd;
  SmallPage page;
  page.kind = kind;
  page.days = ChosenSmallDays();
  page.periods = ChosenSmallPeriods();
  const SmallStep step = SetUpSmallPage(owner, page);
  if (step != SmallStep::kPrinted) return step;
  services::PrintJob& job = services::PrintEngine();
  job.documentName = services::LoadResString(kStrSmallTimetable);
  const bool defaults = (job.requestFlags & services::kRequestDefaults) != 0;
  const int copies = defaults ? job.copies : mode >= 0 ? ui::ElementSelection().copies : 1;
  PrintSmallTimetableJob(owner, page, std::max(copies, 1));
  services::ReleasePrinter();
  return SmallStep::kPrinted;
}

}  // namespace

void RunSmallTimetablePrint(platform::WindowHandle owner, int kind, int mode) {
  if (model::UnitCount() <= 0) {
    services::ShowErrorById(kStrSmallNoUnits);
    return;
  }
  while (RunSmallTimetableRound(owner, kind, mode) == SmallStep::kAgain) {
  }
  PrintState().commandId = 0;
}

void PrintSmallTimetablesCommand(platform::WindowHandle owner, int kind) {
  LastCommandKind() = kSmallTimetablesCommand;
  if (model::BuildPlacementTables(2, 0) != 0) return;
  RunSmallTimetablePrint(owner, kind, 0);
  ReleaseCommandTables();
}

}  // namespace print
