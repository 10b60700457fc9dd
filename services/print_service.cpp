/*
 * Runs a print job from printer set-up to the final message, sending its pages to a printer, a PDF
 * file or a preview. The functions share one job object and the shell's stop flag, which a cancel
 * sets and the page functions test. The order is set-up, StartPrintJob, pages ended and begun in
 * turn, EndPrintJob, then ReleasePrinter. Page failures are stored in lastPageResult and passed up
 * as return values, and EndPrintJob turns them into one message. A counting run uses the same page
 * functions without output.
 */
#include "services/print_service.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/choosers.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_documents.h"
#include "services/progress_box.h"
#include "services/secondary_window.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"

namespace services {
namespace {

using platform::WindowHandle;

constexpr int kStrFontTooLarge = 221;
constexpr int kStrPrintError = 162;  // "Error al abrir el archivo"
constexpr int kStrPrintCancelled = 222;
constexpr int kStrOutOfDisk = 223;
constexpr int kStrOutOfMemory = 224;
constexpr int kStrCouldNotPrint = 225;
constexpr int kStrWriteError = 166;  // "Error al escribir en el archivo"
// The job's result when its PDF could not be written whole.
constexpr int kDocumentNotWritten = -100;
constexpr int kStrPreviewOf = 226;   // "Vista previa de "
constexpr int kStrPreviewNotShown = 16965;  // "No se pudo abrir la vista previa: ..."
constexpr int kProgressDocument = 100;
constexpr int kProgressPage = 1000;
constexpr std::size_t kDocumentNameLimit = 32;

// The progress dialog only shows, from page 1 on; its "Cancelar" is
// watched by the job's busy loop, which turns a click into the stop flag.
std::intptr_t DialogoImpDlgProc(const platform::Message& m) {
  if (m.id != platform::Msg::Create) return 0;
  CentreDialog(m.window);
  platform::SetItemInt(m.window, kProgressPage, 1);
  return 0;
}

void ShowProgressPage() {
  const auto& job = PrintEngine();
  if (job.progress != platform::kNoWindow) platform::SetItemInt(job.progress, kProgressPage, job.pageCounter);
}

// Runs from EndPrintJob and again from ReleasePrinter, so a second call must find nothing to do.
// The busy loop goes first because it was built on a control of the dialog.
void CloseProgress() {
  auto& job = PrintEngine();
  job.busy.reset();
  if (job.progress != platform::kNoWindow) platform::EndDialog(job.progress, 0);
  job.progress = platform::kNoWindow;
}

// The windows a running job holds back: the main window, the work window
// (the secondary window over it while that is open), the single-element
// data window and the report's owner.
void EnableJobWindows(WindowHandle owner, bool enable) {
  const auto& shell = ShellState();
  for (WindowHandle window : {owner, shell.mainWindow, FrontWorkWindow(), shell.singleElementDataWindow}) {
    if (window == platform::kNoWindow || !platform::WindowExists(window)) continue;
    // While a modal dialog is open, enabling gives back the owner alone; the other windows stay
    // disabled for that dialog.
    if (!enable || window == owner || ModalDepth() == 0) platform::SetWindowEnabled(window, enable);
  }
}

// The preview folders of this run: each keeps its PDF while the viewer may
// show it, and all go at the end of the run.
std::vector<std::filesystem::path>& PreviewFolders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

// A preview that never reached the viewer leaves nothing behind.
void DropPreviewFolder() {
  auto& job = PrintEngine();
  if (job.previewFolder.empty()) return;
  platform::RemoveFolderTree(job.previewFolder);
  std::erase(PreviewFolders(), job.previewFolder);
  job.previewFolder.clear();
}

// The PDF file the job's document becomes; none for a printer or a preview.
std::filesystem::path& DocumentFile() {
  static std::filesystem::path file;
  return file;
}

// Where the job's pages go: the chosen printer (empty path) or a PDF file.
bool JobOutput(std::filesystem::path& pdf) {
  auto& job = PrintEngine();
  if (job.preview != 0) {
    job.previewFolder = platform::MakePrivateFolder(std::filesystem::temp_directory_path());
    if (job.previewFolder.empty()) return false;
    PreviewFolders().push_back(job.previewFolder);
    pdf = job.previewFolder / "vista_previa.pdf";
    return true;
  }
  if (job.toPdf) pdf = job.pdfFile;
  // A PDF job without a chosen file fails here, as an empty path would send its pages to the
  // printer.
  return !job.toPdf || !pdf.empty();
}

// Ends the job's document; false, with the job's result set, when it could
// not be finished (a PDF not written whole keeps the old file).
bool EndDocument() {
  auto& job = PrintEngine();
  if (job.job->End()) return true;
  job.lastPageResult = DocumentFile().empty() ? platform::kPageFailed : kDocumentNotWritten;
  return false;
}

// The PDF files of the job in progress.
std::vector<std::filesystem::path>& PdfsWritten() {
  static std::vector<std::filesystem::path> files;
  return files;
}

// The preview in the desktop's PDF viewer; without one, the user learns
// where the preview's file is.
void ShowPreview(const std::filesystem::path& pdf) {
  if (!platform::OpenInBrowser(pdf.string())) ShowErrorByIdWithText(kStrPreviewNotShown, pdf.string(), '\n');
}

void ReportFailedJob() {
  const PrintJob& job = PrintEngine();
  // The stop flag is tested first: a cancelled job may also carry a failed page result, and the
  // cancellation is what gets reported.
  if (ShellState().stopFlag != 0) {
    ShowErrorById(kStrPrintCancelled);
  } else if (job.lastPageResult == kDocumentNotWritten) {
    ShowErrorByIdWithText(kStrWriteError, DocumentFile().string(), '\n');
  } else if (job.lastPageResult == platform::kPageOutOfDisk) {
    ShowErrorById(kStrOutOfDisk);
  } else if (job.lastPageResult == platform::kPageOutOfMemory) {
    ShowErrorById(kStrOutOfMemory);
  } else {
    ShowErrorById(kStrCouldNotPrint);
  }
}

// A page to draw on: the next one of the job; false when it cannot start
// or the job was stopped.
bool BeginJobPage() {
  auto& job = PrintEngine();
  if (!job.countingPages) {
    job.lastPageResult = job.job->BeginPage();
    if (job.lastPageResult < 1 || ShellState().stopFlag != 0) return false;
  }
  // Reached only when a page could start. On failure job.page keeps the null that EndPrintPage
  // left, and PrintPageRun's loop ends on that.
  job.page = &job.job->Page();
  job.page->SetBackMode(platform::BackMode::Transparent);
  job.page->SelectFont(job.bodyFont);
  return true;
}

}  // namespace

// The one job that the set-up, page and drawing functions work on, created on first use; jobs must
// therefore run one after another.
PrintJob& PrintEngine() {
  static PrintJob job;
  return job;
}

// Repeats the set-up until the result has room for the lines and characters asked for, or
// SetUpPrinter returns 0. Two lines are held back: with bodyHeight 3000, linePosition 200 and
// lineHeight 100, 2600 remain, which is 26 lines.
bool SetUpPrinterFor(WindowHandle owner, int reportKind, int charsPerLine, int linesPerPage, int fewestChars,
                     int categoryMask) {
  auto& job = PrintEngine();
  const int needed = fewestChars > 0 ? fewestChars : charsPerLine;
  for (;;) {
    job.requiredCharsPerLine = charsPerLine;
    if (SetUpPrinter(owner, reportKind, categoryMask) == 0) return false;
    const int usable = job.bodyHeight - job.linePosition - 2 * job.lineHeight;
    if (usable / job.lineHeight >= linesPerPage && job.charsPerLine >= needed) return true;
    ShowErrorById(kStrFontTooLarge);
    ReleasePrinterForAnotherSetUp();
  }
}

// ReleasePrinter clears pdfFile, so the chosen file is moved out first and put back for the next
// round.
void ReleasePrinterForAnotherSetUp() {
  std::filesystem::path pdf = std::move(PrintEngine().pdfFile);
  ReleasePrinter();
  PrintEngine().pdfFile = std::move(pdf);
}

// False means that no document was opened: no window has been disabled and EndPrintJob is not
// needed. True is returned even if the first page fails, so the caller must then call EndPrintJob
// to give the windows back.
bool StartPrintJob(WindowHandle owner, std::string_view documentName, int firstHeaderMode) {
  auto& job = PrintEngine();
  ShellState().stopFlag = 0;
  job.pageCounter = 0;
  job.lastPageResult = 1;
  job.documentName = std::string(documentName.substr(0, kDocumentNameLimit));
  std::filesystem::path pdf;
  if (!JobOutput(pdf)) return false;
  job.titleCodeNotPrinted = -1;
  DocumentFile() = job.preview != 0 ? std::filesystem::path() : pdf;
  job.job = std::make_unique<platform::PrintJob>();
  PdfsWritten().clear();
  if (!job.job->Start(job.documentName, pdf)) {
    job.job.reset();
    if (job.preview != 0) DropPreviewFolder();
    if (!pdf.empty()) ShowErrorById(kStrPrintError);
    return false;
  }
  if (job.preview == 0 && !pdf.empty()) PdfsWritten().push_back(pdf);
  EnableJobWindows(owner, false);
  job.progress = OpenProgressDialog(owner, DialogoImpDlgProc);
  if (job.progress != platform::kNoWindow) {
    const std::string caption = job.preview != 0 ? LoadResString(kStrPreviewOf) : platform::DialogCaption(job.progress) + " ";
    platform::SetDialogCaption(job.progress, caption + job.documentName);
    platform::SetItemText(job.progress, kProgressDocument, job.documentName);
  }
  job.busy = std::make_unique<BusyLoop>(platform::DialogItem(job.progress, 2));
  if (!BeginJobPage()) return true;  // EndPrintJob reports it
  DrawPageHeader(firstHeaderMode);
  return true;
}

bool StartPrintPage(int headerMode) {
  auto& job = PrintEngine();
  if (job.job == nullptr || job.lastPageResult < 0 || ShellState().stopFlag != 0) return false;
  if (!BeginJobPage()) return false;
  DrawPageHeader(headerMode);
  return true;
}

// Returns 0 if printing may go on and nonzero if it must stop. With no page open it returns 1 and
// counts nothing. A counting run raises the count but skips the footer and the device.
int EndPrintPage(int footerMode) {
  auto& job = PrintEngine();
  if (job.job == nullptr || job.page == nullptr) return 1;
  ++job.pageCounter;
  if (job.countingPages) {
    job.page = nullptr;
    return 0;
  }
  ShowProgressPage();
  DrawPageFooter(footerMode);
  job.page = nullptr;
  job.lastPageResult = job.job->EndPage();
  if (job.lastPageResult < 0 || ShellState().stopFlag != 0) return 1;
  return PollPrintCancel();
}

bool& DocumentPerElement() {
  static bool perElement = false;
  return perElement;
}

// Closes the current document and opens another within the same job; the progress dialog, page
// count and disabled windows carry over. Returns 0 on success and 1 if the job must stop.
int BeginElementDocument(std::string_view documentName, int footerMode) {
  auto& job = PrintEngine();
  if (job.preview != 0) return NewPrintPage(footerMode);  // a preview stays one document
  if (job.job == nullptr || EndPrintPage(footerMode) != 0 || !EndDocument()) return 1;
  job.documentName = std::string(documentName.substr(0, kDocumentNameLimit));
  std::filesystem::path pdf;
  if (!JobOutput(pdf)) return 1;
  if (!pdf.empty()) {
    std::string name = job.documentName;
    // A slash would be taken for a folder separator. With notas.pdf chosen, the name 1/A gives
    // notas-1_A.pdf; job.pdfFile stays unchanged, so the next name starts from notas.pdf again.
    std::replace(name.begin(), name.end(), '/', '_');
    pdf.replace_filename(pdf.stem().string() + "-" + name + pdf.extension().string());
  }
  // Changed only after EndDocument has succeeded, so that a write error names the file it belongs
  // to.
  DocumentFile() = pdf;
  job.job = std::make_unique<platform::PrintJob>();
  if (!job.job->Start(job.documentName, pdf)) {
    job.lastPageResult = platform::kPageFailed;
    return 1;
  }
  if (!pdf.empty()) PdfsWritten().push_back(pdf);
  if (job.progress != platform::kNoWindow) platform::SetItemText(job.progress, kProgressDocument, job.documentName);
  return StartPrintPage(0) ? 0 : 1;
}

int NewPrintPage(int footerMode) {
  if (EndPrintPage(footerMode) != 0) return 1;
  return StartPrintPage() ? 0 : 1;
}

// Lets the page functions run without output to find the number of pages. Read pageCounter before
// calling EndPageCount, which sets it back to 0.
void StartPageCount() {
  auto& job = PrintEngine();
  ShellState().stopFlag = 0;
  job.countingPages = true;
  job.pageCounter = 0;
  job.lastPageResult = 1;
  job.job = std::make_unique<platform::PrintJob>();  // never started: its canvas only measures
  BeginJobPage();
  DrawPageHeader(1);
}

void EndPageCount() {
  auto& job = PrintEngine();
  job.page = nullptr;
  job.job.reset();
  job.countingPages = false;
  job.pageCounter = 0;
}

// printPage draws one page and returns true when it was the last. If the first page could not
// start, the loop is skipped and EndPrintJob still closes the job.
void PrintPageRun(WindowHandle owner, std::string_view documentName, int footerMode, const std::function<bool()>& printPage) {
  auto& job = PrintEngine();
  if (!StartPrintJob(owner, documentName)) return;
  while (job.page != nullptr) {
    if (printPage()) {
      EndPrintPage(footerMode);
      break;
    }
    if (NewPrintPage(footerMode) != 0) break;
  }
  EndPrintJob(owner);
}

int PollPrintCancel() { return PumpMessagesWhileBusy(); }

// The order matters: the dialog closes before a message appears, and the failure is reported while
// the stop flag and DocumentFile still hold their values. Only then are the windows enabled and
// the flag cleared.
void EndPrintJob(WindowHandle owner) {
  auto& job = PrintEngine();
  CloseProgress();
  if (job.job != nullptr) {
    job.page = nullptr;
    const bool failed = ShellState().stopFlag != 0 || job.lastPageResult < 0;
    if (failed) {
      job.job->Abort();
      if (job.preview == 0) ReportFailedJob();
      DropPreviewFolder();
    } else if (EndDocument()) {
      if (job.preview != 0) {
        ShowPreview(job.previewFolder / "vista_previa.pdf");
      } else {
        ShowFilesWrittenNotice(PdfsWritten());
      }
      if (job.countingDialog != platform::kNoWindow) {
        job.countingFlags |= 1;
        platform::InvalidateWindow(job.countingDialog);
      }
    } else if (job.preview == 0) {
      ReportFailedJob();
    } else {
      DropPreviewFolder();
    }
    // Forgets the folder without deleting it; after a successful preview its path stays in
    // PreviewFolders for RemovePreviewFiles.
    job.previewFolder.clear();
    DocumentFile().clear();
    job.job.reset();
  }
  EnableJobWindows(owner, true);
  ShellState().stopFlag = 0;
  job.lastPageResult = 1;
}

void RemovePreviewFiles() {
  for (const std::filesystem::path& folder : PreviewFolders()) platform::RemoveFolderTree(folder);
  PreviewFolders().clear();
}

// Gives up the fonts, pen, logo and file of the set-up. page goes with the job because it points
// to the job's canvas, and the hatch flags go with brushesMade so that PatternBrush counts afresh.
void ReleasePrinter() {
  auto& job = PrintEngine();
  CloseProgress();
  job.job.reset();
  job.page = nullptr;
  job.pdfFile.clear();
  job.bodyFont = platform::Font();
  job.boldFont = platform::Font();
  job.categoryFonts = {};
  job.pen = platform::SolidPen(0);
  job.hatchBrushMade = {};
  job.brushesMade = 0;
  job.logo = platform::Bitmap();
}

// Returns 0 if the line was printed and 1 if the job must stop. A line that ends exactly at
// bodyHeight still fits: with a bodyHeight of 1000 and a lineHeight of 60, position 940 prints
// here and 960 moves to a new page.
int PrintListingLine(std::string_view text, unsigned) {
  auto& job = PrintEngine();
  if (job.job == nullptr || job.page == nullptr) return 1;
  if (job.linePosition + job.lineHeight > job.bodyHeight && NewPrintPage(kFooterNumbered) != 0) return 1;
  const int y = job.headerHeight + job.linePosition;
  platform::Rect line{job.leftMargin, y, job.pageWidth, y + job.lineHeight};
  DrawPrintText(text, line, platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  job.linePosition += job.lineHeight;
  return 0;
}

void PrintTitledListing(WindowHandle owner, int titleStringId, int reportKind, int charsPerLine,
                        const std::vector<std::string>& lines) {
  PrintTitledListing(owner, titleStringId, reportKind, charsPerLine, [&lines](int) { return lines; });
}

// linesFor is called after the set-up because the real line width is known only then. With
// charsPerLine 120 and fewestChars 80, a font giving 90 is accepted and the lines are requested
// for 90.
void PrintTitledListing(WindowHandle owner, int titleStringId, int reportKind, int charsPerLine,
                        const std::function<std::vector<std::string>(int charsPerLine)>& linesFor, int fewestChars) {
  constexpr int kLinesPerPage = 20;
  if (RunPrintTitleDialog(owner, titleStringId, 1) == 0) return;
  if (!SetUpPrinterFor(owner, reportKind, charsPerLine, kLinesPerPage, fewestChars)) return;
  if (StartPrintJob(owner, PrintEngine().title)) {
    for (const std::string& line : linesFor(PrintEngine().charsPerLine)) {
      if (PrintListingLine(platform::Utf8From1252(line), 0) != 0) break;
    }
    // After a break the page may already be closed; this call then changes nothing, and
    // EndPrintJob deals with the outcome.
    EndPrintPage(kFooterNumbered);
    EndPrintJob(owner);
  }
  ReleasePrinter();
}

}  // namespace services
