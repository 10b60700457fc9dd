// "Imprimir" of the general conditions pages: the words of the page in two
// columns, each with its label and the value its control shows.
#include <string>

#include "platform/canvas.h"
#include "platform/dialog.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "setup/condition_lists.h"
#include "setup/conditions_frame.h"
#include "setup/conditions_page.h"

namespace setup {
namespace {

// Two columns of 55 characters; a label of 42 and a value of 10 fill 52 of them, which leaves a
// gap of 3.
constexpr int kConditionsCharsPerLine = 110;
constexpr int kRightColumnChars = 55;
constexpr int kLabelChars = 42;
constexpr int kValueChars = 10;

// Half the words, rounded up: 7 words give 4 rows, and the left column takes the odd one.
int PageRowCount(int page) { return (static_cast<int>(PageWords(page).size()) + 1) / 2; }

// Words run down the left column and then the right: with 7 words in 4 rows, the fifth has index
// 4, and 4 % 4 puts it at the top of the right column. A page without words has 0 rows but never
// enters the loop, so nothing is divided by 0.
void DrawConditionsPage(platform::WindowHandle dialog, int page) {
  services::PrintJob& engine = services::PrintEngine();
  platform::Canvas& canvas = *engine.page;
  const int charWidth = canvas.Metrics().averageWidth;
  const int top = engine.headerHeight + engine.linePosition;
  const int rows = PageRowCount(page);
  int index = 0;
  for (int word : PageWords(page)) {
    const int x = index < rows ? 0 : kRightColumnChars * charWidth;
    const int y = top + 2 * engine.lineHeight * (index % rows);
    platform::Rect label{x, y, x + kLabelChars * charWidth, y + engine.lineHeight};
    canvas.DrawText(label, platform::ItemText(dialog, kWordLabelBase + word), platform::kTextSingleLine);
    platform::Rect value{label.right, y, label.right + kValueChars * charWidth, y + engine.lineHeight};
    canvas.DrawText(value, ConditionValueText(dialog, word), platform::kTextSingleLine);
    ++index;
  }
  engine.linePosition += 2 * engine.lineHeight * rows;
}

}  // namespace

void PrintConditionsPage(platform::WindowHandle dialog) {
  const int page = ConditionsFrame().page;
  if (print::RunTitleStep(dialog, kFirstPageTitle + page, kReportBit) == 0) return;
  // Each row takes two lines; the extra one is the line skipped before drawing starts.
  if (!services::SetUpPrinterFor(dialog, kReportKind, kConditionsCharsPerLine, 2 * PageRowCount(page) + 1)) return;
  const std::string name = services::LoadResString(kFirstPageTitle + page).substr(0, kDocumentNameLimit);
  if (services::StartPrintJob(dialog, name)) {
    services::PrintEngine().linePosition += services::PrintEngine().lineHeight;
    DrawConditionsPage(dialog, page);
    services::EndPrintPage(1);
    services::EndPrintJob(dialog);
  }
  // Also runs when the job did not start, because the printer has been set up by then.
  services::ReleasePrinter();
}

}  // namespace setup
