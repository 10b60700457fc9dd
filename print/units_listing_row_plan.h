#pragma once
// The rows of one element in the listing of units, printed or written as
// HTML alike: one row per unit together with the later units of its cluster
// that print the same; the other units of the cluster follow in rows of
// their own, on the same background.
#include <functional>
#include <string>
#include <vector>

#include "print/units_listing.h"
#include "print/units_listing_page.h"
#include "print/units_listing_unit.h"

namespace print {

struct ListingRow {
  int unit = 0;                      // the unit that leads the row
  std::vector<int> units;            // the units joined in it, the leader first
  bool placement = false;            // shows its day and period (never joined)
  std::vector<std::string> numbers;  // the lines of its numbers
  bool newBackground = true;         // false for a row that goes on its cluster
  bool unitsLeft = false;            // rows of the element follow
  bool clusterFollows = false;       // units of its cluster wait for rows of their own
  bool limited = false;              // a meeting cut to its first ten teachers
  UnitLineCounts counts;
  ListedUnit content;
};

// Each row of the element in order; visit returns kStopListing to stop.
// The number of units listed for the element, or kStopListing.
int ForEachListingRow(int kind, int element, const std::function<int(const ListingRow&)>& visit);

// The entries a row prints: the limit of a meeting's teachers.
constexpr int kMeetingTeacherLimit = 10;
// An element's text in a cell: abbreviation and level, at most 5
// characters, trailing blanks cut (code page 1252).
std::string ListingCellText(int kind, int element);
// "*[M H:3]", "*[M H:3(c)]" or "*[M  9:00-10:00]": the day and period of a
// placed unit (code page 1252).
std::string ListingPlacementText(int unit);
// The groups of one line of a run's groups, as many a line as the printed
// listing holds or `perLine`.
std::string ListingGroupLine(const std::vector<int>& groups, int line);
std::string ListingGroupLine(const std::vector<int>& groups, int line, int perLine);

}  // namespace print
