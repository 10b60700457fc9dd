// The printer set-up and page fit of the printed grids.
#include "print/grid_print_setup.h"

#include "platform/msgbox.h"
#include "print/timetable_geometry.h"
#include "services/message_boxes.h"
#include "services/print_fonts.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kStrFontTooLarge = 221;
constexpr int kStrWiderThanPage = 12911;
// Lines that must still fit below the current position on a printed page before the font counts as
// too large.
constexpr int kFewestLines = 20;

}  // namespace

// Copies the request into the shared print job before the printer set-up, and FitGridAcrossPage
// later reads its page and character sizes from that same job, so this must succeed first.
bool SetUpGridPrinter(platform::WindowHandle owner, const GridPrinterRequest& request) {
  services::PrintJob& job = services::PrintEngine();
  job.requiredCharsPerLine = request.charsNeeded;
  job.lineWidth = request.lineWidth;
  job.printElementKind = request.elementKind;
  job.listingByDayAndPeriod = request.byDayAndPeriod;
  // Decided once, before the set-up, so that copying the record's byte in and copying it back
  // always go together.
  const bool kept = request.keptSettings != nullptr && job.severalFonts == 0;
  std::uint8_t& settings = services::ReportKindSettings(request.reportKind);
  // A zero byte means the record keeps nothing yet, so the report kind's own settings stand.
  if (kept && *request.keptSettings != 0) settings = *request.keptSettings;
  if (services::SetUpPrinter(owner, request.reportKind, request.categoryMask) == 0) return false;
  // Reached only after a successful set-up, so a cancel leaves the record as it was. The reference
  // gives the value as it stands after the set-up.
  if (kept) *request.keptSettings = settings;
  services::ApplyExtraWidthHeight(request.extraWidth, request.extraHeight);
  return true;
}

GridFit FitGridAcrossPage(int cellWidth, int columns, int besideGridChars, int& columnsPerPage) {
  services::PrintJob& job = services::PrintEngine();
  const TimetablePageGeometry g =
      MeasureTimetablePage(job.pageWidth, job.pageWidthMm, job.charWidth, cellWidth, columns, besideGridChars);
  columnsPerPage = g.columnsPerPage;
  job.leftMargin = g.leftMargin;
  job.charsPerLine = g.charsPerLine;
  GridFit fit = GridFit::kFits;
  // A preview skips the height test. With linePosition 300 and lineHeight 100, 20 lines end at
  // 2300, and a bodyHeight of exactly 2300 already counts as too small.
  if (g.columnsPerPage < 1 || (job.preview == 0 && job.linePosition + kFewestLines * job.lineHeight >= job.bodyHeight)) {
    services::ShowErrorById(kStrFontTooLarge);
    fit = GridFit::kAgain;
  } else if (g.columnsPerPage < columns) {
    const int answer = services::AskYesNoCancelById(kStrWiderThanPage, services::kStyleQuestion | services::kStyleSecondDefault);
    // Yes keeps kFits although columnsPerPage is below columns, so the caller has to spread the
    // grid over several pages.
    if (answer != platform::kAnswerYes) fit = answer == platform::kAnswerNo ? GridFit::kAgain : GridFit::kEnd;
  }
  if (fit != GridFit::kFits) services::ReleasePrinter();
  return fit;
}

}  // namespace print
