// The rows of one element in the ruled listing of units on the page: each
// row's lines, a dashed rule under a row whose cluster goes on in the next
// rows and a solid one under the last row of a cluster.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "print/units_listing.h"
#include "print/units_listing_page.h"
#include "print/units_listing_row_plan.h"
#include "print/units_listing_unit.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr char kCut[] = "(...)";

// One row as it is printed.
class PrintedRow {
 public:
  // Holds a reference to the row, so it must not outlive the visit of that row.
  PrintedRow(int kind, int element, const ListingRow& row) : kind_(kind), element_(element), row_(row) {}

  // Prints the row's lines; kStopListing when the job must stop.
  int Print() {
    const UnitLineCounts& counts = row_.counts;
    // Frames the line the listing already stands on; the shade has to go down before the cells are
    // drawn over it.
    if (AdvanceListLine(kFrameLine) == kStopListing) return kStopListing;
    DrawListingCell(kColCounts, std::to_string(counts.teachers) + "/" + std::to_string(counts.groups) + "/" +
                                    std::to_string(counts.rooms));
    DrawListingCell(kColHours, std::to_string(row_.units.size()));
    DrawNextNumberLine();
    int printed = 0;
    for (const ListedEntry& entry : row_.content.entries) {
      if (!EntryHasLines(entry)) continue;
      if (PrintEntryLines(entry) == kStopListing) return kStopListing;
      ++printed;
      // No move after the last line of the entries. Together with the test below this means the
      // cut mark appears only if lines remain after the tenth printed entry.
      if (linesUsed_ >= counts.lines) continue;
      if (AdvanceListLine(kNextLine) == kStopListing) return kStopListing;
      DrawNextNumberLine();
      if (row_.limited && printed == kMeetingTeacherLimit) {
        DrawListingCell(kColSubject, kCut);
        return 0;
      }
    }
    // A row with more number lines than entry lines grows: 9 units make number lines of 4, 4 and
    // 1, so a single entry line is followed by two more.
    while (nextNumber_ < row_.numbers.size()) {
      if (AdvanceListLine(kNextLine) == kStopListing) return kStopListing;
      DrawNextNumberLine();
    }
    return 0;
  }

 private:
  void DrawNextNumberLine() {
    if (nextNumber_ >= row_.numbers.size()) return;
    const std::string& line = row_.numbers[nextNumber_++];
    DrawListingCell(kColNumbers, line);
    // A placed row has a single unit and so a single number line; for unit 12 the bold text starts
    // 2 characters in.
    if (row_.placement) DrawListingCell(kColNumbers, " " + ListingPlacementText(row_.unit), true, static_cast<int>(line.size()));
  }

  int PrintEntryLines(const ListedEntry& e) {
    DrawListingCell(kColSubject, ListingCellText(model::kSubjects, e.subject));
    if (ShownElement(model::kTeachers, e.teacher)) {
      DrawListingCell(kColTeacher, ListingCellText(model::kTeachers, e.teacher), kind_ == model::kTeachers && e.teacher == element_);
    }
    DrawListingCell(kColGroups, ListingGroupLine(e.shownGroups, 0));
    if (ShownElement(model::kRooms, e.room)) {
      DrawListingCell(kColRoom, ListingCellText(model::kRooms, e.room), kind_ == model::kRooms && e.room == element_);
    }
    const int groupLines = GroupLinesOf(static_cast<int>(e.shownGroups.size()));
    for (int line = 1; line < groupLines; ++line) {
      if (AdvanceListLine(kNextLine) == kStopListing) return kStopListing;
      DrawNextNumberLine();
      DrawListingCell(kColGroups, ListingGroupLine(e.shownGroups, line));
    }
    // An entry without shown groups still takes a line, as CountUnitLines reckons.
    linesUsed_ += std::max(groupLines, 1);
    return 0;
  }

  int kind_;
  int element_;
  const ListingRow& row_;
  std::size_t nextNumber_ = 0;
  int linesUsed_ = 0;
};

}  // namespace

int PrintElementUnitRows(int kind, int element) {
  return ForEachListingRow(kind, element, [kind, element](const ListingRow& row) {
    // Only the first row of a cluster moves the counter, so its later rows keep the same shade.
    if (row.newBackground) ++ListRowCounter();
    if (PrintedRow(kind, element, row).Print() == kStopListing) return kStopListing;
    // The move comes before the rule, which therefore lies under the row, or at the top of the new
    // page if the page turned. The next row frames its own first line. After the last row the line
    // goes down without a page turn.
    if (AdvanceListLine(row.unitsLeft ? kNextLineUnframed : kDownOneLine) == kStopListing) return kStopListing;
    DrawListingRule(row.clusterFollows ? ListDashedPen() : services::PrintEngine().pen);
    return 0;
  });
}

}  // namespace print
