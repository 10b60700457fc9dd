// "Imprimir..." of "Informe preferencias": the page shown, on one sheet. The
// font is chosen for 95 characters a line; the page is laid out for 92,
// centred with at most 20 mm on the left.
#include "print/title_step.h"
#include "reports/preferences_report_window.h"
#include "services/message_boxes.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kPreferencesReportKind = 5;
constexpr int kPreferencesReportBit = 1 << kPreferencesReportKind;
constexpr int kFontCharsPerLine = 95;
constexpr int kPageCharsPerLine = 92;
constexpr int kPageLines = 34;

void PrintPreferencesReportPage(platform::WindowHandle window, const PreferencesReportBlock& block, int page) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(window, services::LoadResString(kStrPreferencesCaption)) || !services::StartPrintPage()) {
    services::EndPrintJob(window);
    return;
  }
  services::DrawPageHeader(1);
  ReportPageDevice device;
  device.lineHeight = job.lineHeight;
  device.charWidth = job.charWidth;
  device.left = job.leftMargin;
  device.top = job.headerHeight + job.linePosition;
  DrawPreferencesReport(device, block, page);
  services::EndPrintPage(1);
  services::EndPrintJob(window);
}

}  // namespace

void PrintPreferencesReport(platform::WindowHandle window) {
  const PreferencesReportBlock* block = ShownPreferencesReport();
  if (block == nullptr) return;
  const int page = PreferencesReportPage();
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(window, kStrPreferencesCaption | (kStrFirstPageName + page) << 16, kPreferencesReportBit) == 0) return;
  if (!services::SetUpPrinterFor(window, kPreferencesReportKind, kFontCharsPerLine, kPageLines, kPageCharsPerLine)) return;
  services::PrintEngine().requiredCharsPerLine = kPageCharsPerLine;
  services::ComputePageMargins();
  PrintPreferencesReportPage(window, *block, page);
  services::ReleasePrinter();
}

}  // namespace reports
