// Reports printed as plain lines through the print services, and the
// element texts they print.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/print.h"
#include "print/title_step.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kReportKind = 0;
constexpr int kTimetableListReportBit = 1;
constexpr int kCharsPerLine = 60;
constexpr int kLinesPerPage = 20;

std::string Field(const std::uint8_t* bytes, int length) {
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  // For a field of blanks only, the search returns npos, and npos + 1 wraps to 0, which empties
  // the text.
  text.erase(text.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(text);
}

}  // namespace

std::string PrintedAbbreviation(int kind, int element) {
  return Field(model::Abbreviation(model::ElementRecordAt(kind, element)), model::kAbbreviationLength);
}

std::string PrintedName(int kind, int element) {
  return Field(model::Name(model::ElementRecordAt(kind, element)), model::kNameLength);
}

// Leaving the title step or failing the set-up ends the report before there is a printer to
// release. After the set-up, ReleasePrinter runs whether or not the job starts.
void PrintLineReport(platform::WindowHandle owner, int titleId, const std::function<bool()>& body) {
  if (RunTitleStep(owner, titleId, kTimetableListReportBit) == 0) return;
  if (!services::SetUpPrinterFor(owner, kReportKind, kCharsPerLine, kLinesPerPage)) return;
  if (services::StartPrintJob(owner, services::PrintEngine().title)) {
    // The body's result isn't used here: even when it stops early, the page and the job must still
    // be closed.
    body();
    services::EndPrintPage(1);
    services::EndPrintJob(owner);
  }
  services::ReleasePrinter();
}

}  // namespace print
