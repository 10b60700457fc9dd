#pragma once
// Hook between printing and the test driver: a printer that exists only for
// the tests (its jobs go into a PDF file), scripted page results, and a look
// at every page printed (on any printer or into a PDF file). Set only by
// platform/testing.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/canvas.h"

namespace platform {

struct PrintTestHooks {
  std::string printerName;           // empty: no test printer
  std::filesystem::path pdfFile;     // where the test printer's jobs go
  // The result of ending page n (from 1) of a job; kPageDone when unset.
  std::function<int(int page)> pageResult;
};
void SetPrintTestHooks(PrintTestHooks hooks);
// Told of each printed page's canvas as the page starts; null: nobody.
void SetPrintedPageObserver(std::function<void(Canvas& page)> observer);

}  // namespace platform
