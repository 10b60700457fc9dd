/*
 * Prints the distribution line by line through the one shared print job, whose linePosition is the
 * current line for every function here. SetUpDistributionPrinter comes first, then
 * RunDistributionJob, which starts the job and calls the rows; these move down with PrintNewLine
 * or SkipPrintLines and draw at the line reached. A true result from the moving functions means
 * stop and has to be passed up to the job.
 */
#include "departments/distribution_print_lines.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/message_boxes.h"
#include "ui/print_document_name.h"

namespace departments {
namespace {

constexpr int kDistributionReportKind = 0;
constexpr int kLeastLines = 20;
constexpr int kLeastChars = 60;
constexpr int kStrFontTooLarge = 221;
constexpr unsigned kPrintSingleLine = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

services::PrintJob& Job() { return services::PrintEngine(); }

int ColumnX(int column) { return Job().leftMargin + column * Job().charWidth; }
int RightEdge() { return Job().pageWidth; }
int LineTop() { return Job().headerHeight + Job().linePosition; }

unsigned FormatOf(PrintAlign align) {
  switch (align) {
    case PrintAlign::kCentre: return kPrintSingleLine | platform::kTextCentre;
    case PrintAlign::kRight: return kPrintSingleLine | platform::kTextRight;
    // The pieces of PrintWrappedText use this format, without the single-line and vertical
    // centring flags of the others.
    case PrintAlign::kPlain: return platform::kTextLeft | platform::kTextNoPrefix;
    default: return kPrintSingleLine | platform::kTextLeft;
  }
}

bool BreakPageIfFull() {
  if (Job().linePosition < Job().bodyHeight) return false;
  return services::NewPrintPage(DistributionPageFooter()) != 0;
}

// The bytes of the text a width holds, breaking at word ends.
int PieceThatFits(std::string_view text, int width) {
  if (Job().page != nullptr) return print::CountCharsThatFit(text, *Job().page, width);
  // Without a page to measure on, the width is divided by the character width. Both lower bounds
  // of 1 matter: one avoids a division by zero, the other lets the caller advance.
  return std::max(1, width / std::max(Job().charWidth, 1));
}

}  // namespace

bool SetUpDistributionPrinter(platform::WindowHandle owner, int charsPerLine, int categories, bool lowerBottom) {
  services::PrintJob& job = Job();
  // Repeats until the font fits or the user gives up.
  for (;;) {
    job.requiredCharsPerLine = charsPerLine;
    if (services::SetUpPrinter(owner, kDistributionReportKind, categories) == 0) return false;
    // Must come before the size test, so that the lines are counted on the reduced body.
    if (lowerBottom) job.bodyHeight -= 2 * job.lineHeight;
    // The body must be higher than 20 lines, not equal: a line height of 50 needs more than 1000.
    if (kLeastLines * job.lineHeight < job.bodyHeight && job.charsPerLine >= kLeastChars) return true;
    services::ShowErrorById(kStrFontTooLarge);
    services::ReleasePrinterForAnotherSetUp();
  }
}

void RunDistributionJob(platform::WindowHandle owner, const std::string& documentName, int footer, bool titleless,
                        const std::function<bool()>& rows) {
  services::PrintJob& job = Job();
  std::string title;
  if (titleless) std::swap(title, job.title);
  // Cut while still one byte per character; after the conversion a cut could split a character.
  const std::string name = documentName.substr(0, std::min<std::size_t>(documentName.size(), ui::kDocNameMaxLength));
  const bool started = services::StartPrintJob(owner, platform::Utf8From1252(name));
  // The title is put back before the check for failure, so a job that did not start does not lose
  // it.
  if (titleless) std::swap(title, job.title);
  if (!started) return;
  // Set before the rows run, because their page breaks read it.
  DistributionPageFooter() = footer;
  // Rows that were stopped leave the last page without this ending, but the job itself is still
  // ended below.
  if (job.page != nullptr && !rows()) services::EndPrintPage(footer);
  services::EndPrintJob(owner);
}

int& DistributionPageFooter() {
  static int footer = services::kFooterNumbered;
  return footer;
}

bool PrintNewLine() {
  Job().linePosition += Job().lineHeight;
  if (Job().linePosition < Job().bodyHeight) return false;
  if (services::NewPrintPage(DistributionPageFooter()) != 0) return true;
  // The first step was used up on the full page, so the line is taken again on the new one. With a
  // body of 1000 and lines of 50, position 950 becomes 1000 and breaks.
  Job().linePosition += Job().lineHeight;
  return false;
}

// Unlike PrintNewLine it adds nothing after a break, so a gap is not carried to the top of the new
// page.
bool SkipPrintLines(int lines) {
  Job().linePosition += lines * Job().lineHeight;
  return BreakPageIfFull();
}

void PrintColumnText(int from, int to, std::string_view text, PrintAlign align, int colourKind) {
  services::PrintJob& job = Job();
  const int right = to == kToRightEdge ? RightEdge() : ColumnX(to);
  job.colourKind = colourKind;
  // An element kind's font category is the kind plus one; plain text uses the general font.
  job.fontCategory = colourKind == services::kPlainColourKind ? services::kCategoryGeneral : colourKind + 1;
  services::DrawPrintText(platform::Utf8From1252(std::string(text)), {ColumnX(from), LineTop(), right, LineTop() + job.lineHeight},
                          FormatOf(align));
}

void PrintColumnNumber(int from, int to, int value) { PrintColumnText(from, to, std::to_string(value), PrintAlign::kCentre); }

void PrintColumnRule(int halfColumns) {
  // Multiplies before halving to keep odd positions exact: 5 halves of width 9 give 22, not 20.
  const int x = Job().leftMargin + halfColumns * Job().charWidth / 2;
  services::DrawPrintLine(x, LineTop(), x, LineTop() + Job().lineHeight);
}

std::string PrintedDepartmentLabel(int department) {
  char text[160] = {};
  model::GetDepartmentLabel(department, text);
  std::string label = text;
  // Removes one blank only; further ones stay.
  if (!label.empty() && label[0] == ' ') label.erase(0, 1);
  return label;
}


bool PrintWrappedText(std::string_view text, int indent) {
  const int cw = Job().charWidth;
  // Keeps two character widths free at the right edge.
  const int right = RightEdge() - 2 * cw;
  std::size_t at = 0;
  bool besidePrefix = false;
  // A text exactly as long as the indent keeps it: the prefix is printed and the loop below has
  // nothing left.
  if (indent > 0 && text.size() < static_cast<std::size_t>(indent)) indent = 0;
  if (indent > 0) {
    if (PrintNewLine()) return true;
    services::DrawPrintText(platform::Utf8From1252(std::string(text.substr(0, static_cast<std::size_t>(indent)))),
                            {Job().leftMargin, LineTop(), right, LineTop() + Job().lineHeight}, FormatOf(PrintAlign::kPlain));
    at = static_cast<std::size_t>(indent);
    // Lets the first piece share the line of the prefix; each later piece takes a new line.
    besidePrefix = true;
  }
  const int left = Job().leftMargin + indent * cw;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    const auto count = static_cast<std::size_t>(std::clamp(PieceThatFits(rest, right - left), 0, static_cast<int>(rest.size())));
    if (!besidePrefix && PrintNewLine()) return true;
    besidePrefix = false;
    services::DrawPrintText(platform::Utf8From1252(std::string(rest.substr(0, count))), {left, LineTop(), right, LineTop() + Job().lineHeight},
                            FormatOf(PrintAlign::kPlain));
    const std::size_t before = at;
    at += count;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\r')) ++at;
    // Takes at most one line feed, so a second one in a row is left for the next round and gives
    // an empty line.
    if (at < text.size() && text[at] == '\n') ++at;
    if (at == before) ++at;  // a byte no width holds (a zero from a damaged file)
  }
  return false;
}

}  // namespace departments
