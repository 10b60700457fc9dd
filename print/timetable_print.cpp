// The timetable prints of subjects, groups, rooms and teachers and the free
// timetables: the command, and the runner that gathers the elements, the
// options, the title and the printer before the pages.
#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "print/command_tables.h"
#include "print/dbase/dbf_outputs.h"
#include "print/grid_print_setup.h"
#include "print/html/html_timetables.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/timetable_geometry.h"
#include "print/timetable_option_choices.h"
#include "print/timetable_options_dialog.h"
#include "print/timetable_page_run.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_fonts.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/data_warnings.h"
#include "ui/element_selection.h"

namespace print {
namespace {

constexpr int kStrNoUnits = 262;
constexpr int kStrPrintOf = 804;               // "Impresión de "
constexpr int kStrPrintTimetablesOf = 805;     // "Impresión de horarios de "
constexpr int kStrFirstKindPlural = 529;       // "Asignaturas" ...
constexpr int kStrFirstFreeKind = 830;         // + kind: "Grupos libres" ...
constexpr int kStrFirstDocument = 822;         // "Horarios de asignaturas" ...
constexpr int kStrCellWidthTooSmall = 12910;
constexpr int kTimetableReportKind = 18;
constexpr int kFreeReportKind = 17;
// The bit at position kTimetableReportKind (18).
constexpr int kTimetableReportBit = 1 << 18;
constexpr int kSingleGroupsWarningOffset = 44;  // ParameterBlock word 22
constexpr std::size_t kDocumentNameLimit = 31;
// The element selection of the timetables: the number of copies.
constexpr int kTimetableSelectionPurpose = 0;

int TitleCode(int kind, bool free) {
  // The low half holds the opening words and the high half the kind's name: for kind 2, a normal
  // timetable joins 805 with 531 and a free one 804 with 832.
  return free ? kStrPrintOf | ((kStrFirstFreeKind + kind) << 16) : kStrPrintTimetablesOf | ((kStrFirstKindPlural + kind) << 16);
}

// Mode n: only element n prints; every element is offered.
void MarkOnlyElement(int kind, int element) {
  std::uint8_t* marks = model::ElementMarkArray();
  // Overwrites the marks of every element, so an earlier selection is lost. An element outside the
  // kind's range leaves nothing marked for output.
  std::fill(marks, marks + model::kElementMarkArraySize, kMarkChoosable);
  if (element >= 0 && element < model::ElementCountOfKind(kind)) marks[element] = kMarkChoosable | kMarkOutput;
}

bool ChooseElements(platform::WindowHandle owner, int kind, bool free, int mode) {
  // kChooseTimetables asks the user, a mode of 0 or more marks that single element, and another
  // negative mode keeps the marks as they are.
  if (mode == kChooseTimetables) {
    // The warning is given only when the parameter is set, and a negative answer cancels the print
    // before the selection opens.
    if (model::ParameterWord(kSingleGroupsWarningOffset) != 0 && ui::WarnSingleGroupsWithGaps() < 0) return false;
    // Free timetables of kinds other than groups use the offer without \"none\"; PrintWithChoices
    // also clears the output mark of element 0 for them.
    const int offer = free && kind != model::kGroups ? ui::kOfferAllButNone : ui::kOfferAll;
    services::ShellState().dialogPurposeCode = kTimetableSelectionPurpose;
    if (ui::RunHazSelImpresion1(owner, offer, kind, TitleCode(kind, free)) <= 0) return false;
    // Read only after the selection was accepted, so cancelling leaves the job's copies unchanged.
    services::PrintEngine().copies = ui::ElementSelection().copies;
    return true;
  }
  if (mode >= 0) MarkOnlyElement(kind, mode);
  return true;
}

int ColumnsOfTimetable(const TimetablePageRun& run) {
  const PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  // Needs periodsAcross and the chosen day and period counts, so it is called after
  // SetUpTimetableRun and BuildDayPeriodOutputFlags.
  return run.periodsAcross ? flags.chosenPeriods : flags.chosenDays;
}

// Only kAgain makes RunTimetablePrint open the sheet again; kPrinted and kEnd both leave its loop.
enum class Step { kPrinted, kAgain, kEnd };

// "Título impresión" (or, for the free timetables, with their legend);
// false when cancelled.
bool RunTitle(platform::WindowHandle owner, TimetablePageRun& run) {
  services::PrintJob& job = services::PrintEngine();
  // The background kept for the kind is the starting choice; the step's answer is read back from
  // the same field.
  job.backgroundChoice = files::PrintBackground(run.kind);
  int accepted = 0;
  if (run.free) {
    services::PrintLegendChoice legend;
    // The legend needs a cell two characters wider than the kind's own text: a width of 6 fits
    // from a cell width of 8.
    legend.fits = run.cellWidth >= run.choices.widths[static_cast<std::size_t>(run.kind)] + 2;
    accepted = RunLegendTitleStep(owner, kStrFirstFreeKind + run.kind, legend);
    run.legendCodes = legend.printLegend;
    run.legend = legend.lines;
  } else {
    accepted = RunTitleStep(owner, 0, kTimetableReportBit, {}, true);
  }
  // Leaving here on a cancel keeps the stored background as it was. An accepted one is stored for
  // the normal timetables, while a free timetable uses it for this run alone.
  if (accepted == 0) return false;
  run.background = job.backgroundChoice;
  if (!run.free) files::SetPrintBackground(run.kind, job.backgroundChoice);
  return true;
}

// The printer set-up with the orientation and size each element kind keeps;
// false when cancelled.
bool SetUpTimetablePrinter(platform::WindowHandle owner, const TimetablePageRun& run) {
  TimetableWidths widths;
  for (int k = 0; k < 4; ++k) widths.items[static_cast<std::size_t>(k)] = run.choices.widths[static_cast<std::size_t>(k)];
  GridPrinterRequest request;
  request.reportKind = run.free ? kFreeReportKind : kTimetableReportKind;
  request.charsNeeded = TimetableCharsNeeded(run.cellWidth, ColumnsOfTimetable(run));
  // The option bits start at bit 1 and the width at 1, so a masked value of 0 gives width 1 and a
  // value of 4 gives 3.
  request.lineWidth = ((Option(run, kOptUnits) & kOptUnitsLineWidth) >> 1) + 1;
  request.categoryMask = TimetableFontCategories(widths);
  // Points into the kind's own options record, not at a copy. Free timetables pass null and so
  // have no kept settings.
  request.keptSettings = run.free ? nullptr : &files::PrintOptionsRecord(run.kind)[files::kReportSettingsByte];
  request.extraWidth = run.choices.widths[kExtraWidthChoice];
  request.extraHeight = run.choices.widths[kExtraHeightChoice];
  request.elementKind = run.kind;
  return SetUpGridPrinter(owner, request);
}

// "Impr. defecto" asks the number of copies once the pages are laid out,
// with the count of the timetables that take more than one page; false
// when cancelled.
bool AskCopiesAfterLayout(platform::WindowHandle owner, TimetablePageRun& run) {
  services::PrintJob& job = services::PrintEngine();
  // In the other cases the job keeps the number of copies it already has, such as the one from the
  // element selection.
  if ((job.requestFlags & services::kRequestDefaults) == 0 || run.free) return true;
  // The count lays out a whole copy first, so the printer and the columns per page must be settled
  // before this call.
  const int copies = services::PideNumCopias(owner, CountLongTimetables(run));
  // Only a negative answer cancels. An answer of 0 goes on, and PrintTimetablePages then prints
  // one copy.
  if (copies < 0) return false;
  job.copies = copies;
  return true;
}

// From the sheet's answer to the pages: kAgain when the sheet is to open
// again with the choices made.
Step PrintWithChoices(platform::WindowHandle owner, TimetablePageRun& run) {
  const int kind = run.kind;
  // Element 0 must be unmarked before the elements with classes are counted below. The cast is
  // needed because ~ works on an int.
  if (run.free && kind != model::kGroups) PrintMark(0) &= static_cast<std::uint8_t>(~kMarkOutput);
  BuildDayPeriodOutputFlags();
  // The choices are put into the shared print state and the model's output settings before the run
  // is set up and before any of the three outputs starts.
  PrintState().optionBytes = run.choices.options;
  model::Output().level63Kinds = CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
  SetUpTimetableRun(run);
  // Checked for every output, HTML and DBF included. The sheet opens again so that the widths can
  // be changed.
  if (run.cellWidth < 2) {
    services::ShowErrorById(kStrCellWidthTooSmall);
    return Step::kAgain;
  }
  const PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  // With no day, no period or no element with classes there is nothing to print, and the command
  // ends without opening the sheet again.
  if (flags.chosenDays == 0 || flags.chosenPeriods == 0) return Step::kEnd;
  if (CountElementsWithClasses(kind) <= 0) return Step::kEnd;
  model::NumberUnitClusters();
  // HTML and DBF branch off here, so they skip the title, the printer set-up and the fit to the
  // page.
  if (PrintState().outputTarget == kOutputHtml) {
    RunHtmlTimetables(owner, run, services::PrintTitleOfCode(TitleCode(kind, run.free), false));
    return Step::kPrinted;
  }
  if (PrintState().outputTarget == kOutputDbf) {
    WriteTimetablesAsDbf(owner, run);
    return Step::kPrinted;
  }
  if (PrintState().outputTarget != kOutputPrinter) return Step::kEnd;
  // Cancelling the title or the printer set-up goes back to the option sheet, not to the step
  // before.
  if (!RunTitle(owner, run)) return Step::kAgain;
  if (!SetUpTimetablePrinter(owner, run)) return Step::kAgain;
  // Has to follow the printer set-up, whose page and font decide how many columns fit. The pages
  // are printed only on kFits.
  const GridFit fit = FitGridAcrossPage(run.cellWidth, ColumnsOfTimetable(run), kTimetableBesideGridChars, run.columnsPerPage);
  if (fit != GridFit::kFits) return fit == GridFit::kAgain ? Step::kAgain : Step::kEnd;
  const int documentId = run.free ? kStrFirstFreeKind + kind : kStrFirstDocument + kind;
  // Names longer than 31 characters are cut; shorter ones pass unchanged.
  services::PrintEngine().documentName = services::LoadResString(documentId).substr(0, kDocumentNameLimit);
  // Cancelling the copies skips the pages but still releases the printer, and the result is
  // kPrinted, so the sheet does not open again.
  if (AskCopiesAfterLayout(owner, run)) PrintTimetablePages(owner, run);
  services::ReleasePrinter();
  return Step::kPrinted;
}

}  // namespace

void RunTimetablePrint(platform::WindowHandle owner, int printKind, int mode) {
  if (model::UnitCount() <= 0) {
    // The preset mode is cleared here too, so that it does not carry over to a later print.
    PrintState().presetMode = 0;
    services::ShowErrorById(kStrNoUnits);
    return;
  }
  // Must come before the reads below, which take the element kind and the free flag from the print
  // state.
  BeginPrintKind(printKind);
  TimetablePrintState& state = PrintState();
  const int kind = state.elementKind;
  const bool free = state.freeTimetable;
  if (ChooseElements(owner, kind, free, mode)) {
    state.dialogReentry = false;
    // Declared outside the loop so that a reopened sheet shows the choices of the previous round.
    TimetableOptionChoices choices;
    for (;;) {
      const int chosen = RunTimetableOptionsSheet(owner, TitleCode(kind, free), choices);
      // Both flags serve one opening of the sheet. The preset mode is therefore gone when the
      // sheet opens again, while re-entry is set anew below for kAgain.
      state.dialogReentry = false;
      state.presetMode = 0;
      if (chosen < 1) break;
      // A new run each round, so nothing set up in an abandoned round, such as the legend or the
      // columns per page, reaches the next one.
      TimetablePageRun run;
      run.kind = kind;
      run.free = free;
      run.choices = choices;
      if (PrintWithChoices(owner, run) != Step::kAgain) break;
      state.dialogReentry = true;
    }
  }
  // Reached after a print as well as after a cancel in the selection or the sheet.
  state.commandId = 0;
}

void PrintTimetablesCommand(platform::WindowHandle owner, int printKind) {
  LastCommandKind() = kTimetablePrintCommand;
  // A result other than 0 means the tables could not be built, and the command ends before a
  // dialog opens.
  if (model::BuildPlacementTables(2, 0) != 0) return;
  RunTimetablePrint(owner, printKind, kChooseTimetables);
  // RunTimetablePrint reports nothing back, so the tables are released whether it printed or was
  // cancelled.
  ReleaseCommandTables();
}

}  // namespace print
