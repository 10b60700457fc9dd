// The printed listings of groups, rooms and teachers: the command and the
// runner that gathers the elements, the options, the title and the printer
// before the pages.
#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "print/command_tables.h"
#include "print/dbase/dbf_outputs.h"
#include "print/grid_print_setup.h"
#include "print/html_output.h"
#include "print/listing_options_dialog.h"
#include "print/listing_pages.h"
#include "print/listing_settings.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace print {
namespace {

constexpr int kStrListingNoUnits = 262;
constexpr int kStrListingsOf = 12920;            // "Impresión de Listados de horarios de "
constexpr int kStrListingKindNames = 529;        // + kind: "Grupos" ...
constexpr int kStrFirstListingDocument = 12920;  // + kind: "List. horarios de grupos" ...
constexpr int kStrListingCellTooSmall = 12910;
constexpr int kListingCommandId = 1070;
// The element selection of the listings: the number of copies.
constexpr int kListingSelectionPurpose = 1;
constexpr int kListingReportKind = 19;
constexpr int kListingReportBit = 1 << 19;  // its colour and several-fonts choices
constexpr std::size_t kListingDocumentLimit = 31;
constexpr int kListingNameBlanks = 2;  // beside the name column

enum class ListingStep { kDone, kAgain };

// The cell width raised to every other kind's width, and the font
// categories of the kinds shown.
int PrepareListingWidths() {
  ListingValues& v = Listing();
  int mask = 1;
  for (int k = 0; k < 4; ++k) {
    const int width = v.widths[static_cast<std::size_t>(k)];
    if (k != v.kind) v.cell = std::max(v.cell, width);
    if (width != 0) mask |= 1 << (k + 1);
  }
  return mask;
}

// With an hour-type filter, the periods of none of its types are not chosen.
void DropPeriodsOfOtherHourTypes() {
  const int filter = model::Output().hourTypeFilter & model::kHourTypeBits;
  if (filter == 0) return;
  for (int period = 0; period < std::min(model::PeriodsPerDay(), kDayPeriodSlots); ++period) {
    if ((model::PeriodHourTypes(period) & filter) == 0) PrintMark(period) &= static_cast<std::uint8_t>(~kMarkPeriodPrinted);
  }
}

// The title, the printer and the page fit, then the pages.
ListingStep PrintListingOnPrinter(platform::WindowHandle owner, int categoryMask) {
  ListingValues& v = Listing();
  if (RunTitleStep(owner, 0, kListingReportBit) == 0) return ListingStep::kAgain;
  GridPrinterRequest request;
  request.reportKind = kListingReportKind;
  request.charsNeeded = v.widths[static_cast<std::size_t>(v.kind)] + (v.cell + 1) * v.shown + 1;
  request.lineWidth = v.LineWidth();
  request.categoryMask = categoryMask;
  request.keptSettings = &files::PrintOptionsRecord(ListingRecordIndex(v.kind, v.mode))[files::kReportSettingsByte];
  request.extraWidth = v.extraWidth;
  request.extraHeight = v.extraHeight;
  request.elementKind = v.kind;
  request.byDayAndPeriod = v.mode == kListingByDayAndPeriod;
  if (!SetUpGridPrinter(owner, request)) return ListingStep::kAgain;
  const int beside = v.widths[static_cast<std::size_t>(v.kind)] + kListingNameBlanks;
  const GridFit fit = FitGridAcrossPage(v.cell, v.shown, beside, v.perPage);
  if (fit != GridFit::kFits) return fit == GridFit::kAgain ? ListingStep::kAgain : ListingStep::kDone;
  services::PrintEngine().documentName =
      services::LoadResString(kStrFirstListingDocument + v.kind).substr(0, kListingDocumentLimit);
  PrintListingPages(owner);
  services::ReleasePrinter();
  return ListingStep::kDone;
}

// One pass from the option sheet on; kAgain when the sheet is to open again
// with the choices made.
ListingStep RunListingOnce(platform::WindowHandle owner, int& answer) {
  ListingValues& v = Listing();
  answer = RunListingOptionsSheet(owner);
  PrintState().dialogReentry = false;
  if (answer <= 0) return ListingStep::kDone;
  const int categoryMask = PrepareListingWidths();
  model::Output().level63Kinds = CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
  DropPeriodsOfOtherHourTypes();
  if (v.cell < 2) {
    services::ShowErrorById(kStrListingCellTooSmall);
    return ListingStep::kDone;
  }
  if (CountElementsWithClasses(v.kind) <= 0) return ListingStep::kDone;
  BuildDayPeriodOutputFlags();
  if (v.kind != model::kGroups) PrintMark(0) &= static_cast<std::uint8_t>(~(kMarkChoosable | kMarkOutput));
  const PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  if (flags.chosenDays == 0 || flags.chosenPeriods == 0) return ListingStep::kDone;
  CountListingTables();
  if (PrintState().outputTarget == kOutputHtml) {
    RunHtmlOutputWithRecordColours(owner, kHtmlListingsKind, {}, {ListingRecordIndex(Listing().kind, Listing().mode)});
    return ListingStep::kDone;
  }
  if (PrintState().outputTarget == kOutputDbf) {
    WriteListingsAsDbf(owner);
    return ListingStep::kDone;
  }
  if (PrintState().outputTarget != kOutputPrinter) return ListingStep::kDone;
  return PrintListingOnPrinter(owner, categoryMask);
}

}  // namespace

int RunListingPrint(platform::WindowHandle owner, int kind) {
  if (kind < model::kGroups || kind > model::kTeachers) return 0;
  if (model::UnitCount() <= 0) {
    services::ShowErrorById(kStrListingNoUnits);
    return 0;
  }
  TimetablePrintState& state = PrintState();
  state.elementKind = kind;
  state.freeTimetable = false;
  state.commandId = kListingCommandId;
  Listing().kind = kind;
  Listing().mode = LastListingMode();
  const int offer = kind == model::kGroups ? ui::kOfferAll : ui::kOfferAllButNone;
  services::ShellState().dialogPurposeCode = kListingSelectionPurpose;
  int answer = ui::RunHazSelImpresion1(owner, offer, kind, kStrListingsOf | ((kStrListingKindNames + kind) << 16));
  if (answer >= 1) {
    services::PrintEngine().copies = ui::ElementSelection().copies;
    state.dialogReentry = false;
    while (RunListingOnce(owner, answer) == ListingStep::kAgain) state.dialogReentry = true;
  }
  state.commandId = 0;
  return answer;
}

void PrintListingsCommand(platform::WindowHandle owner, int kind, int mode) {
  LastListingMode() = mode;
  LastCommandKind() = kListingPrintCommand;
  if (model::BuildBaseTables(true, 0) != 0) return;
  RunListingPrint(owner, kind);
  ReleaseCommandTables();
}

}  // namespace print
