/*
 * Makes printing testable through two hooks: one offers the test printer and decides how each page
 * ends, the other gives every printed page a drawing record. Both work on one static script, which
 * installing or removing the printer resets. A text record reads the same page list from the
 * position it had at its creation, so it can work with or without the printer.
 */
#include "platform/testing/print_script.h"

#include <memory>

#include "platform/internal/print_hooks.h"
#include "platform/print.h"

namespace platform::driver {
namespace {

struct PrintScript {
  bool printerInstalled = false;
  int textRecords = 0;  // PrintedTextRecords alive
  std::vector<int> pageResults;
  std::vector<std::shared_ptr<DrawingRecord>> pages;
  std::vector<DrawingRecord> printed;  // copies handed out by PrintedPages
};

PrintScript& ThePrintScript() {
  static PrintScript script;
  return script;
}

int ScriptedPageResult(int page) {
  const auto& results = ThePrintScript().pageResults;
  // Pages count from 1, the list from 0: page 2 reads results[1]. A page of 0 would wrap to a huge
  // index and so end with kPageDone.
  const auto index = static_cast<std::size_t>(page - 1);
  return index < results.size() ? results[index] : kPageDone;
}

void RecordPage(Canvas& page) {
  auto record = std::make_shared<DrawingRecord>();
  ThePrintScript().pages.push_back(record);
  // The list keeps the very record that is handed over here, not a copy, so what is written into
  // it later shows in pages.
  RecordDrawing(page, record);
}

}  // namespace

void InstallTestPrinter(const std::filesystem::path& pdfFile) {
  ThePrintScript() = PrintScript{};
  ThePrintScript().printerInstalled = true;
  PrintTestHooks hooks;
  hooks.printerName = TestPrinterName();
  hooks.pdfFile = pdfFile;
  hooks.pageResult = ScriptedPageResult;
  SetPrintTestHooks(std::move(hooks));
  SetPrintedPageObserver(RecordPage);
}

void RemoveTestPrinter() {
  ThePrintScript() = PrintScript{};
  SetPrintTestHooks(PrintTestHooks{});
  SetPrintedPageObserver(nullptr);
}

// With 3 pages already listed, firstPage_ is 3 and Texts starts at the fourth.
PrintedTextRecord::PrintedTextRecord() : firstPage_(ThePrintScript().pages.size()) {
  ++ThePrintScript().textRecords;
  SetPrintedPageObserver(RecordPage);
}

PrintedTextRecord::~PrintedTextRecord() {
  PrintScript& script = ThePrintScript();
  // An installed test printer still needs the observer and the pages, so they go only without one.
  if (--script.textRecords == 0 && !script.printerInstalled) {
    SetPrintedPageObserver(nullptr);
    script.pages.clear();
  }
}

std::vector<std::string> PrintedTextRecord::Texts() const {
  std::vector<std::string> texts;
  const auto& pages = ThePrintScript().pages;
  for (std::size_t page = firstPage_; page < pages.size(); ++page) {
    for (const DrawnText& text : pages[page]->texts) texts.push_back(text.text);
  }
  return texts;
}

void ScriptPageResults(std::vector<int> results) { ThePrintScript().pageResults = std::move(results); }

const std::vector<DrawingRecord>& PrintedPages() {
  PrintScript& script = ThePrintScript();
  // The copies are made anew at each call, which ends references to elements of an earlier result.
  script.printed.clear();
  for (const auto& page : script.pages) script.printed.push_back(*page);
  return script.printed;
}

ChooserReply AnswerPrintFont(int points) {
  FontRecord record = StockFontRecord(StockFont::Fixed);
  SetFontHeight(record, FontHeightFromPoints(points, QueryCanvas().Dpi().height));
  return AnswerFont(record);
}

const char* TestPrinterName() { return "Impresora de pruebas"; }

}  // namespace platform::driver
