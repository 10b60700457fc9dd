/*
 * Takes a report from its title through printer set-up to a print job, with one shared
 * PrintJobState that the steps fill and read. Set-up measures the body font in the printer's
 * pixels and derives margin, line and body sizes from it; the pages are then laid out with those
 * numbers, so it must come before the job. Each page lends its canvas to the report from
 * DrawPageHeader to EndPrintPage. A stop request travels through the shell's stopFlag, and
 * EndPrintJob decides by it whether the document is finished or aborted. Windows disabled at the
 * start of a job stay so until EndPrintJob.
 */
#include "services/print_engine.h"

#include <algorithm>

#include "platform/choosers.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/busy_loop.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/fixed_texts.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace services {
namespace {

constexpr int kTitleEdit = 101;
constexpr int kTitleDefaultPrinter = 997;
constexpr int kTitleHelp = 1161;
constexpr int kTitleTyped = 80;
constexpr int kTitleKept = 99;
constexpr int kTitleHelpContext = 31067;
constexpr int kPageNumber = 1000;
constexpr int kStrNoPrinter = 220;    // "No se ha encontrado ninguna impresora instalada"
constexpr int kStrCancelled = 222;    // "Impresión cancelada por el usuario"
constexpr int kStrNotPrinted = 225;   // "No se pudo imprimir"
constexpr int kMaxMarginMm = 20;
constexpr int kPointsPerInch = 72;

// The busy loop of a running job: Escape and the progress dialog's button stop it.
std::unique_ptr<BusyLoop>& JobLoop() {
  static std::unique_ptr<BusyLoop> loop;
  return loop;
}

std::intptr_t TitleProcedure(const platform::Message& m) {
  const platform::WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      CentreDialog(dialog);
      ShellState().helpContextId = kTitleHelpContext;
      platform::SetEditLimit(platform::DialogItem(dialog, kTitleEdit), kTitleTyped);
      platform::SetItemText(dialog, kTitleEdit, PrintEngine().title);
      // Selects the whole proposed title, so typing replaces it.
      platform::SetEditSelection(platform::DialogItem(dialog, kTitleEdit), 0, -1);
      platform::FocusItem(dialog, kTitleEdit);
      return 0;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1:
        case kTitleDefaultPrinter:
          // Both buttons keep the typed title; the default-printer one sets the choice and OK
          // clears it.
          PrintEngine().title = FirstCodePoints(platform::ItemText(dialog, kTitleEdit), kTitleKept);
          PrintEngine().defaultPrinter = m.commandId == kTitleDefaultPrinter;
          platform::EndDialog(dialog, 1);
          break;
        case 2: platform::EndDialog(dialog, 0); break;
        case kTitleHelp: ShowContextHelp(dialog); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

std::intptr_t ProgressProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      CentreDialog(m.window);
      platform::SetItemInt(m.window, kPageNumber, 1);
      return 1;
    case platform::Msg::Command:
      // Whichever control sends the command, it counts as a request to stop.
      ShellState().stopFlag = 1;
      return 1;
    default: return 0;
  }
}

platform::Font BoldFont() {
  platform::FontRecord bold = PrintEngine().bodyFont;
  WriteI32(bold.data() + platform::font_offset::kWeight, 700);
  return platform::FontFromRecord(bold);
}

void SetWindowsEnabled(platform::WindowHandle owner, bool enabled) {
  const ShellStateData& shell = ShellState();
  for (platform::WindowHandle w : {shell.mainWindow, shell.workWindow, shell.singleElementDataWindow, owner}) {
    if (w != platform::kNoWindow && platform::WindowExists(w)) platform::SetWindowEnabled(w, enabled);
  }
}

}  // namespace

PrintJobState& PrintEngine() {
  static PrintJobState state;
  return state;
}

int RunPrintTitleDialog(platform::WindowHandle owner, int titleId) {
  PrintJobState& e = PrintEngine();
  // Set before any dialog, so the string stands as the title when the default-printer choice skips
  // the dialog.
  e.title = titleId > 0 ? FirstCodePoints(LoadResString(titleId), kTitleKept - 1) : std::string();
  if (e.defaultPrinter) return 1;
  return RunDialogInModalLevel("TituloImpresion", owner, TitleProcedure) == 1 ? 1 : 0;
}

int SetUpPrinter(platform::WindowHandle owner, platform::FontBytes font, int points, int requiredChars) {
  PrintJobState& e = PrintEngine();
  ShellState().stopFlag = 0;
  if (e.pdfFile.empty()) {
    if (platform::DefaultPrinterName().empty() && platform::PrinterNames().empty()) {
      ShowErrorById(kStrNoPrinter);
      return 0;
    }
    if (!e.defaultPrinter && !platform::ChoosePrintSetup(owner)) return 0;
  }
  e.page = e.pdfFile.empty() ? platform::ChosenPrinterMetrics() : platform::PdfPageMetrics();
  if (e.page.widthPixels <= 0 || e.page.heightPixels <= 0) {
    ShowErrorById(kStrNoPrinter);
    return 0;
  }
  std::copy(font.begin(), font.end(), e.bodyFont.begin());
  // 10 points at 600 dpi give 10 * 600 / 72 = 83, stored as -83: a negative height in a font
  // record is that of the characters without the internal leading.
  WriteI32(e.bodyFont.data() + platform::font_offset::kHeight, -(points * e.page.dpiY / kPointsPerInch));
  // Zero lets the system choose the width that suits the height.
  WriteI32(e.bodyFont.data() + platform::font_offset::kWidth, 0);
  // The font's height is in the printer's pixels, so the measures are too.
  platform::Canvas measure = platform::QueryCanvas();
  measure.SelectFont(platform::FontFromRecord(e.bodyFont));
  const platform::TextMetrics t = measure.Metrics();
  const int average = std::max(t.averageWidth, 1);
  const int widest = std::max(t.maxWidth, average);
  // Allows for letters wider than the average: with an average of 40 and a widest of 90 the width
  // is 60, with a widest of 50 it is 50. A fixed-pitch font keeps its average.
  e.charWidth = average < widest ? std::min(average + average / 2, widest) : average;
  e.lineHeight = std::max(t.height + t.externalLeading, 1);
  const int fullLine = e.page.widthPixels / e.charWidth;
  const int maxMargin = e.page.widthMm > 0 ? kMaxMarginMm * e.page.widthPixels / e.page.widthMm : 0;
  // Centres the required width, but with a margin of at most 20 mm. On a page of 4800 pixels and
  // 203 mm, with 60-pixel characters and 60 required, (80 - 60) * 60 / 2 = 600 is cut to 472, and
  // 72 characters fit after it. A line too wide for the page gets no margin.
  e.leftMargin = fullLine > requiredChars ? std::min((fullLine - requiredChars) * e.charWidth / 2, maxMargin) : 0;
  e.charsPerLine = std::max((e.page.widthPixels - e.leftMargin) / e.charWidth, 1);
  e.headerHeight = 3 * e.lineHeight;
  // Two lines at the foot are left for the page number. A title's two lines are not taken off
  // here; they show in firstLineY.
  e.bodyHeight = e.page.heightPixels - e.headerHeight - 2 * e.lineHeight;
  e.ready = true;
  return 1;
}

void ReleasePrinter() {
  PrintJobState& e = PrintEngine();
  e.ready = false;
  e.job.reset();
  // This points to a canvas that came from the job, so it goes with it.
  e.canvas = nullptr;
}

int StartPrintJob(platform::WindowHandle owner, const std::string& documentName) {
  PrintJobState& e = PrintEngine();
  ShellState().stopFlag = 0;
  e.pageCount = 0;
  e.failed = false;
  e.job = std::make_unique<platform::PrintJob>();
  // Fails before any window is disabled, so EndPrintJob then has nothing to undo.
  if (!e.job->Start(documentName, e.pdfFile)) {
    e.job.reset();
    ShowErrorById(kStrNotPrinted);
    return 0;
  }
  SetWindowsEnabled(owner, false);
  e.progress = platform::CreateModelessDialog("DialogoImp", owner, ProgressProcedure);
  if (e.progress != platform::kNoWindow) {
    platform::SetDialogCaption(e.progress, platform::DialogCaption(e.progress) + documentName);
  }
  JobLoop() = std::make_unique<BusyLoop>(platform::DialogItem(e.progress, 2));
  return 1;
}

platform::Canvas* DrawPageHeader(bool withTitle) {
  PrintJobState& e = PrintEngine();
  if (!e.job) return nullptr;
  platform::Canvas& canvas = e.job->BeginPage();
  e.canvas = &canvas;
  canvas.SetBackMode(platform::BackMode::Transparent);
  e.firstLineY = e.headerHeight;
  if (withTitle && !e.title.empty()) {
    canvas.SelectFont(BoldFont());
    platform::Rect band{0, e.headerHeight, e.page.widthPixels, e.headerHeight + 2 * e.lineHeight};
    canvas.DrawText(band, e.title, platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre |
                                       platform::kTextNoPrefix);
    // With lines of 100 pixels the title runs from 300 to 500 and the first line starts at 500, or
    // at 300 without a title.
    e.firstLineY += 2 * e.lineHeight;
  }
  canvas.SelectFont(platform::FontFromRecord(e.bodyFont));
  return &canvas;
}

int EndPrintPage() {
  PrintJobState& e = PrintEngine();
  if (!e.job || e.canvas == nullptr) return 1;
  ++e.pageCount;
  // Shows the page about to be made: after page 1 ends the dialog reads 2.
  if (e.progress != platform::kNoWindow) platform::SetItemInt(e.progress, kPageNumber, e.pageCount + 1);
  platform::Rect foot{0, e.page.heightPixels - 2 * e.lineHeight, e.page.widthPixels, e.page.heightPixels};
  e.canvas->DrawText(foot, std::to_string(e.pageCount),
                     platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre);
  e.canvas = nullptr;
  if (!e.job->EndPage()) e.failed = true;
  // A failure stays set for the rest of the job, so later pages ask to stop too.
  return e.failed || PumpMessagesWhileBusy() != 0 ? 1 : 0;
}

void EndPrintJob(platform::WindowHandle owner) {
  PrintJobState& e = PrintEngine();
  JobLoop().reset();
  if (e.job) {
    // A stop wins over a failure, and End is called only when there was neither.
    if (ShellState().stopFlag != 0) {
      e.job->Abort();
      ShowErrorById(kStrCancelled);
    } else if (e.failed || !e.job->End()) {
      e.job->Abort();
      ShowErrorById(kStrNotPrinted);
    }
    e.job.reset();
  }
  e.canvas = nullptr;
  if (e.progress != platform::kNoWindow) platform::DestroyAppWindow(e.progress);
  e.progress = platform::kNoWindow;
  SetWindowsEnabled(owner, true);
  // After this the flag no longer tells a caller that the job was cancelled.
  ShellState().stopFlag = 0;
}

}  // namespace services
