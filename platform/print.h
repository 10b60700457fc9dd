#pragma once
// Printing: the default printer and the chosen one (CUPS printers), page
// metrics, and print jobs of pages drawn through a Canvas, to a printer or
// to a PDF file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace platform {

struct PageMetrics {
  int widthPixels = 0;     // printable area, device pixels
  int heightPixels = 0;
  int widthMm = 0;         // printable area, millimetres
  int heightMm = 0;
  int dpiX = 0;            // device pixels per inch
  int dpiY = 0;
  int physicalWidth = 0;   // whole sheet, device pixels
  int physicalHeight = 0;
  int offsetX = 0;         // printable area's top-left on the sheet
  int offsetY = 0;
};

// The results of starting and ending a page, as a spooler reports them:
// 1 done, or a negative value for a failure.
constexpr int kPageDone = 1;
constexpr int kPageOutOfDisk = -4;
constexpr int kPageOutOfMemory = -5;
constexpr int kPageFailed = -1;

std::vector<std::string> PrinterNames();
std::string DefaultPrinterName();   // empty when the system has none
// The printer later jobs go to: the default one until the user chooses
// another in the print set-up dialog (choosers.h).
std::string ChosenPrinterName();
bool ChosenPrinterLandscape();
// False when no printer of that name exists.
bool SetChosenPrinter(std::string_view name, bool landscape);
// The orientation of later jobs on the chosen printer and of PDF files.
void SetChosenOrientation(bool landscape);
// Metrics of a page of the chosen printer (all 0 when there is none).
PageMetrics ChosenPrinterMetrics();
// Metrics of a page of the PDF files that PrintJob writes (A4 at 600 dots
// per inch, the chosen orientation).
PageMetrics PdfPageMetrics();

// One document. Pages are drawn between BeginPage and EndPage on the Canvas
// that Page returns; End finishes the document, Abort drops it (also done
// when a started job is destroyed without End).
class PrintJob {
 public:
  struct State;
  PrintJob();
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Starts a document with the title on the chosen printer, or, when
  // pdfFile is given, into that PDF file (A4, the chosen orientation).
  // False when the printer or the file cannot be opened.
  bool Start(std::string_view title, const std::filesystem::path& pdfFile = {});
  PageMetrics Metrics() const;
  // Starts the next page: kPageDone, or a negative result when the page
  // cannot be started (no document).
  int BeginPage();
  // The canvas of the current page (device units: pixels of the printer);
  // without a page, a canvas that only measures.
  Canvas& Page();
  // Ends the page: kPageDone, or the spooler's negative result.
  int EndPage();
  bool End();
  void Abort();
  int PagesPrinted() const;
  bool Started() const;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace platform
