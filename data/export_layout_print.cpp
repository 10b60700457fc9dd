#include "data/export_layout_print.h"

#include <array>
#include <cstddef>
#include <string>

#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"

namespace data {
namespace {

constexpr int kStrLayoutTitle = 879;   // "Exportación de datos"
constexpr int kStrFirstHeading = 12490;  // "Nombre" .. "Caracteres Izda/Dcha ó +-*/ número"
constexpr int kLayoutReportKind = 3;
constexpr int kLayoutReportBit = 1 << kLayoutReportKind;
constexpr int kLayoutChars = 87;
constexpr int kLayoutLines = 4;  // the heading, its rule and a field
constexpr std::array<int, 8> kHeadingWidths = {10, 3, 3, 3, 14, 5, 4, 45};
constexpr std::array<int, kLayoutLineColumns> kLineWidths = {11, 2, 4, 3, 15, 4, 4, 23, 22};

// The texts of a line, each at its column on the line position.
template <std::size_t N>
void DrawColumns(const std::array<std::string, N>& texts, const std::array<int, N>& widths) {
  services::PrintJob& job = services::PrintEngine();
  const int y = job.headerHeight + job.linePosition;
  int x = job.leftMargin;
  for (std::size_t i = 0; i < N; ++i) {
    const int right = x + widths[i] * job.charWidth;
    services::DrawPrintText(texts[i], {x, y, right, y + job.lineHeight},
                            platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
    x = right;
  }
  job.linePosition += job.lineHeight;
}

void DrawHeading() {
  std::array<std::string, kHeadingWidths.size()> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = services::LoadResString(kStrFirstHeading + static_cast<int>(i));
  DrawColumns(texts, kHeadingWidths);
  services::PrintJob& job = services::PrintEngine();
  const int y = job.headerHeight + job.linePosition + job.lineHeight / 2;
  services::DrawPrintLine(job.leftMargin, y, job.leftMargin + kLayoutChars * job.charWidth, y);
  job.linePosition += job.lineHeight;
}

// The page from field `next` on; true when the last field is printed.
bool PrintLayoutPage(const ExportLayout& layout, const std::vector<ExportDataItem>& items, std::size_t& next) {
  const services::PrintJob& job = services::PrintEngine();
  DrawHeading();
  const std::size_t first = next;
  while (next < layout.fields.size() && job.linePosition + job.lineHeight <= job.bodyHeight) {
    DrawColumns(ExportLayoutLineTexts(layout.fields[next], items), kLineWidths);
    ++next;
  }
  // A page that holds no field ends the print rather than repeat itself.
  return next >= layout.fields.size() || next == first;
}

}  // namespace

void PrintExportLayout(platform::WindowHandle owner, const ExportLayout& layout, const std::vector<ExportDataItem>& items) {
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(owner, kStrLayoutTitle, kLayoutReportBit) == 0) return;
  if (!services::SetUpPrinterFor(owner, kLayoutReportKind, kLayoutChars, kLayoutLines)) return;
  std::size_t next = 0;
  services::PrintPageRun(owner, services::LoadResString(kStrLayoutTitle), services::kFooterNumbered,
                         [&] { return PrintLayoutPage(layout, items, next); });
  services::ReleasePrinter();
}

}  // namespace data
