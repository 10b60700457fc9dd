// The set-up of a print job: the printer of the report kind (the default one
// for "Impr. defecto", else the printer dialog with the kind's orientation),
// the body font of the kind (its size computed from the width the report
// needs until the user picks one) and the page metrics.
#include <algorithm>
#include <filesystem>

#include "platform/choosers.h"
#include "platform/font_record.h"
#include "platform/os.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/notifications.h"
#include "services/numbers.h"
#include "services/print_fonts.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace services {
namespace {

constexpr int kStrNoPrinterInstalled = 220;
constexpr int kDefaultPoints = 9;
constexpr int kLargestAutomaticPoints = 10;
constexpr int kMarginMillimetres = 20;
constexpr int kLineColourIndex = 11;
constexpr int kFirstTimetableKind = 17;
constexpr int kLastTimetableKind = 19;

platform::PageMetrics JobPageMetrics() {
  const PrintJob& job = PrintEngine();
  return job.toPdf || job.preview != 0 ? platform::PdfPageMetrics() : platform::ChosenPrinterMetrics();
}

// The PDF file of a print to a file, asked once per print: the chooser opens
// in the folder of the last PDF, else in the open timetable's.
bool ChoosePdfFile(platform::WindowHandle owner) {
  PrintJob& job = PrintEngine();
  if (!job.pdfFile.empty()) return true;
  platform::FileChooserSpec spec;
  spec.owner = owner;
  spec.filters = {{"PDF (*.pdf)", "*.pdf"}};
  spec.defaultExtension = "pdf";
  spec.askOverwrite = true;
  const std::string& school = ShellState().currentFilePath;
  const std::string& last = ShellState().lastPdfFolder;
  spec.startFolder = !last.empty()     ? std::filesystem::path(last)
                     : school.empty() ? std::filesystem::path()
                                      : std::filesystem::path(school).parent_path();
  const auto choice = platform::ChooseFileToSave(spec);
  if (!choice) return false;
  job.pdfFile = choice->path;
  ShellState().lastPdfFolder = choice->path.parent_path().string();
  return true;
}

// The printer for the kind: false when the user cancelled or there is none.
bool ChoosePrinter(platform::WindowHandle owner, int kind) {
  const PrintJob& job = PrintEngine();
  const bool landscape = (ReportKindSettings(kind) & kLandscapeBit) != 0;
  if (job.toPdf || job.preview != 0) {
    platform::SetChosenOrientation(landscape);
    return job.preview != 0 || ChoosePdfFile(owner);
  }
  if (PrinterFromProfile(kind)) return true;
  // "Impr. defecto" asked for no dialog: without a default printer the
  // print ends instead of asking.
  if (platform::PrinterNames().empty() || (job.requestFlags & kRequestDefaults) != 0) {
    ShowErrorById(kStrNoPrinterInstalled);
    return false;
  }
  EnterModalState();
  const bool chosen = platform::ChoosePrintSetup(owner, landscape);
  LeaveModalStateKeepDialog();
  return chosen;
}

struct BodyFontMeasure {
  int charWidth = 1;
  int extraWidth = 0;
  int lineHeight = 1;
  int leading = 0;
};

// Character metrics of a font: the average width, widened by half of it
// while below the widest character.
BodyFontMeasure MeasureFont(const platform::Font& font) {
  platform::Canvas canvas = platform::QueryCanvas();
  canvas.SelectFont(font);
  const platform::TextMetrics t = canvas.Metrics();
  BodyFontMeasure m;
  m.charWidth = t.averageWidth;
  if (t.averageWidth < t.maxWidth) m.charWidth = std::min(t.averageWidth + t.averageWidth / 2, t.maxWidth);
  m.charWidth = std::max(1, m.charWidth);
  m.extraWidth = m.charWidth - t.averageWidth;
  m.lineHeight = std::max(1, t.height + t.externalLeading);
  m.leading = t.internalLeading + t.externalLeading;
  return m;
}

platform::Font FontAtPoints(platform::FontRecord record, int points, int dpi, int weight) {
  platform::SetFontHeight(record, platform::FontHeightFromPoints(points, dpi));
  platform::SetFontWidth(record, 0);
  platform::SetFontWeight(record, weight);
  return platform::FontFromRecord(record);
}

// The font of the kind: its record, the size the user picks in the font
// dialog (starting from the stored or computed size), stored back. False
// when the dialog is cancelled.
bool ChooseBodyFont(platform::WindowHandle owner, int kind, int tableIndex, int dpi) {
  PrintJob& job = PrintEngine();
  platform::FontRecord record{};
  const auto stored = PrintFontTableRecord(tableIndex);
  std::copy(stored.begin(), stored.end(), record.begin());
  std::uint8_t& settings = ReportKindSettings(kind);
  int points = settings & kPointSizeBits;
  if (points == 0) {
    const BodyFontMeasure at9 = MeasureFont(FontAtPoints(record, kDefaultPoints, dpi, platform::kWeightNormal));
    points = AutomaticPrintPoints(std::max(1, job.pageWidth / at9.charWidth), job.requiredCharsPerLine,
                                  PixelsOf20Mm(job) / at9.charWidth);
  }
  const int screenDpi = platform::QueryCanvas().Dpi().height;
  platform::SetFontHeight(record, platform::FontHeightFromPoints(points, screenDpi));
  platform::SetFontWeight(record, platform::kWeightNormal);
  EnterModalState();
  const auto chosen = platform::ChooseFont(owner, record);
  LeaveModalStateKeepDialog();
  if (!chosen) return false;
  record = *chosen;
  points = std::clamp(platform::FontPointsFromHeight(platform::FontHeight(record), screenDpi), 1,
                      static_cast<int>(kPointSizeBits));
  settings = static_cast<std::uint8_t>((settings & kLandscapeBit) | points);
  job.bodyFont = FontAtPoints(record, points, dpi, platform::FontWeight(record));
  job.boldFont = FontAtPoints(record, points, dpi, platform::kWeightBold);
  auto target = PrintFontTableRecord(tableIndex);
  std::copy(record.begin(), record.end(), target.begin());
  if (Notifications().writePrintFont) Notifications().writePrintFont(tableIndex);
  return true;
}

// The category fonts of the several-fonts mode at the printer's resolution:
// General and the element kinds the report shows (bit 0 and bits kind + 1 of
// the mask; the others, and a category that names no font, print in the
// body font), the footnotes, the title and the date; with the footnotes' metrics and the title's and date's line
// heights.
void PrepareCategoryFonts(int categoryMask, int dpi) {
  PrintJob& job = PrintEngine();
  for (int k = 0; k < kFontCategoryCount; ++k) {
    platform::Font& font = job.categoryFonts[static_cast<std::size_t>(k)];
    platform::FontRecord record{};
    const auto stored = CategoryFontRecord(k);
    std::copy(stored.begin(), stored.end(), record.begin());
    if ((k < kCategoryFootnotes && (categoryMask & (1 << k)) == 0) || platform::FontFaceName(record).empty()) {
      font = job.bodyFont;
      continue;
    }
    const int weight = platform::FontWeight(record) > 0 ? platform::FontWeight(record) : platform::kWeightNormal;
    font = FontAtPoints(record, CategoryPoints(k) > 0 ? CategoryPoints(k) : kDefaultPoints, dpi, weight);
  }
  const BodyFontMeasure footnotes = MeasureFont(job.categoryFonts[kCategoryFootnotes]);
  job.footnoteCharWidth = footnotes.charWidth;
  job.footnoteExtraWidth = footnotes.extraWidth;
  job.footnoteLineHeight = footnotes.lineHeight;
  job.footnoteLeading = footnotes.leading;
  job.titleLineHeight = MeasureFont(job.categoryFonts[kCategoryTitle]).lineHeight;
  job.dateLineHeight = MeasureFont(job.categoryFonts[kCategoryDate]).lineHeight;
}

void StorePageMetrics(const platform::PageMetrics& m) {
  PrintJob& job = PrintEngine();
  job.pageWidth = m.widthPixels;
  job.pageHeight = m.heightPixels;
  job.pageWidthMm = m.widthMm;
  job.pageWidthTenths = 10 * m.widthMm;
  job.pageHeightTenths = 10 * m.heightMm;
  const auto tenths = [](int pixels, int dpi) { return dpi > 0 ? pixels * 254 / dpi : 0; };
  job.physicalWidthTenths = tenths(m.physicalWidth, m.dpiX);
  job.physicalHeightTenths = tenths(m.physicalHeight, m.dpiY);
  job.physicalLeftTenths = tenths(m.offsetX, m.dpiX);
  job.physicalTopTenths = tenths(m.offsetY, m.dpiY);
}

// The logo, when the header asks for it and the file and its size allow it.
void PrepareLogo() {
  PrintJob& job = PrintEngine();
  job.logo = platform::Bitmap();
  job.logoWidth = job.logoHeight = 0;
  if (!pref::AnyBit(pref::kHeaderOptions, pref::kHeaderLogo)) return;
  pref::SetByte(pref::kHeaderOptions, static_cast<std::uint8_t>(pref::Byte(pref::kHeaderOptions) & ~pref::kHeaderLogo));
  const int height = pref::Int16(pref::kLogoHeight);
  if (height <= 0 || job.pageHeightTenths <= 0 || job.pageWidthTenths <= 0) return;
  platform::Bitmap logo = platform::LoadBitmapFile(platform::ProgramFolder() / kLogoFileName);
  if (logo.IsNull()) return;
  const platform::Size size = logo.Dimensions();
  if (size.width <= 0 || size.height <= 0) return;
  if (pref::Int16(pref::kLogoWidth) <= 0) pref::SetInt16(pref::kLogoWidth, size.width * height / size.height);
  job.logo = logo;
  job.logoHeight = height * job.pageHeight / job.pageHeightTenths;
  job.logoWidth = pref::Int16(pref::kLogoWidth) * job.pageWidth / job.pageWidthTenths;
  pref::SetByte(pref::kHeaderOptions, static_cast<std::uint8_t>(pref::Byte(pref::kHeaderOptions) | pref::kHeaderLogo));
}

void PreparePen() {
  PrintJob& job = PrintEngine();
  job.pen = platform::SolidPen(0);
  if ((job.colour & 1) == 0 && job.lineWidth <= 1) return;
  const auto& set = ShellState().activeColourSet;
  const std::uint32_t colour = static_cast<std::uint32_t>(set[4 * kLineColourIndex]) |
                               (static_cast<std::uint32_t>(set[4 * kLineColourIndex + 1]) << 8) |
                               (static_cast<std::uint32_t>(set[4 * kLineColourIndex + 2]) << 16) |
                               (static_cast<std::uint32_t>(set[4 * kLineColourIndex + 3]) << 24);
  if (colour >= kPlainColourLimit) return;
  job.pen = platform::SolidPen((job.colour & 1) != 0 ? colour : 0, job.lineWidth);
}

}  // namespace

int PixelsOf20Mm(const PrintJob& job) {
  return job.pageWidthMm > 0 ? job.pageWidth * kMarginMillimetres / job.pageWidthMm : 0;
}

int AutomaticPrintPoints(int charsPerLine, int requiredChars, int charsIn20Mm) {
  const int wanted = std::max(1, requiredChars + charsIn20Mm);
  const int points = (2 * kDefaultPoints * charsPerLine + wanted) / (2 * wanted);
  return std::clamp(points, 1, kLargestAutomaticPoints);
}

bool PrinterFromProfile(int reportKind) {
  const PrintJob& job = PrintEngine();
  const bool landscape = (ReportKindSettings(reportKind) & kLandscapeBit) != 0;
  if ((job.requestFlags & kRequestDefaults) == 0) return false;
  const std::string name = platform::DefaultPrinterName();
  if (name.empty()) return false;
  return platform::SetChosenPrinter(name, landscape);
}

int SetUpPrinter(platform::WindowHandle owner, int reportKind, int categoryMask) {
  PrintJob& job = PrintEngine();
  const int kind = std::clamp(reportKind, 0, kReportKindCount - 1);
  // Only the timetables (17 to 19) print with the line width their caller set.
  if (kind < kFirstTimetableKind || kind > kLastTimetableKind) job.lineWidth = 1;
  ShellState().stopFlag = 0;
  if (!ChoosePrinter(owner, kind)) {
    ReleasePrinter();
    return 0;
  }
  const platform::PageMetrics metrics = JobPageMetrics();
  if (metrics.widthPixels <= 0 || metrics.heightPixels <= 0) {
    ShowErrorById(kStrNoPrinterInstalled);
    ReleasePrinter();
    return 0;
  }
  StorePageMetrics(metrics);
  const int tableIndex = PrintFontTableIndex(reportKind, job.printElementKind, job.listingByDayAndPeriod);
  if (!ChooseBodyFont(owner, kind, tableIndex, metrics.dpiY)) {
    ReleasePrinter();
    return 0;
  }
  const BodyFontMeasure body = MeasureFont(job.bodyFont);
  job.charWidth = body.charWidth;
  job.extraWidth = body.extraWidth;
  job.lineHeight = body.lineHeight;
  job.leading = body.leading;
  job.titleLineHeight = job.lineHeight;
  job.dateLineHeight = job.lineHeight;
  if (job.severalFonts != 0) PrepareCategoryFonts(categoryMask, metrics.dpiY);
  std::uint8_t& settings = ReportKindSettings(kind);
  const bool landscape = job.toPdf || job.preview != 0 ? (settings & kLandscapeBit) != 0 : platform::ChosenPrinterLandscape();
  settings = static_cast<std::uint8_t>(landscape ? settings | kLandscapeBit : settings & ~kLandscapeBit);
  PrepareLogo();
  if (pref::Byte(pref::kHeaderOptions) == 0) pref::SetByte(pref::kHeaderOptions, pref::kHeaderCentreName);
  PreparePen();
  ComputePageMargins();
  return 1;
}

void ComputePageMargins() {
  PrintJob& job = PrintEngine();
  const int charWidth = std::max(1, job.charWidth);
  job.charsPerLine = job.pageWidth / charWidth;
  const int spare = (job.charsPerLine - job.requiredCharsPerLine) * charWidth;
  job.leftMargin = spare < 1 ? 0 : std::min(spare / 2, PixelsOf20Mm(job));
  job.charsPerLine = std::max(1, (job.pageWidth - job.leftMargin) / charWidth);
  DrawPageHeader(-1);
  job.bodyHeight = job.pageHeight - job.headerHeight - 2 * job.lineHeight;
}

void ApplyExtraWidthHeight(int extraWidth, int extraHeight) {
  PrintJob& job = PrintEngine();
  const auto narrowed = [](int value, int part, int extra) {
    return std::max(1, value - MulDiv(part, 10 - extra, 10));
  };
  if (extraWidth < 10) {
    job.charWidth = narrowed(job.charWidth, job.extraWidth, extraWidth);
    if (job.severalFonts != 0) job.footnoteCharWidth = narrowed(job.footnoteCharWidth, job.footnoteExtraWidth, extraWidth);
  }
  if (extraHeight < 10) {
    job.lineHeight = narrowed(job.lineHeight, job.leading, extraHeight);
    if (job.severalFonts != 0) job.footnoteLineHeight = narrowed(job.footnoteLineHeight, job.footnoteLeading, extraHeight);
  }
  ComputePageMargins();
}

}  // namespace services
