#include "services/print_service.h"

#include <algorithm>

#include "platform/choosers.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/font_record.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace services {
namespace {

using platform::WindowHandle;

constexpr int kTitleEdit = 200;
constexpr int kPdfBox = 120;
constexpr int kTitleLimit = 100;
constexpr int kStrFontTooLarge = 221;
constexpr int kStrNoPrinter = 220;
constexpr int kStrPrintError = 162;  // "Error al abrir el archivo"
constexpr int kStrPrintCancelled = 222;
constexpr int kListingPoints = 10;
constexpr int kProgressDocument = 100;
constexpr int kProgressPage = 1000;

std::intptr_t TituloImpresionDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      CentreDialog(m.window);
      const WindowHandle edit = platform::DialogItem(m.window, kTitleEdit);
      platform::SetEditLimit(edit, kTitleLimit);
      platform::SetItemText(m.window, kTitleEdit, PrintEngine().title);
      SetItemChecked(m.window, kPdfBox, PrintEngine().toPdf);
      platform::GiveFocus(edit);
      platform::SelectAllEditText(edit);
      return 0;
    }
    case platform::Msg::Command:
      if (m.commandId == 1) {
        PrintEngine().title = platform::ItemText(m.window, kTitleEdit);
        PrintEngine().toPdf = IsItemChecked(m.window, kPdfBox);
        platform::EndDialog(m.window, 1);
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, 0);
      }
      return 1;
    default: return 0;
  }
}

// The progress dialog only shows; its "Cancelar" is watched by the job's
// busy loop, which turns a click into the stop flag.
std::intptr_t DialogoImpDlgProc(const platform::Message& m) {
  if (m.id != platform::Msg::Create) return 0;
  CentreDialog(m.window);
  return 0;
}

void ShowProgressPage() {
  const auto& engine = PrintEngine();
  if (engine.progress != platform::kNoWindow) platform::SetItemInt(engine.progress, kProgressPage, engine.pageCounter);
}

void CloseProgress() {
  auto& engine = PrintEngine();
  engine.busy.reset();
  if (engine.progress != platform::kNoWindow) platform::EndDialog(engine.progress, 0);
  engine.progress = platform::kNoWindow;
}

bool ChoosePdfFile(WindowHandle owner) {
  auto& engine = PrintEngine();
  if (!engine.pdfFile.empty()) return true;
  platform::FileChooserSpec spec;
  spec.owner = owner;
  spec.filters = {{"PDF (*.pdf)", "*.pdf"}};
  spec.defaultExtension = "pdf";
  spec.askOverwrite = true;
  const auto choice = platform::ChooseFileToSave(spec);
  if (!choice) return false;
  engine.pdfFile = choice->path;
  return true;
}

platform::Font ListingFont(int dpi) {
  platform::FontRecord record = platform::StockFontRecord(platform::StockFont::Fixed);
  platform::SetFontHeight(record, platform::FontHeightFromPoints(kListingPoints, dpi));
  platform::SetFontWidth(record, 0);
  return platform::FontFromRecord(record);
}

bool NewPage() {
  auto& engine = PrintEngine();
  engine.page = &engine.job->BeginPage();
  engine.page->SelectFont(engine.font);
  engine.page->SetBackMode(platform::BackMode::Transparent);
  ++engine.pageCounter;
  engine.linePosition = 0;
  DrawPageHeader(1);
  ShowProgressPage();
  return true;
}

}  // namespace

PrintEngineState& PrintEngine() {
  static PrintEngineState state;
  return state;
}

int RunPrintTitleDialog(WindowHandle owner, int titleStringId, int) {
  PrintEngine().title = LoadResString(titleStringId);
  const int result = RunDialogInModalLevel("TituloImpresion", owner, TituloImpresionDlgProc);
  return result == 1 ? 1 : 0;
}

int SetUpPrinter(WindowHandle owner, int, int) {
  auto& engine = PrintEngine();
  platform::PageMetrics metrics;
  if (engine.toPdf) {
    if (!ChoosePdfFile(owner)) return 0;
    // The measures of a PDF page: A4 at the PDF resolution.
    platform::PrintJob probe;
    if (!probe.Start("", engine.pdfFile)) {
      ShowErrorById(kStrPrintError);
      return 0;
    }
    metrics = probe.Metrics();
    probe.Abort();
  } else {
    if (platform::ChosenPrinterName().empty()) {
      ShowErrorById(kStrNoPrinter);
      return 0;
    }
    metrics = platform::ChosenPrinterMetrics();
  }
  engine.font = ListingFont(metrics.dpiY);
  platform::Canvas measure = platform::QueryCanvas();
  measure.SelectFont(ListingFont(measure.Dpi().height));
  const platform::TextMetrics text = measure.Metrics();
  const double scale = static_cast<double>(metrics.dpiY) / std::max(1, measure.Dpi().height);
  engine.lineHeight = static_cast<int>((text.height + text.externalLeading) * scale);
  engine.pageHeight = metrics.heightPixels;
  engine.pageWidth = metrics.widthPixels;
  engine.pageWidthMm = metrics.widthMm;
  engine.charsPerLine = metrics.widthPixels / std::max(1, static_cast<int>(text.averageWidth * scale));
  return engine.lineHeight > 0 ? 1 : 0;
}

bool SetUpPrinterFor(WindowHandle owner, int reportKind, int charsPerLine, int linesPerPage) {
  auto& engine = PrintEngine();
  for (;;) {
    engine.requiredCharsPerLine = charsPerLine;
    if (SetUpPrinter(owner, 0, reportKind) == 0) return false;
    const int usable = engine.pageHeight - 2 * engine.lineHeight;
    if (usable / engine.lineHeight >= linesPerPage && engine.charsPerLine >= charsPerLine) return true;
    ShowErrorById(kStrFontTooLarge);
    ReleasePrinter();
    if (!OfferPrinterSetUpAgain(owner)) return false;
  }
}

bool OfferPrinterSetUpAgain(WindowHandle owner) {
  const auto& engine = PrintEngine();
  if (engine.toPdf || engine.defaultPrinter) {
    ShowNoticeById(kStrPrintCancelled);
    return false;
  }
  return platform::ChoosePrintSetup(owner);
}

bool StartPrintJob(WindowHandle owner, std::string_view documentName) {
  auto& engine = PrintEngine();
  engine.cancel = false;
  engine.failed = false;
  engine.pageCounter = 0;
  ShellState().stopFlag = 0;
  engine.job = std::make_unique<platform::PrintJob>();
  if (!engine.job->Start(documentName, engine.toPdf ? engine.pdfFile : std::filesystem::path())) {
    engine.job.reset();
    ShowErrorById(kStrPrintError);
    return false;
  }
  engine.progress = platform::CreateModelessDialog("DialogoImp", owner != platform::kNoWindow ? owner : ShellState().mainWindow,
                                                   DialogoImpDlgProc);
  if (engine.progress != platform::kNoWindow) {
    platform::SetItemText(engine.progress, kProgressDocument, std::string(documentName));
  }
  engine.busy = std::make_unique<BusyLoop>(platform::DialogItem(engine.progress, 2));
  return NewPage();
}

bool StartPrintPage() {
  const auto& engine = PrintEngine();
  if (engine.job == nullptr || engine.cancel || engine.failed || ShellState().stopFlag != 0) return false;
  return NewPage();
}

int EndPrintPage(int) {
  auto& engine = PrintEngine();
  if (engine.job == nullptr || engine.page == nullptr) return 1;
  engine.page = nullptr;
  if (!engine.job->EndPage()) engine.failed = true;
  if (PumpMessagesWhileBusy() != 0) engine.cancel = true;
  return engine.failed || engine.cancel ? 1 : 0;
}

void EndPrintJob(WindowHandle) {
  auto& engine = PrintEngine();
  CloseProgress();
  if (engine.job == nullptr) return;
  const bool good = !engine.cancel && !engine.failed && engine.job->End();
  if (!good) {
    engine.job->Abort();
    if (engine.failed) ShowErrorById(kStrPrintError);
    if (engine.cancel && !engine.failed) ShowNoticeById(kStrPrintCancelled);
  }
  engine.job.reset();
  engine.page = nullptr;
  if (good && engine.countingDialog != platform::kNoWindow) {
    engine.countingFlags |= 1;
    platform::InvalidateWindow(engine.countingDialog);
  }
}

void ReleasePrinter() {
  auto& engine = PrintEngine();
  CloseProgress();
  engine.job.reset();
  engine.page = nullptr;
  engine.pdfFile.clear();
}

void DrawPageHeader(int) {
  auto& engine = PrintEngine();
  if (engine.page == nullptr) return;
  engine.page->TextOut(0, 0, engine.title);
  const std::string number = std::to_string(engine.pageCounter);
  engine.page->TextOut(engine.pageWidth - engine.page->TextExtent(number).width, 0, number);
  engine.page->MoveTo({0, engine.lineHeight + engine.lineHeight / 4});
  engine.page->LineTo({engine.pageWidth, engine.lineHeight + engine.lineHeight / 4});
  engine.linePosition = 2 * engine.lineHeight;
}

void DrawPrintGrid(platform::Canvas& page, int x, int y, int columnWidth, int rowHeight, int columns, int rows) {
  const int right = x + columns * columnWidth;
  const int bottom = y + rows * rowHeight;
  for (int r = 0; r <= rows; ++r) {
    page.MoveTo({x, y + r * rowHeight});
    page.LineTo({right, y + r * rowHeight});
  }
  for (int c = 0; c <= columns; ++c) {
    page.MoveTo({x + c * columnWidth, y});
    page.LineTo({x + c * columnWidth, bottom});
  }
}

int PrintListingLine(std::string_view text, unsigned) {
  auto& engine = PrintEngine();
  if (engine.cancel || engine.failed || engine.job == nullptr) return 1;
  if (engine.page == nullptr || engine.linePosition + engine.lineHeight > engine.pageHeight) {
    if (engine.page != nullptr && EndPrintPage(0) != 0) return 1;
    NewPage();
  }
  engine.page->TextOut(0, engine.linePosition, text);
  engine.linePosition += engine.lineHeight;
  return 0;
}

void PrintTitledListing(WindowHandle owner, int titleStringId, int reportKind, int charsPerLine,
                        const std::vector<std::string>& lines) {
  constexpr int kLinesPerPage = 20;
  constexpr std::size_t kDocumentNameLimit = 32;
  if (RunPrintTitleDialog(owner, titleStringId, 1) == 0) return;
  if (!SetUpPrinterFor(owner, reportKind, charsPerLine, kLinesPerPage)) return;
  if (StartPrintJob(owner, PrintEngine().title.substr(0, kDocumentNameLimit))) {
    for (const std::string& line : lines) {
      if (PrintListingLine(platform::Utf8From1252(line), 0) != 0) break;
    }
    EndPrintPage(1);
    EndPrintJob(owner);
  }
  ReleasePrinter();
}

}  // namespace services
