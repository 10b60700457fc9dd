// The print job of the ruled listing of units or blocks: the printer set-up
// for a table of 76 characters, then per element its heading, the column
// headings, its rows and its totals, each element after the previous one on
// the same page when five lines still fit (or on a new page when the
// preference asks for it).
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "print/units_listing.h"
#include "print/units_listing_page.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace print {
namespace {

constexpr int kUnitsListingMenuCommand = 2592;   // "Listados de unidades..."
constexpr int kBlocksListingMenuCommand = 2700;  // "Listados de bloques..."
constexpr int kListedReportKind = 0;
constexpr int kListedReportBit = 1 << kListedReportKind;
constexpr int kListingFontCategories = 31;
constexpr int kListingLinesAtLeast = 20;
constexpr int kStrListingFontTooLarge = 221;
constexpr int kStrBlockListTitle = 811;
constexpr int kStrListedUnitsTitle = 812;
constexpr int kStrListedBlocks = 536;
constexpr int kStrListedUnits = 537;
constexpr int kStrBlockHours = 591;   // "TH:"
constexpr int kStrUnitTotal = 592;    // "TU:"
constexpr int kStrMeetings = 17680;   // "Reuniones"
constexpr int kListedTotalsChars = 20;
constexpr std::uint8_t kNewPagePerElement = 0x20;
constexpr std::uint8_t kChosen = 0x02;

bool ListsBlocks() { return ListedUnits().listKind == kListingOfBlocks; }

// The comparison is strict: lines ending exactly at the body height do not fit. With lines of 10,
// a body of 200 and position 150, four lines fit (190) but five do not (200).
bool ListingFits(int lines) {
  const services::PrintJob& job = services::PrintEngine();
  return job.linePosition + lines * job.lineHeight < job.bodyHeight;
}

void ListingAdvance(int lines) { services::PrintEngine().linePosition += lines * services::PrintEngine().lineHeight; }

// The height is in eighths of a line, so 8 is one line and 12 a line and a half: with a line
// height of 18, 12 gives 27.
platform::Rect LineRect(int chars, int heightEighths) {
  const services::PrintJob& job = services::PrintEngine();
  const int top = job.headerHeight + job.linePosition;
  return {job.leftMargin, top, job.leftMargin + chars * job.charWidth, top + job.lineHeight * heightEighths / 8};
}

// The heading of the element: "Unidades - " (or "Bloques - ") and its
// description, or the meetings'.
std::string HeadingText(int element) {
  const ListedUnitsState& s = ListedUnits();
  std::string heading = services::LoadResString(ListsBlocks() ? kStrListedBlocks : kStrListedUnits) + " - ";
  if (s.elementKind == kListingMeetings) return heading + services::LoadResString(kStrMeetings);
  // A negative element means that no chosen one was found; the heading is then just its prefix.
  if (element < 0) return heading;
  char text[160] = {};
  model::DescribeElement(element, s.elementKind, text);
  return heading + platform::Utf8From1252(text);
}

enum class ListedStep { kHeading, kColumns, kRows, kTotals, kDone };

// The pages of the job, element after element.
class ListingPages {
 public:
  // A step that lacks room moves the position past the body and leaves step_ unchanged; the next
  // round closes the page and the same step runs again on a new one. The stop flag is looked at
  // between steps.
  void Run() {
    services::PrintJob& job = services::PrintEngine();
    bool firstPage = true;
    while (step_ != ListedStep::kDone && services::ShellState().stopFlag == 0) {
      if (job.page == nullptr) {
        if (!services::StartPrintPage(firstPage ? 1 : 0)) return;
        job.page->SetBackMode(platform::BackMode::Transparent);
        firstPage = false;
      }
      if (job.linePosition >= job.bodyHeight) {
        if (EndPage() != 0) return;
        continue;
      }
      if (Step() == kStopListing) return;
    }
  }

 private:
  static int EndPage() {
    const int stop = services::EndPrintPage(services::kFooterNumbered);
    // Without this reset the full-page test in Run could still hold on the next page and close it
    // unused.
    services::PrintEngine().linePosition = 0;
    return stop;
  }

  int Step() {
    switch (step_) {
      case ListedStep::kHeading: Heading(); return 0;
      case ListedStep::kColumns: Columns(); return 0;
      case ListedStep::kRows: return Rows();
      case ListedStep::kTotals: return Totals();
      case ListedStep::kDone: return 0;
    }
    return 0;
  }

  void Heading() {
    // The test and the advance must use the same number of lines: failing to fit 3 means that
    // advancing 3 reaches the body height, which is what makes Run end the page.
    if (!ListingFits(3)) {
      ListingAdvance(3);
      return;
    }
    // Taken only once the heading fits, because the call uses up the element's mark and lowers the
    // count; a retry on the next page would otherwise skip an element.
    const int element = NextListedElement();
    // The later steps use element_ as an index, so it is kept at 0 or more, while the heading gets
    // the result as it came.
    element_ = std::max(element, 0);
    const std::string heading = HeadingText(element);
    services::SelectPrintBoldFont();
    const services::PrintJob& job = services::PrintEngine();
    platform::Rect r = LineRect(0, 12);
    r.right = job.pageWidth;
    services::DrawPrintText(heading, r, platform::kTextLeft | platform::kTextNoPrefix);
    services::SelectPrintBodyFont();
    ListingAdvance(2);
    step_ = ListedStep::kColumns;
  }

  void Columns() {
    if (!ListingFits(1)) {
      ListingAdvance(1);
      return;
    }
    DrawListingColumnHeadings();
    ListingAdvance(2);
    DrawListingRule(services::PrintEngine().pen);
    step_ = ListedStep::kRows;
  }

  int Rows() {
    // Restarting the shared counter makes the alternation begin the same way under each heading;
    // without the option it runs on through the job.
    if ((ListedUnits().options & kListAlternateRows) != 0) ListRowCounter() = 0;
    // One call covers all the rows of the element, since the step then moves on to the totals. The
    // stop value must be tested before the result is kept as a count.
    const int listed = PrintElementUnitRows(ListedUnits().elementKind, element_);
    if (listed == kStopListing) return kStopListing;
    listed_ = listed;
    step_ = ListedStep::kTotals;
    return 0;
  }

  int Totals() {
    if (!ListingFits(1)) {
      ListingAdvance(1);
      return 0;
    }
    services::SelectPrintBoldFont();
    services::DrawPrintText(platform::Utf8From1252(ListingTotalsText(element_, listed_)), LineRect(kListedTotalsChars, 8),
                            platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
    services::SelectPrintBodyFont();
    ListingAdvance(2);
    const ListedUnitsState& s = ListedUnits();
    // NextListedElement has already counted this element off, so the last one finds 0: three
    // elements leave 2, 1 and 0. Meetings are a single block whatever the count.
    if (s.elementKind == kListingMeetings || s.elementsLeft <= 0) {
      services::EndPrintPage(services::kFooterNumbered);
      step_ = ListedStep::kDone;
      return 0;
    }
    // Set before the page may end, so that the next page opens with the heading of the next
    // element.
    step_ = ListedStep::kHeading;
    // Heading and column headings advance two lines each; the fifth leaves space for a first row,
    // so headings do not end a page alone.
    if (NewPagePerListedElement() || !ListingFits(5)) return EndPage() != 0 ? kStopListing : 0;
    return 0;
  }

  ListedStep step_ = ListedStep::kHeading;
  int element_ = 0;
  int listed_ = 0;
};

void PrintListedUnitsJob(platform::WindowHandle owner) {
  // Must exist before the pages run, since they use up the marks; its destructor puts them back on
  // leaving, also when the job did not start or was stopped.
  const ListedElementsKept kept;
  ListRowCounter() = 0;
  if (services::StartPrintJob(owner, services::PrintEngine().documentName)) {
    ListingPages().Run();
    services::EndPrintJob(owner);
  }
}

// The printer set up for the table: false when the user gave up.
bool SetUpListingPrinter(platform::WindowHandle owner) {
  services::PrintJob& job = services::PrintEngine();
  for (;;) {
    job.requiredCharsPerLine = kListingChars;
    if (services::SetUpPrinter(owner, kListedReportKind, kListingFontCategories) == 0) return false;
    // For now the margin holds all the width left over, and it is halved once the set-up is
    // accepted, which centres the table. With a page of 1000 and 76 characters of 12, 88 are left
    // and the margin becomes 44.
    job.leftMargin = job.pageWidth - kListingChars * job.charWidth;
    // The three lines are taken off at the font's own height, before the rows are made an eighth
    // taller: a line height of 16 costs the body 48 and then becomes 18.
    job.bodyHeight -= 3 * job.lineHeight;
    job.lineHeight = job.lineHeight * 9 / 8;
    // More than 20 of the taller lines and the full table width must fit; otherwise the user is
    // told and asked again, until the set-up fits or is given up.
    if (kListingLinesAtLeast * job.lineHeight < job.bodyHeight && job.charsPerLine >= kListingChars) {
      job.leftMargin /= 2;
      return true;
    }
    services::ShowErrorById(kStrListingFontTooLarge);
    services::ReleasePrinterForAnotherSetUp();
  }
}

}  // namespace

// The one state shared by the dialogs' choices and the print, created on first use and kept until
// the program ends.
ListedUnitsState& ListedUnits() {
  static ListedUnitsState state;
  return state;
}

ListedElementsKept::ListedElementsKept() : elementsLeft_(ListedUnits().elementsLeft) {
  // Meetings have no element marks, so chosen_ stays empty and the destructor restores only the
  // count.
  if (ListedUnits().elementKind == kListingMeetings) return;
  const std::uint8_t* marks = model::ElementMarkArray();
  chosen_.assign(marks, marks + model::ElementCountOfKind(ListedUnits().elementKind));
}

ListedElementsKept::~ListedElementsKept() {
  ListedUnits().marks.clear();
  ListedUnits().elementsLeft = elementsLeft_;
  std::uint8_t* marks = model::ElementMarkArray();
  // Only the chosen bit is put back and the other bits keep their present value: a mark now 0x05
  // that was 0x03 becomes 0x07.
  for (std::size_t e = 0; e < chosen_.size(); ++e) marks[e] = static_cast<std::uint8_t>((marks[e] & ~kChosen) | (chosen_[e] & kChosen));
}

// Each call searches from the first position again and clears the mark it finds, so successive
// calls give the chosen elements in display order. The count drops even when none is found, which
// lets the job end.
int NextListedElement() {
  ListedUnitsState& s = ListedUnits();
  --s.elementsLeft;
  if (s.elementKind == kListingMeetings) return 0;
  std::uint8_t* marks = model::ElementMarkArray();
  for (int position = 0; position < model::ElementCountOfKind(s.elementKind); ++position) {
    const int element = model::ElementAtOrderPosition(s.elementKind, position);
    if ((marks[element] & kChosen) == 0) continue;
    marks[element] &= static_cast<std::uint8_t>(~kChosen);
    return element;
  }
  return -1;
}

// The meetings' total is the number of units the caller listed; for other kinds that argument is
// ignored and the totals are counted anew. A teacher shows the sum and its two parts: 12 and 5
// give "17 (12-5)" after the label.
std::string ListingTotalsText(int element, int meetingUnits) {
  const ListedUnitsState& s = ListedUnits();
  std::string text = services::LoadResString(ListsBlocks() ? kStrBlockHours : kStrUnitTotal);
  if (s.elementKind == kListingMeetings) return text + std::to_string(meetingUnits);
  model::ElementTotals totals;
  model::CountElementTotals(s.elementKind, element, &totals, 0, nullptr);
  const int a = totals.values[0];
  const int b = totals.values[1];
  if (s.elementKind != model::kTeachers) return text + std::to_string(a);
  return text + std::to_string(a + b) + " (" + std::to_string(a) + "-" + std::to_string(b) + ")";
}

bool NewPagePerListedElement() { return services::pref::AnyBit(services::pref::kDataListingOptions, kNewPagePerElement); }

void SetNewPagePerListedElement(bool on) {
  // The byte holds other listing options too, so only this bit changes: 0x01 turned on gives 0x21,
  // and turning it off gives 0x01 again.
  const std::uint8_t byte = services::pref::Byte(services::pref::kDataListingOptions);
  services::pref::SetByte(services::pref::kDataListingOptions,
                          static_cast<std::uint8_t>(on ? byte | kNewPagePerElement : byte & ~kNewPagePerElement));
}

void RunListedUnitsPrint(platform::WindowHandle owner) {
  int& command = services::ShellState().currentCommandId;
  // The title and printer dialogs show the help of the listing asked for.
  command = ListsBlocks() ? kBlocksListingMenuCommand : kUnitsListingMenuCommand;
  services::PrintEngine().requestFlags = 0;
  // A cancelled title step skips the printer dialog, and the printer is released only after a
  // successful set-up. The command is cleared on either path.
  if (RunTitleStep(owner, ListsBlocks() ? kStrBlockListTitle : kStrListedUnitsTitle, kListedReportBit) != 0 &&
      SetUpListingPrinter(owner)) {
    services::PrintEngine().documentName = services::LoadResString(ListsBlocks() ? kStrListedBlocks : kStrListedUnits);
    PrintListedUnitsJob(owner);
    services::ReleasePrinter();
  }
  command = 0;
}

}  // namespace print
