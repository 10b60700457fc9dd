#pragma once
// Printing under the test driver: a printer that exists only for the test
// (its jobs go into a PDF file, A4 at 600 dots per inch), the results the
// next pages end with (a spooler error at page 2, say) and a record of what
// every printed page drew.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/chooser_script.h"
#include "platform/testing/recording_canvas.h"

namespace platform::driver {

// Installs the test printer, listed first and the default; its jobs write
// the PDF file. The record of printed pages starts empty.
void InstallTestPrinter(const std::filesystem::path& pdfFile);
// Takes the test printer away again (no printer at all on a machine without
// CUPS printers), with the page script and the record.
void RemoveTestPrinter();
// The results of ending the next pages of the next job, in order (page 1
// first); pages past the list end well.
void ScriptPageResults(std::vector<int> results);
// What each page printed since the printer was installed drew, in order.
const std::vector<DrawingRecord>& PrintedPages();
// The font dialog of a print set-up accepted with a body font of the points
// (Liberation Mono through its classic name).
ChooserReply AnswerPrintFont(int points = 10);
// Records, while it lives, every page printed (on any printer, or into a PDF
// file), whether the test printer is installed or not.
class PrintedTextRecord {
 public:
  PrintedTextRecord();
  ~PrintedTextRecord();
  PrintedTextRecord(const PrintedTextRecord&) = delete;
  PrintedTextRecord& operator=(const PrintedTextRecord&) = delete;
  // Every text drawn on those pages, in the order drawn (UTF-8).
  std::vector<std::string> Texts() const;

 private:
  std::size_t firstPage_ = 0;
};

// The name the test printer is listed under.
const char* TestPrinterName();

}  // namespace platform::driver
