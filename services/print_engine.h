#pragma once
// The print engine's part that knows no school data: the title dialog, the
// printer and its body font for a report, the one job at a time with its
// progress dialog, the page header with the title and the page footer with
// the page number. The reports draw their lines between them.
//
// A report runs: RunPrintTitleDialog; SetUpPrinter (and, when its page is
// too narrow, "La fuente elegida es demasiado grande", ReleasePrinter and
// SetUpPrinter again); StartPrintJob; per page DrawPageHeader, its lines,
// EndPrintPage (non-zero: stop); EndPrintJob; ReleasePrinter.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/font_record.h"
#include "platform/print.h"
#include "platform/types.h"

namespace services {

constexpr int kStrFontTooLarge = 221;  // "La fuente elegida es demasiado grande"

struct PrintJobState {
  std::string title;            // UTF-8, at most 99 characters
  bool defaultPrinter = false;  // "Impr. defecto": no dialogs, the chosen printer as it is
  // Set: the jobs go into this PDF file instead of the printer.
  std::filesystem::path pdfFile;
  // Set by SetUpPrinter.
  bool ready = false;
  platform::PageMetrics page;
  platform::FontRecord bodyFont{};
  int charWidth = 1;
  int lineHeight = 1;
  int charsPerLine = 0;
  int leftMargin = 0;
  int headerHeight = 0;
  int bodyHeight = 0;           // usable height of the lines below the header
  // Set while a job runs.
  std::unique_ptr<platform::PrintJob> job;
  platform::Canvas* canvas = nullptr;
  platform::WindowHandle progress = platform::kNoWindow;  // DialogoImp
  int pageCount = 0;
  int firstLineY = 0;           // where DrawPageHeader leaves the page's first line
  bool failed = false;
};
PrintJobState& PrintEngine();

// The title dialog (TituloImpresion) for the title of the string id: 0 when
// cancelled, 1 when accepted. With the default-printer choice set no dialog
// shows and the string is the title.
int RunPrintTitleDialog(platform::WindowHandle owner, int titleId);
// The printer (the print set-up dialog unless the default-printer choice is
// set) and the body font of the report at the record's face and `points`;
// requiredChars centres the lines of that width. 0 when cancelled or no
// printer exists (after message 220).
int SetUpPrinter(platform::WindowHandle owner, platform::FontBytes font, int points, int requiredChars);
void ReleasePrinter();
// Starts the document with the title as its name and the progress dialog;
// the other windows are disabled until EndPrintJob. 0 when the document
// cannot start (after message 225).
int StartPrintJob(platform::WindowHandle owner, const std::string& documentName);
// Starts a page and draws its header: the title on the first page. Returns
// the page's canvas, or null when the page cannot start.
platform::Canvas* DrawPageHeader(bool withTitle);
// Ends the page with the page number at its foot: non-zero when printing
// must stop (a failed page, or "Cancelar" / Escape meanwhile).
int EndPrintPage();
// Ends the document, or drops it with "Impresión cancelada por el usuario"
// or "No se pudo imprimir"; re-enables the windows.
void EndPrintJob(platform::WindowHandle owner);

}  // namespace services
