// "Impresión de horarios > Por asignaturas de": the command over the
// working timetable's base tables, and the runner that gathers the
// elements and the options, then writes the HTML page or the dBASE table,
// or fits the columns on the printer before the pages.
#include <algorithm>
#include <array>
#include <cstddef>

#include "files/print_settings.h"
#include "model/model.h"
#include "print/by_subject/by_subject.h"
#include "print/command_tables.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/timetable_geometry.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/data_warnings.h"
#include "ui/element_selection.h"

namespace print {
namespace {

constexpr int kStrBySubjectNoUnits = 262;
constexpr int kStrBySubjectTitleStart = 805;  // "Impresión de horarios de "
constexpr int kStrBySubjectKindPlural = 529;    // + kind
constexpr int kStrBySubjectDocument = 822;      // + kind: "Horarios de grupos" ...
constexpr int kStrBySubjectFontTooLarge = 221;
constexpr int kBySubjectCommandId = 1082;
constexpr int kBySubjectReportKind = 23;
constexpr int kBySubjectWarningOffset = 44;  // ParameterBlock word 22
constexpr int kLabelChars = 7;                  // what a line needs besides the columns
constexpr int kAutomaticFontSpare = 5;
constexpr int kBySubjectFewestLines = 20;
// The element selection: the number of copies, no "Impr. defecto".
constexpr int kBySubjectSelectionPurpose = 0;

enum class BySubjectStep { kDone, kAgain };

// The print widths of the columns (subjects, groups, rooms, teachers, day,
// hour): one blank more than typed between columns, none for the listed kind.
std::array<int, 6> PrintWidths() {
  const BySubjectOptions& o = BySubject();
  std::array<int, 6> w{};
  for (int k = 0; k < 4; ++k) w[static_cast<std::size_t>(k)] = k == o.kind ? 0 : o.widths[static_cast<std::size_t>(k)] + 1;
  w[4] = o.widths[kBySubjectDayWidth] + 1;
  w[5] = o.widths[kBySubjectHourWidth] + 1;
  return w;
}

// General and the fonts of the three kinds shown.
int FontCategories(const std::array<int, 6>& w) {
  TimetableWidths widths;
  for (std::size_t k = 0; k < widths.items.size(); ++k) widths.items[k] = w[k];
  return TimetableFontCategories(widths);
}

// The printer set up for the columns, the extras applied and the margin
// set; kAgain when the options are to be chosen again.
BySubjectStep SetUpBySubjectPrinter(platform::WindowHandle owner) {
  const std::array<int, 6> w = PrintWidths();
  int needed = kLabelChars;
  for (int width : w) needed += width;
  services::PrintJob& job = services::PrintEngine();
  job.requiredCharsPerLine = needed + kAutomaticFontSpare;
  job.printElementKind = BySubject().kind;
  if (services::SetUpPrinter(owner, kBySubjectReportKind, FontCategories(w)) == 0) return BySubjectStep::kAgain;
  services::ApplyExtraWidthHeight(BySubject().widths[kBySubjectExtraWidth], BySubject().widths[kBySubjectExtraHeight]);
  const int chars = job.pageWidth / std::max(job.charWidth, 1);
  if (chars < needed || (job.preview == 0 && job.bodyHeight <= kBySubjectFewestLines * job.lineHeight)) {
    services::ShowErrorById(kStrBySubjectFontTooLarge);
    services::ReleasePrinter();
    return BySubjectStep::kAgain;
  }
  job.charsPerLine = chars;
  job.leftMargin = std::min((chars - needed) * job.charWidth, services::PixelsOf20Mm(job));
  job.documentName = services::LoadResString(kStrBySubjectDocument + BySubject().kind);
  return BySubjectStep::kDone;
}

BySubjectStep PrintBySubject(platform::WindowHandle owner) {
  if (RunTitleStep(owner, 0, 1 << kBySubjectReportKind) == 0) return BySubjectStep::kAgain;
  if (SetUpBySubjectPrinter(owner) == BySubjectStep::kAgain) return BySubjectStep::kAgain;
  PrintTimetablesBySubjectLayout(owner);
  services::ReleasePrinter();
  return BySubjectStep::kDone;
}

BySubjectStep OutputBySubject(platform::WindowHandle owner) {
  BuildDayPeriodOutputFlags();
  model::Output().level63Kinds = CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
  const PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  if (flags.chosenDays == 0 || flags.chosenPeriods == 0) return BySubjectStep::kDone;
  if (CountElementsWithClasses(BySubject().kind) <= 0) return BySubjectStep::kDone;
  model::NumberUnitClusters();
  if (PrintState().outputTarget == kOutputHtml) {
    WriteBySubjectHtml(owner);
    return BySubjectStep::kDone;
  }
  if (PrintState().outputTarget == kOutputDbf) {
    WriteBySubjectDbf(owner);
    return BySubjectStep::kDone;
  }
  return PrintBySubject(owner);
}

bool ChooseBySubjectElements(platform::WindowHandle owner, int kind) {
  if (model::ParameterWord(kBySubjectWarningOffset) != 0 && ui::WarnSingleGroupsWithGaps() < 0) return false;
  const int offer = kind == model::kGroups ? ui::kOfferAll : ui::kOfferAllButNone;
  services::ShellState().dialogPurposeCode = kBySubjectSelectionPurpose;
  if (ui::RunHazSelImpresion1(owner, offer, kind, kStrBySubjectTitleStart | ((kStrBySubjectKindPlural + kind) << 16)) <= 0) {
    return false;
  }
  services::PrintEngine().copies = ui::ElementSelection().copies;
  return true;
}

// The element selection once, then the options until an output is done or
// given up; a cancelled title, printer or a font too large reopens the
// options with the days and periods chosen before.
void RunTimetablesBySubject(platform::WindowHandle owner, int kind) {
  if (model::UnitCount() <= 0) {
    services::ShowErrorById(kStrBySubjectNoUnits);
    return;
  }
  TimetablePrintState& state = PrintState();
  state.elementKind = kind;
  state.freeTimetable = false;
  BySubject().kind = kind;
  int& command = services::ShellState().currentCommandId;
  command = kBySubjectCommandId;
  if (ChooseBySubjectElements(owner, kind)) {
    state.dialogReentry = false;
    while (RunListadoImpreHo1(owner) >= 1) {
      state.dialogReentry = false;
      if (OutputBySubject(owner) != BySubjectStep::kAgain) break;
      state.dialogReentry = true;
    }
    state.dialogReentry = false;
  }
  command = 0;
}

}  // namespace

void PrintTimetablesBySubject(platform::WindowHandle owner, int kind) {
  if (kind < model::kGroups || kind > model::kTeachers) return;
  LastCommandKind() = kBySubjectCommand;
  if (model::BuildBaseTables(true, 0) == 0) RunTimetablesBySubject(owner, kind);
  ReleaseCommandTables();
}

}  // namespace print
