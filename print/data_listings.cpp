// "Listados datos horarios...": for every chosen element of the first
// column's kind, the distinct combinations of the other columns its classes
// in the listed blocks or units have, printed or written as a text file.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/data_listing_dialog.h"
#include "print/command_tables.h"
#include "print/data_listing_rows.h"
#include "print/list_printer.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace print {
namespace {

constexpr int kDataListingCommandId = 1085;
constexpr int kStrDataListingTitle = 847;  // "Listados de datos de horarios"
// The element selection of the listings: the number of copies, no "Impr. defecto".
constexpr int kDataListingSelectionPurpose = 3;
// The answer of RunTitleStep that sends the listing to a file instead of the printer.
constexpr int kTitleTextOutput = 3;
// Links the save dialog to WriteListingText: both the registration and ChooseDataFile must use
// this same number.
constexpr int kDataListingTextKind = 28;
constexpr int kSaveAs = 3;
constexpr int kDataListingReportKind = 0;
constexpr int kDataListingRequiredChars = 70;
constexpr int kDataListingFewestChars = 40;
// The 35 characters of a name and 2 of gap; the abbreviation width below is likewise 11 and 2.
constexpr int kPrintedNameChars = 37;
constexpr int kPrintedAbbreviationChars = 13;
constexpr std::size_t kDataListingNameLimit = 31;
constexpr const char* kLineEnd = "\r\n";

// The listing being printed or written.
struct DataListingRun {
  DataListingColumns columns;
  // Sorted by the chosen columns, as ForEachListedElement needs.
  std::vector<DataListingRow> rows;
};

// One shared run, because the text writer is called back with just an output buffer and a number
// and must find the listing by itself. RunDataListingPrint fills and empties it.
DataListingRun& Listed() {
  static DataListingRun run;
  return run;
}

int ListedKind() { return Listed().columns.Kind(0); }

// The text of an element in a column: its name (35 characters) or its
// abbreviation with level (11), blank-filled; blanks for a class without a
// group (code page 1252).
std::string ColumnText(int column, int position) {
  const DataListingColumns& columns = Listed().columns;
  const int kind = columns.Kind(column);
  const int chars = columns.Names(column) ? kMaxNameLength : kMaxAbbreviationLevel;
  // 255 means "no group" in a group column alone; for the other kinds it is looked up like any
  // position.
  const int element = position == kDataListingNoGroup && kind == model::kGroups ? -1 : model::ElementAtOrderPosition(kind, position);
  if (element < 0) return std::string(static_cast<std::size_t>(chars), ' ');
  std::string text = columns.Names(column) ? GetElementNameCut(kind, element, chars) : GetElementAbbrevLevelCut(kind, element, chars);
  // The fixed width lines up the columns of the text file; the printed listing trims the blanks
  // again in DrawListedText.
  text.resize(static_cast<std::size_t>(chars), ' ');
  return text;
}

// The chosen elements of the listed kind in display order, each with the
// range of its rows.
template <typename Visit>
bool ForEachListedElement(Visit visit) {
  const int kind = ListedKind();
  const std::vector<DataListingRow>& rows = Listed().rows;
  // Positions and rows both ascend, so one index goes through the rows once. With first-column
  // positions 2, 2, 5 and only the element at 5 chosen, row moves from 0 to 2 and end to 3; the
  // rows of the unchosen element are passed over.
  std::size_t row = 0;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (element < 0 || (PrintMark(element) & kMarkOutput) == 0 || model::PassesLevel63Filter(kind, element) == 0) continue;
    while (row < rows.size() && rows[row][kind] < position) ++row;
    std::size_t end = row;
    while (end < rows.size() && rows[end][kind] == position) ++end;
    // A single column lists the elements alone.
    const std::size_t shown = Listed().columns.count > 1 ? end - row : 0;
    // A chosen element without rows is still visited, with an empty range, so its heading appears.
    // A visitor returning false ends the walk.
    if (!visit(position, std::span<const DataListingRow>(rows.data() + row, shown))) return false;
    row = end;
  }
  return true;
}

// ---- The text file.

void AppendText(std::vector<std::uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

bool WriteListingText(std::vector<std::uint8_t>& out, int) {
  // The title is UTF-8 and needs converting, while ColumnText already gives code page 1252 and
  // goes out as it is.
  const std::string title = platform::Cp1252FromUtf8(services::PrintEngine().title);
  AppendText(out, title + kLineEnd + kLineEnd);
  const int columns = Listed().columns.count;
  bool rowWritten = false;
  ForEachListedElement([&](int position, std::span<const DataListingRow> rows) {
    // The blank line sets an element off from the rows above it; until a row has been written, the
    // blank line after each heading is enough.
    if (rowWritten) AppendText(out, kLineEnd);
    AppendText(out, ColumnText(0, position) + kLineEnd + kLineEnd);
    for (const DataListingRow& row : rows) {
      std::string line;
      for (int c = 1; c < columns; ++c) {
        // Two blanks part the columns: a name and an abbreviation after the heading column make a
        // line of 35 + 2 + 11 = 48 characters.
        if (c > 1) line += "  ";
        line += ColumnText(c, row[Listed().columns.Kind(c)]);
      }
      AppendText(out, line + kLineEnd);
      rowWritten = true;
    }
    return true;
  });
  return true;
}

// ---- The printed listing.

void DrawListedText(const std::string& cp1252, int x, int width, int height, int kind) {
  services::PrintJob& job = services::PrintEngine();
  std::string text = cp1252;
  TrimTrailingBlanks(text);
  const int top = job.headerHeight + job.linePosition;
  // Colour and font category are read from the job when drawing, so both are set before
  // DrawPrintText. The category is the kind plus 1, matching the bits of ListingFontCategories.
  job.colourKind = kind;
  job.fontCategory = kind + 1;
  services::DrawPrintText(platform::Utf8From1252(text), {x, top, x + width, top + height},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

// A new page when the lines asked for do not fit the rest of this one;
// false when the job must stop.
bool EnsureLines(int lines, bool& firstPage) {
  services::PrintJob& job = services::PrintEngine();
  // With line height 10, body height 100 and position 80, one line ends at 90 and fits, while
  // three would end at 110 and close the page.
  if (job.page != nullptr && job.linePosition + lines * job.lineHeight > job.bodyHeight) {
    if (services::EndPrintPage(services::kFooterNumbered) != 0) return false;
  }
  // Still open means the lines fit. After EndPrintPage the code counts on job.page being null, so
  // that it goes on to start a new page.
  if (job.page != nullptr) return true;
  const bool started = services::StartPrintPage(firstPage ? 1 : 0);
  firstPage = false;
  return started;
}

bool PrintListedRow(const DataListingRow& row, bool& firstPage) {
  services::PrintJob& job = services::PrintEngine();
  const DataListingColumns& columns = Listed().columns;
  if (!EnsureLines(1, firstPage)) return false;
  int x = 0;
  // Column 0 is left out, as PrintListedElement has printed it as the heading.
  for (int c = 1; c < columns.count; ++c) {
    const int chars = columns.Names(c) ? kPrintedNameChars : kPrintedAbbreviationChars;
    // With 60 characters per line, a name, an abbreviation and a name take 37 + 13 = 50 and then
    // 87, so the second name wraps. The test x > 0 leaves a column wider than the line where it is
    // instead of adding an empty line before it.
    if (x > 0 && x + chars > job.charsPerLine) {
      job.linePosition += job.lineHeight;
      if (!EnsureLines(1, firstPage)) return false;
      x = 0;
    }
    DrawListedText(ColumnText(c, row[columns.Kind(c)]), job.leftMargin + x * job.charWidth, chars * job.charWidth, job.lineHeight,
                   columns.Kind(c));
    x += chars;
  }
  job.linePosition += job.lineHeight;
  return true;
}

bool PrintListedElement(int position, std::span<const DataListingRow> rows, bool& firstPage) {
  services::PrintJob& job = services::PrintEngine();
  // Two lines for the heading and one for the first row, so that a heading does not stand alone at
  // the foot of a page.
  if (!EnsureLines(3, firstPage)) return false;
  services::SelectPrintBoldFont();
  // The heading's box is one and a half lines high within the two lines it advances, which leaves
  // half a line before the rows.
  DrawListedText(ColumnText(0, position), job.leftMargin, job.pageWidth - job.leftMargin, job.lineHeight * 3 / 2, ListedKind());
  services::SelectPrintBodyFont();
  job.linePosition += 2 * job.lineHeight;
  for (const DataListingRow& row : rows) {
    if (!PrintListedRow(row, firstPage)) return false;
  }
  job.linePosition += 2 * job.lineHeight;
  return true;
}

void PrintDataListingPages(platform::WindowHandle owner) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  bool going = true;
  const int copies = job.preview != 0 ? 1 : std::max(job.copies, 1);
  for (int copy = 0; going && copy < copies; ++copy) {
    // Each copy counts its pages from the start again.
    job.pageCounter = 0;
    bool firstPage = true;
    going = ForEachListedElement([&](int position, std::span<const DataListingRow> rows) {
      return PrintListedElement(position, rows, firstPage);
    });
    // EnsureLines closes a page only when more has to go on, so the last one is still open here. A
    // copy that printed nothing has no page to close.
    if (going && job.page != nullptr) going = services::EndPrintPage(services::kFooterNumbered) == 0;
  }
  services::EndPrintJob(owner);
}

int ListingFontCategories() {
  // Bit 0 is set for every listing, then bit kind + 1 for each column: kinds 0 and 3 give 1 + 2 +
  // 16 = 19.
  int categories = 1;
  const DataListingColumns& columns = Listed().columns;
  for (int c = 0; c < columns.count; ++c) categories |= 1 << (columns.Kind(c) + 1);
  return categories;
}

void RunDataListingOutput(platform::WindowHandle owner) {
  services::PrintEngine().requestFlags = 0;
  const int answer = RunTitleStep(owner, kStrDataListingTitle, 0);
  if (answer == 0) return;
  if (answer == kTitleTextOutput) {
    // The contents come from WriteListingText, registered under this kind; no printer is set up on
    // this path.
    files::ChooseDataFile(owner, kDataListingTextKind, kSaveAs);
    return;
  }
  if (!SetUpListPrinter(owner, kDataListingReportKind, ListingFontCategories(), kDataListingRequiredChars, kDataListingFewestChars)) {
    return;
  }
  services::PrintEngine().documentName = services::LoadResString(kStrDataListingTitle).substr(0, kDataListingNameLimit);
  PrintDataListingPages(owner);
  // Pairs with the successful SetUpListPrinter, also when printing stopped early.
  services::ReleasePrinter();
}

}  // namespace

void RunDataListingPrint(platform::WindowHandle owner, int source, std::span<const int> numbers) {
  int& command = services::ShellState().currentCommandId;
  command = kDataListingCommandId;
  DataListingRun& run = Listed();
  run = {};
  if (RunEligeImpresionList(owner, source, run.columns) > 0) {
    PrintState().elementKind = ListedKind();
    model::Output().level63Kinds = CurrentLevel63Kinds();
    model::Output().termFilter = files::PrintTerm();
    services::ShellState().dialogPurposeCode = kDataListingSelectionPurpose;
    if (ui::RunHazSelImpresion1(owner, ui::kOfferAll, ListedKind(), kStrDataListingTitle) > 0) {
      services::PrintEngine().copies = ui::ElementSelection().copies;
      // The rows cover all elements found in the numbers; the user's choice of elements is applied
      // later, in ForEachListedElement. Without rows the command ends before the title step.
      run.rows = BuildListingRows(source, numbers, run.columns, DataListingPreferences());
      if (!run.rows.empty()) RunDataListingOutput(owner);
    }
  }
  // Drops the rows on every path, cancelled or not, so the next run starts without columns.
  run = {};
  command = 0;
}

void RunListedDataListing(platform::WindowHandle owner, int source, int commandKind, std::span<const std::uint16_t> list, int count) {
  LastCommandKind() = commandKind;
  // A negative count becomes 0 and one beyond the list is cut to its size: 5 with a list of 3
  // gives 3.
  const std::size_t listed = std::min(static_cast<std::size_t>(std::max(count, 0)), list.size());
  const std::vector<int> numbers(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(listed));
  RunDataListingPrint(owner, source, numbers);
  ReleaseCommandTables();
}

// The writer reads the shared run, so it has rows to write only while RunDataListingPrint is under
// way.
void RegisterDataListingText() { files::RegisterDataKindWriter(kDataListingTextKind, WriteListingText); }

}  // namespace print
