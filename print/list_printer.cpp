/*
 * Repeats the printer set-up until the chosen font leaves enough lines and characters on a page,
 * releasing the printer between tries; a set-up that answers 0 ends the loop with false.
 */
#include "print/list_printer.h"

#include "services/message_boxes.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kStrListFontTooLarge = 221;
constexpr int kListLinesAtLeast = 20;

}  // namespace

bool SetUpListPrinter(platform::WindowHandle owner, int reportKind, int categories, int requiredChars, int fewestChars) {
  services::PrintJob& job = services::PrintEngine();
  for (;;) {
    job.requiredCharsPerLine = requiredChars;
    if (services::SetUpPrinter(owner, reportKind, categories) == 0) return false;
    job.bodyHeight -= 2 * job.lineHeight;
    // Both comparisons are strict: with a line height of 40, more than 800 must remain below the
    // current position.
    if (kListLinesAtLeast * job.lineHeight < job.bodyHeight - job.linePosition && job.charsPerLine > fewestChars) return true;
    services::ShowErrorById(kStrListFontTooLarge);
    services::ReleasePrinterForAnotherSetUp();
  }
}

}  // namespace print
