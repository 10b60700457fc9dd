#pragma once
// The frame of every printed report that needs no school data: the print
// title dialog, the printer set-up with its measures, the job with its pages
// and page header, one line of a plain listing, and the retry when the print
// font is too large for the page. A report goes to the chosen printer, or,
// when the user asks for it in the title dialog, into a PDF file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/print.h"
#include "platform/types.h"
#include "services/busy_loop.h"

namespace services {

// The print engine's state while a report is set up and printed.
struct PrintEngineState {
  std::string title;                 // the page header's title (UTF-8)
  bool toPdf = false;                // the title dialog's "Imprimir a archivo PDF"
  std::filesystem::path pdfFile;     // where the PDF goes (asked when empty)
  int requiredCharsPerLine = 0;      // set by the caller before SetUpPrinter
  int charsPerLine = 0;              // measures of the set-up printer and font
  int lineHeight = 0;
  int pageHeight = 0;                // usable height of a page
  int pageWidth = 0;
  int pageWidthMm = 0;               // the printable width in millimetres
  int linePosition = 0;              // y of the next line on the page
  int pageCounter = 0;
  bool cancel = false;
  bool failed = false;
  bool defaultPrinter = false;       // "Impr. defecto": no printer dialog at all
  std::unique_ptr<platform::PrintJob> job;
  // While a job runs: its progress dialog "DialogoImp", whose "Cancelar"
  // sets the shared stop flag, and the loop that holds other input back.
  platform::WindowHandle progress = platform::kNoWindow;
  std::unique_ptr<BusyLoop> busy;
  platform::Canvas* page = nullptr;
  platform::Font font;
  // A dialog that counts the reports printed while it is open: a job that
  // ends well sets bit 0 of its flags and repaints it.
  platform::WindowHandle countingDialog = platform::kNoWindow;
  std::uint8_t countingFlags = 0;
};
PrintEngineState& PrintEngine();

// TituloImpresion over owner with the title string: 0 when cancelled.
int RunPrintTitleDialog(platform::WindowHandle owner, int titleStringId, int reportBit);
// Sets up the chosen printer (or the PDF file) with the listing font and
// measures the page; 0 when there is no printer or the user cancels.
int SetUpPrinter(platform::WindowHandle owner, int mode, int reportKind);
// Starts the document with the document name and shows its progress dialog;
// the stop flag is cleared. False after a message.
bool StartPrintJob(platform::WindowHandle owner, std::string_view documentName);
// Starts the next page with its header; false when the job has failed or
// was stopped.
bool StartPrintPage();
// Ends the page; with flag 1 it is the last one. 0 on success; non-zero on
// an error or when the user stopped the job (Escape, or "Cancelar" of the
// progress dialog).
int EndPrintPage(int flag);
// Ends the document (aborts it after a failure or a cancel, reporting a
// cancel with "Impresión cancelada por el usuario") and closes the progress.
void EndPrintJob(platform::WindowHandle owner);
void ReleasePrinter();
// The title and page number at the top of the page; the line position moves
// below them.
void DrawPageHeader(int mode);
// One line of a plain listing at the line position, starting a new page when
// the page is full; non-zero when the job must stop.
int PrintListingLine(std::string_view text, unsigned flags);

// The lines of a plain grid on the page: columns x rows cells of the given
// size from (x, y).
void DrawPrintGrid(platform::Canvas& page, int x, int y, int columnWidth, int rowHeight, int columns, int rows);

// After a set-up the report cannot use: the printer set-up dialog again
// (true when the user chose a printer); a print without that dialog (to a PDF
// file, or "Impr. defecto") ends instead, reporting the cancel.
bool OfferPrinterSetUpAgain(platform::WindowHandle owner);
// Runs the set-up until the page holds at least the characters per line and
// the lines asked for, showing "La fuente elegida es demasiado grande" and
// offering the set-up again otherwise; false when the user gives up. A print
// that shows no printer dialog (to a PDF file, or "Impr. defecto") would meet
// the same page again: it ends after the first notice, reporting the cancel.
bool SetUpPrinterFor(platform::WindowHandle owner, int reportKind, int charsPerLine, int linesPerPage);

// A plain listing under a title: the title dialog with the string, the
// printer set up until 20 lines of `charsPerLine` fit, the document named
// after the title (at most 32 characters), then the lines (code page 1252)
// under the page headers.
void PrintTitledListing(platform::WindowHandle owner, int titleStringId, int reportKind, int charsPerLine,
                        const std::vector<std::string>& lines);

}  // namespace services
