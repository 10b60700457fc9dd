#pragma once
// The line by line printing that the distribution's prints share: texts in
// columns counted in printer character widths from the left margin on the
// current line, the move to the next line with its page break, and a text
// printed with word wrapping and a hanging indent.
#include <functional>
#include <string_view>

#include <string>

#include "platform/types.h"
#include "services/print_service.h"

namespace departments {

// The body's right edge as a column end.
constexpr int kToRightEdge = -1;

enum class PrintAlign { kLeft, kCentre, kRight, kPlain };

// Sets the printer up for a print of report kind 0 with the font categories
// (bit 0 general, 1 subjects, 4 teachers): the body bottom raised by two
// lines when asked, and "La fuente elegida es demasiado grande" with the
// set-up again until more than 20 lines and the characters per line fit.
// False when the user gave up.
bool SetUpDistributionPrinter(platform::WindowHandle owner, int charsPerLine, int categories, bool lowerBottom);
// One job under the document name (code page 1252): the first page with the
// page header (its title unless titleless), the rows (true when they were
// stopped), the last page ended with the footer, the job ended.
void RunDistributionJob(platform::WindowHandle owner, const std::string& documentName, int footer, bool titleless,
                        const std::function<bool()>& rows);

// The footer of the page breaks: page numbers or none.
int& DistributionPageFooter();

// Adds a line to the line offset; when the offset reaches the body bottom a
// new page begins and the line is taken on it. True when the job must stop.
bool PrintNewLine();
// Adds lines to the line offset (an empty line, the gap before a heading),
// with a page break when it reaches the body bottom. True to stop.
bool SkipPrintLines(int lines);
// A text (code page 1252) in the columns [from, to) of the current line,
// in the colour kind and font of an element kind (services::kPlainColourKind
// for none).
void PrintColumnText(int from, int to, std::string_view text, PrintAlign align = PrintAlign::kLeft,
                     int colourKind = services::kPlainColourKind);
void PrintColumnNumber(int from, int to, int value);
// A vertical line over the current line at a column given in half widths.
void PrintColumnRule(int halfColumns);
// A department's label as the prints head it: the numbered label
// (GetDepartmentLabel) without its leading blank.
std::string PrintedDepartmentLabel(int department);

// Prints the text (code page 1252) from a new line: its first `indent`
// characters on that line and the rest beside them, wrapped at word ends
// with a hanging indent of `indent` characters (none when the text is
// shorter); line breaks are kept. True when the print was stopped.
bool PrintWrappedText(std::string_view text, int indent);

}  // namespace departments
