#pragma once
// The ruled listing of the units (or blocks) of chosen groups, rooms or
// teachers, or of the meetings: per element a heading, the column headings,
// one row per set of equal units of one cluster and the totals line. The
// pieces that decide which units form a row are shared with the HTML form
// of the listing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace print {

// Which list the listing serves.
constexpr int kListingOfBlocks = 4;
constexpr int kListingOfUnits = 6;
// The kind listed: the meetings, or the element kinds 1 to 3.
constexpr int kListingMeetings = 0;

// ListPrintOptions.
constexpr std::uint32_t kListAlternateRows = 0x001;
constexpr std::uint32_t kListFictitious = 0x002;
constexpr std::uint32_t kListLimitMeetings = 0x004;
constexpr std::uint32_t kListNumbersFirst = 0x020;
constexpr std::uint32_t kListPlacedf = 0x040;
constexpr std::uint32_t kListPlacedF = 0x080;
constexpr std::uint32_t kListPlacedJ = 0x100;

// The listing's state, kept between commands as the other prints keep
// their choices.
struct ListedUnitsState {
  int listKind = kListingOfUnits;   // kListingOfBlocks or kListingOfUnits
  int elementKind = 3;              // kListingMeetings or 1-3
  int elementsLeft = 0;             // chosen elements still to print
  std::uint32_t options = 0;        // ListPrintOptions
  int firstUnit = 1;                // units below it are never listed
  // Per unit (from 1): 0x02 not listed or printed, 0x04 deferred to a row
  // of its own, 0x08 number still to print, 0x10 in the cluster of the
  // row's unit.
  std::vector<std::uint8_t> marks;
};
ListedUnitsState& ListedUnits();

// Keeps the count of chosen elements and their chosen marks, which a
// listing uses up element by element, and gives them back at its end.
class ListedElementsKept {
 public:
  ListedElementsKept();
  ~ListedElementsKept();
  ListedElementsKept(const ListedElementsKept&) = delete;
  ListedElementsKept& operator=(const ListedElementsKept&) = delete;

 private:
  int elementsLeft_;
  std::vector<std::uint8_t> chosen_;
};
// The next chosen element in display order, its chosen mark cleared; 0 for
// the meetings, -1 when none is left.
int NextListedElement();
// "TU:" (or "TH:" for blocks) and the element's total (code page 1252); a
// teacher's split into classes and meetings, the meetings' the units listed.
std::string ListingTotalsText(int element, int meetingUnits);

// The preference "Cambiar página al cambiar elemento".
bool NewPagePerListedElement();
void SetNewPagePerListedElement(bool on);

// Marks the units not listed for the element (kind as elementKind); the
// number of units listed.
int MarkUnitsOfElement(int kind, int element);
// The entry lines of a unit in the listing and its teacher, group and room
// counts.
struct UnitLineCounts {
  int lines = 0;
  int teachers = 0;
  int groups = 0;
  int rooms = 0;
};
UnitLineCounts CountUnitLines(int unit);
// Whether the two units print as one row: same teachers, rooms, subjects
// (or subject abbreviations) and groups, entry by entry.
bool SameListedContent(int unit1, int unit2);
// Whether a placed unit shows its day and period (its fix letter's option).
bool ShowsListedPlacement(int unit);

// The output and printing of the listing of ListedUnits(): the title, the
// printer set-up until a page holds 20 lines of 76 characters, the pages.
void RunListedUnitsPrint(platform::WindowHandle owner);

}  // namespace print
